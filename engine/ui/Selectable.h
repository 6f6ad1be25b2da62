/*
 * Holds the widget's settings next to the live flags from which its state is worked out. The
 * setters for transition, colours and scales reapply the look at once, and the event overrides
 * feed the flags. A derived widget can extend the handlers and replace DoStateTransition, while
 * the choice of state stays in currentSelectionState.
 */
#pragma once
// The base of the widgets: interactable or not (also through the canvas groups
// above), and the visual state (normal, highlighted, pressed, selected,
// disabled) shown by tinting a target graphic or by scaling a target.

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIUtility.h"

namespace engine {

// One tint per state. The chosen colour is multiplied by colorMultiplier before it goes to the
// graphic.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Factors on the target's own scale, not absolute scales. With these defaults only a press changes
// the size.
struct ScaleBlock {
    float normalScale = 1.0f;
    float highlightedScale = 1.0f;
    float pressedScale = 0.9f;
    float selectedScale = 1.0f;
    float disabledScale = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, Scale = 2 };
    // The numbers do not give the priority: Highlighted is below Selected and Pressed lies between
    // them. The order of the tests in currentSelectionState decides.
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Selectable() = default;
    Selectable(const Selectable& o);

    // The widget's own switch alone; use IsInteractable to take the canvas groups into account.
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // Interactable and allowed by every canvas group above.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    Transition transition() const { return m_transition; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& c);
    const ScaleBlock& scales() const { return m_scales; }
    void SetScales(const ScaleBlock& s);
    Graphic* targetGraphic() const { return m_targetGraphic.Get(this, "target graphic"); }
    // Stores the reference without running a transition, so the new graphic takes on the current
    // look at the next one.
    void SetTargetGraphic(Graphic* g) { m_targetGraphic.Set(g); }

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return m_pointerInside; }
    bool isPointerDown() const { return m_pointerDown; }
    bool hasSelection() const { return m_hasSelection; }
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    // A canvas group above changed its interactable switch.
    virtual void OnCanvasGroupChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A new parent can mean other canvas groups above, so the permission is worked out again.
    void OnTransformParentChanged() override { OnCanvasGroupChanged(); }
    void Serialize(PropertyVisitor& v) override;
    void OnCloned(const CloneMap& map) override { m_targetGraphic.Remap(map); }

protected:
    void EvaluateAndTransition(bool instant);
    // OnDisable also calls this directly with Normal, so an override must cope with a component
    // that is being disabled.
    virtual void DoStateTransition(SelectionState state, bool instant);
    bool m_interactable = true;

private:
    Transform* ScaleTarget() const;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    ScaleBlock m_scales;
    ChildRef<Graphic> m_targetGraphic;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
    // Cached answer of the canvas groups, refreshed on enable, on a group change and on a new
    // parent.
    bool m_groupsAllow = true;
    // Meaningful only once m_haveBaseScale is true.
    Vector3 m_baseScale{1, 1, 1};
    bool m_haveBaseScale = false;
};

}  // namespace engine
