#pragma once
// Keeps its toggles exclusive: switching one on switches the others off.

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : Component(o), m_allowSwitchOff(o.m_allowSwitchOff) {}
    ~ToggleGroup() override;

    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off not allowed: one toggle on (the first on, else the first).
    void EnsureValidState();
    const std::vector<Toggle*>& toggles() const { return m_toggles; }

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }
    void Serialize(PropertyVisitor& v) override { v.Field("allowSwitchOff", m_allowSwitchOff); }

private:
    bool m_allowSwitchOff = false;
    std::vector<Toggle*> m_toggles;
};

}  // namespace engine
