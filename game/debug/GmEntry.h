#pragma once
// The home page's GM entry: an always-active holder whose child "ExBtn_Gm"
// shows while debug mode is on (PlayerDataHub::IsDebugMode) and opens the GM
// panel as a popup. "OpenDebugMode" with a bool shows or hides it at once; a
// true that the gate does not allow shows nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/EventArgs.h"

namespace game {

class ButtonEx;

class GmEntry : public engine::Component {
    ENGINE_COMPONENT(GmEntry)
public:
    GmEntry() = default;
    GmEntry(const GmEntry&) : engine::Component() {}

    bool isButtonShown() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnOpenDebugMode(EventArgs& args);
    void SetShown(bool on);
    engine::Ref<engine::GameObject> m_button;
};

}  // namespace game
