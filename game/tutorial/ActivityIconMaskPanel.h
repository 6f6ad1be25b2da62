#pragma once
// The overlay that pops a live-event icon in beside its home button and jumps
// it in: the pearl-rush icon after a pearl-rush win, the energy-rocket icon
// after rocket progress (the button then animates its rank). Arguments:
// [completion action, "pearlRushWin" or "EnergyRocket", pop flag].

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"

namespace game {

class ActivityIconMaskPanel : public BasePanel {
    ENGINE_COMPONENT(ActivityIconMaskPanel)
public:
    static constexpr const char* kBoomEffect = "Effect/perfab/bubble_shooter/Ef_fuHuo_boom_Ui";
    static constexpr float kSideOffset = 120;

    ActivityIconMaskPanel() = default;
    ActivityIconMaskPanel(const ActivityIconMaskPanel& o) : BasePanel(o) {}

    std::function<void()> onCallBack;
    std::string playActionName;
    bool isPop = false;
    engine::Ref<engine::Transform> Trans_Item, Trans_wupin_yulan, Trans_pearlRushIcon, Trans_energyRocket;

    // The icon's start beside the target: right of it for the pearl rush, left for the rocket.
    static engine::Vector3 StartBeside(engine::Vector3 target, float popScale, bool toTheRight);

protected:
    void OnPanelStart(engine::Transform* self) override;

private:
    void Fly(engine::Transform* icon, engine::Transform* target, bool toTheRight, std::function<void()> afterLanding);
    // Runs the completion action once and closes.
    void Done();
    bool m_done = false;
};

}  // namespace game
