#pragma once
// An on/off switch: a click flips it; its graphic (the checkmark) shows while
// it is on. In a toggle group at most one is on (exactly one unless the group
// allows switching all off).

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    Toggle() = default;
    Toggle(const Toggle& o);

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    UIEvent<bool>& onValueChanged() { return m_onValueChanged; }

    ToggleGroup* group() const { return m_group.Get(this, "toggle group"); }
    void SetGroup(ToggleGroup* g);
    Graphic* graphic() const { return m_graphic.Get(this, "checkmark graphic"); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Serialize(PropertyVisitor& v) override;
    void OnCloned(const CloneMap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool sendCallback);
    void PlayEffect(bool instant);
    void Register();
    bool m_isOn = false;
    UIEvent<bool> m_onValueChanged;
    ChildRef<ToggleGroup> m_group;
    ChildRef<Graphic> m_graphic;
    ToggleGroup* m_registeredIn = nullptr;
};

}  // namespace engine
