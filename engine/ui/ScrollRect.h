#pragma once
// A scroll view: drags move its content inside a viewport, horizontally and/or
// vertically; past the edges the content is held (clamped), springs back
// (elastic) or goes free (unrestricted); released, it glides on and slows down
// (inertia). The normalised position is 0..1 per axis (vertical 1 = top).
//
// With forwardCrossDrags on, a drag that starts mostly across this view's own
// direction goes to the nearest scroll view above instead (a vertical list in
// a horizontal pager).

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIUtility.h"

namespace engine {

class PointerEventData;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o);

    RectTransform* content() const { return m_content.Get(this, "content"); }
    void SetContent(RectTransform* r) { m_content.Set(r); }
    // The viewport, or the scroll view's own rect when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { m_viewport.Set(r); }
    RectTransform* viewRect() const { return viewport(); }

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float scrollSensitivity = 1.0f;
    bool forwardCrossDrags = false;

    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    UIEvent<Vector2>& onValueChanged() { return m_onValueChanged; }
    UIEvent<PointerEventData&>& onBeginDrag() { return m_onBeginDrag; }
    UIEvent<PointerEventData&>& onDrag() { return m_onDrag; }
    UIEvent<PointerEventData&>& onEndDrag() { return m_onEndDrag; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(PropertyVisitor& v) override;
    void OnCloned(const CloneMap& map) override;

    // Critically damped spring toward target (the engine's SmoothDamp).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
    static float RubberDelta(float overStretching, float viewSize);

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds& o) const { return min == o.min && max == o.max; }
    };
    void UpdateBounds();
    Bounds ContentBoundsInView() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();
    void EnsureLayout();
    ScrollRect* ParentScroll() const;
    bool StartsAcross(const PointerEventData& e) const;

    ChildRef<RectTransform> m_content, m_viewport;
    Vector2 m_velocity;
    bool m_dragging = false;
    bool m_scrolling = false;
    bool m_forwarding = false;  // this drag belongs to the parent scroll view
    Vector2 m_pointerStartLocalCursor;
    Vector2 m_contentStartPosition;
    Bounds m_contentBounds, m_viewBounds;
    Bounds m_prevContentBounds, m_prevViewBounds;
    Vector2 m_prevPosition;
    bool m_hasPrev = false;
    UIEvent<Vector2> m_onValueChanged;
    UIEvent<PointerEventData&> m_onBeginDrag, m_onDrag, m_onEndDrag;
};

}  // namespace engine
