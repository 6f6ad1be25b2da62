/*
 * Switches a toggle on and off, fades its graphic to match and keeps a group's toggles exclusive.
 * Clicks and both public setters end in Set, which changes m_isOn first, then consults the group,
 * and last fades the graphic and raises the event. m_registeredIn records the group that really
 * lists this toggle, apart from the m_group reference, so that joining and leaving stay paired.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// The copy starts unregistered and without listeners; it joins a group through its own OnEnable or
// SetGroup.
Toggle::Toggle(const Toggle& o) : Selectable(o), m_isOn(o.m_isOn), m_group(o.m_group), m_graphic(o.m_graphic) {}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    m_group.Remap(map);
    m_graphic.Remap(map);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (m_registeredIn && m_registeredIn != g) {
        m_registeredIn->UnregisterToggle(this);
        m_registeredIn = nullptr;
    }
    m_group.Set(g);
    if (IsActive()) Register();
}

void Toggle::SetGraphic(Graphic* g) {
    m_graphic.Set(g);
    PlayEffect(true);
}

void Toggle::Register() {
    ToggleGroup* g = group();
    if (!g || m_registeredIn == g) return;
    if (m_registeredIn) m_registeredIn->UnregisterToggle(this);
    g->RegisterToggle(this);
    m_registeredIn = g;
    // A toggle that joins while on switches the others off without callbacks.
    if (m_isOn && g->isActiveAndEnabled()) g->NotifyToggleOn(this, false);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Register();
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (m_registeredIn) m_registeredIn->UnregisterToggle(this);
    m_registeredIn = nullptr;
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

void Toggle::Set(bool on, bool sendCallback) {
    if (on == m_isOn) return;
    // Stored before the group is asked: AnyTogglesOn must see the new state, and toggles switched
    // off in turn find this one on and so stay off.
    m_isOn = on;
    ToggleGroup* g = m_registeredIn;
    if (g && IsActive() && g->isActiveAndEnabled()) {
        // In a group that must keep one on, the last one on cannot be switched off.
        if (m_isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            m_isOn = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(false);
    // A refused switch-off leaves m_isOn true while on is false, so no event is raised.
    if (sendCallback && on == m_isOn) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* gr = graphic();
    if (!gr) return;
    gr->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::Serialize(PropertyVisitor& v) {
    Selectable::Serialize(v);
    v.Field("isOn", m_isOn);
    std::string group = m_group.path(), graphicPath = m_graphic.path();
    v.Field("group", group);
    v.Field("graphic", graphicPath);
    if (v.IsReading()) {
        if (group != m_group.path()) m_group.SetPath(group);
        if (graphicPath != m_graphic.path()) m_graphic.SetPath(graphicPath);
    }
}

}  // namespace engine
