/*
 * Adds a range, a direction and dragging to the selectable base. The value is stored in its own
 * units, and the 0..1 form is derived from it on request, so changing the limits does not rescale
 * it. Direction is split into an axis and a reverse flag, which the drawing and the dragging code
 * share so that both agree.
 */
#pragma once
// A value between a minimum and a maximum, shown by a fill rect and a handle,
// set by pressing or dragging along it.

#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() = default;
    Slider(const Slider& o);

    float value() const;
    void SetValue(float v) { Set(v, true); }
    // Clamps and redraws just like SetValue, but leaves the listeners out.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);
    float normalizedValue() const;
    // Interpolates between the limits and goes through SetValue, so listeners are notified.
    void SetNormalizedValue(float v);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction d);
    UIEvent<float>& onValueChanged() { return m_onValueChanged; }

    RectTransform* fillRect() const { return m_fillRect.Get(this, "fill rect"); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return m_handleRect.Get(this, "handle rect"); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Without the threshold, the handle can follow the first small movement of the pointer.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    void OnEnable() override;
    void Serialize(PropertyVisitor& v) override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(float v, bool sendCallback);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& e);
    // 0 is x and 1 is y.
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    // True where the value grows toward smaller coordinates; y points up, so top to bottom counts
    // as reversed.
    bool reverse() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

    float m_minValue = 0, m_maxValue = 1, m_value = 0;
    bool m_wholeNumbers = false;
    Direction m_direction = Direction::LeftToRight;
    UIEvent<float> m_onValueChanged;
    ChildRef<RectTransform> m_fillRect, m_handleRect;
    // Where the handle was grabbed, in its local space; zero after a press outside it.
    Vector2 m_offset;
};

}  // namespace engine
