/*
 * Lists the registered toggles in order of joining and switches the others off through their own
 * setters when one goes on. Toggle::Set calls NotifyToggleOn, and the nested Set calls end there
 * because the group already has one on. The toggles are not owned, so both sides clear their
 * pointers when they part.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() {
    // Toggles that outlive the group must not call into it from OnDisable or Set.
    for (Toggle* t : m_toggles)
        if (t->m_registeredIn == this) t->m_registeredIn = nullptr;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (t && std::find(m_toggles.begin(), m_toggles.end(), t) == m_toggles.end()) m_toggles.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) { std::erase(m_toggles, t); }

void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
    auto list = m_toggles;  // callbacks may change the group
    for (Toggle* other : list) {
        if (other == t || std::find(m_toggles.begin(), m_toggles.end(), other) == m_toggles.end()) continue;
        if (sendCallback) other->SetIsOn(false);
        else other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : m_toggles)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : m_toggles)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = m_allowSwitchOff;
    // Without this, Toggle::Set would turn the last one back on.
    m_allowSwitchOff = true;
    auto list = m_toggles;
    for (Toggle* t : list) {
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    m_allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (m_allowSwitchOff || m_toggles.empty()) return;
    Toggle* first = GetFirstActiveToggle();
    if (!first) {
        // Goes through the notifying setter, so listeners hear of the forced choice.
        m_toggles.front()->SetIsOn(true);
        return;
    }
    NotifyToggleOn(first);
}

}  // namespace engine
