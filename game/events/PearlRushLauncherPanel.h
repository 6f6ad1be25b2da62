#pragma once
// The pearl-rush introduction dialog: the time left, a Play button greyed once
// the sign-up deadline has passed (checked each second), and a close that
// leads to the ranking for a signed-up player.

#include <functional>

#include "engine/core/GameObject.h"
#include "game/events/PearlRushData.h"
#include "game/framework/ui/modules/DialogBase.h"

namespace game {

namespace modules {
class CountDown;
}

class PearlRushLauncherPanel : public modules::DialogBase {
    ENGINE_COMPONENT(PearlRushLauncherPanel)
public:
    static constexpr const char* szAssetPath = "Assets/Modules_Res/Bundles/PearlRush/Prefabs/PearlRushLauncherPanel";

    PearlRushLauncherPanel() = default;
    PearlRushLauncherPanel(const PearlRushLauncherPanel& o) : DialogBase(o) {}

    static PearlRushLauncherPanel* Open();
    // The home page's Play (the next level's preview); the home page sits above
    // the events, so the top of the game fills it.
    static inline std::function<void()> homePlay;

    engine::Ref<modules::CountDown> countDown;
    PearlRushData* pearlRushData = nullptr;
    engine::Ref<engine::GameObject> Btn_Play, Btn_Close;

    void InitUI() override;
    void RefreshTime() override;
    void OnPlayClick();
    void OnCloseClick();

protected:
    void BindFields(modules::UIBinder& b) override;
};

}  // namespace game
