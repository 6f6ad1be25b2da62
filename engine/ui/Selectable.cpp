/*
 * Turns pointer, selection and canvas-group input into one visual state and applies it to the
 * target. The event handlers only record flags; EvaluateAndTransition then derives the state from
 * those flags and hands it to DoStateTransition. While the component is inactive, evaluation does
 * nothing, so OnEnable reads the group permission again and applies the state afresh. Flag changes
 * caused by input fade, while changes to settings or group permission are applied at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Copies the settings only. Pointer, selection and group flags and the captured base scale start
// at their defaults, so a copy of a pressed widget is not itself pressed.
Selectable::Selectable(const Selectable& o)
    : Component(o),
      m_interactable(o.m_interactable),
      m_transition(o.m_transition),
      m_colors(o.m_colors),
      m_scales(o.m_scales),
      m_targetGraphic(o.m_targetGraphic) {}

bool Selectable::IsInteractable() const { return m_interactable && m_groupsAllow; }

void Selectable::SetInteractable(bool on) {
    if (on == m_interactable) return;
    m_interactable = on;
    // m_interactable is already false here, so an evaluation set off by clearing the selection
    // resolves to Disabled and does not flash another state.
    if (!on && UISystem::Get().selectedGameObject() == gameObject()) UISystem::Get().SetSelectedGameObject(nullptr);
    EvaluateAndTransition(false);
}

void Selectable::SetTransition(Transition t) {
    m_transition = t;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& c) {
    m_colors = c;
    EvaluateAndTransition(true);
}

void Selectable::SetScales(const ScaleBlock& s) {
    m_scales = s;
    EvaluateAndTransition(true);
}

// The order of the tests is the priority. A widget that is pressed, selected and hovered shows
// Pressed; after release it shows Selected, and Highlighted appears only once the selection has
// moved elsewhere.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnCanvasGroupChanged() {
    bool allow = CanvasGroup::AllowsInteraction(transform());
    // Stops here when the combined answer is unchanged, so a group change that makes no difference
    // does not cut short a running fade.
    if (allow == m_groupsAllow) return;
    m_groupsAllow = allow;
    EvaluateAndTransition(true);
}

void Selectable::Awake() {
    // Falls back to a graphic on the same object only when no target was set, so a configured
    // target is kept.
    if (!m_targetGraphic.isSet()) m_targetGraphic.Set(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    m_groupsAllow = CanvasGroup::AllowsInteraction(transform());
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    m_pointerDown = m_pointerInside = m_hasSelection = false;
    // Back to the plain look, so a re-enabled widget does not keep a pressed scale or tint.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Select() {
    if (!IsActive() || !IsInteractable()) return;
    UISystem::Get().SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (IsInteractable()) Select();
    // The press is recorded even when the widget is not interactable; the state stays Disabled
    // then, since that test comes first.
    m_pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    m_pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    m_hasSelection = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    m_hasSelection = false;
    EvaluateAndTransition(false);
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), instant);
}

Transform* Selectable::ScaleTarget() const {
    Graphic* g = targetGraphic();
    return g ? g->transform() : transform();
}

// Applies a state to the target. A tint fades over fadeDuration unless instant is set; a scale is
// applied in one step either way.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (m_transition) {
        case Transition::ColorTint: {
            Graphic* g = targetGraphic();
            if (!g) return;
            Color c;
            switch (state) {
                case SelectionState::Highlighted: c = m_colors.highlightedColor; break;
                case SelectionState::Pressed: c = m_colors.pressedColor; break;
                case SelectionState::Selected: c = m_colors.selectedColor; break;
                case SelectionState::Disabled: c = m_colors.disabledColor; break;
                default: c = m_colors.normalColor; break;
            }
            g->CrossFadeColor(c * m_colors.colorMultiplier, instant ? 0.0f : m_colors.fadeDuration, true, true);
            break;
        }
        case Transition::Scale: {
            Transform* t = ScaleTarget();
            if (!t) return;
            // The base scale is captured once, before the first scaling, and later states multiply
            // it rather than the current scale. With a base of 2, pressing gives 2 * 0.9 = 1.8 and
            // returning to normal gives 2 again, with no drift. A scale set on the target from
            // elsewhere after the capture is overwritten at the next transition.
            if (!m_haveBaseScale) {
                m_baseScale = t->localScale();
                m_haveBaseScale = true;
            }
            float s;
            switch (state) {
                case SelectionState::Highlighted: s = m_scales.highlightedScale; break;
                case SelectionState::Pressed: s = m_scales.pressedScale; break;
                case SelectionState::Selected: s = m_scales.selectedScale; break;
                case SelectionState::Disabled: s = m_scales.disabledScale; break;
                default: s = m_scales.normalScale; break;
            }
            t->SetLocalScale(m_baseScale * s);
            break;
        }
        default: break;
    }
}

void Selectable::Serialize(PropertyVisitor& v) {
    v.Field("interactable", m_interactable);
    v.Field("transition", m_transition);
    v.Field("normalColor", m_colors.normalColor);
    v.Field("highlightedColor", m_colors.highlightedColor);
    v.Field("pressedColor", m_colors.pressedColor);
    v.Field("selectedColor", m_colors.selectedColor);
    v.Field("disabledColor", m_colors.disabledColor);
    v.Field("colorMultiplier", m_colors.colorMultiplier);
    v.Field("fadeDuration", m_colors.fadeDuration);
    v.Field("pressedScale", m_scales.pressedScale);
    v.Field("highlightedScale", m_scales.highlightedScale);
    v.Field("disabledScale", m_scales.disabledScale);
    std::string target = m_targetGraphic.path();
    v.Field("targetGraphic", target);
    // The path is set only when the value read differs, so reading back the same path leaves the
    // existing reference alone.
    if (v.IsReading() && target != m_targetGraphic.path()) m_targetGraphic.SetPath(target);
}

}  // namespace engine
