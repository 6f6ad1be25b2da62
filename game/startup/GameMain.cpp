#include "game/startup/GameMain.h"

#include "engine/core/Log.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"

namespace game {

void GameMain::EnterGame() {
    engine::Log::Info("EnterGame");
    // By name: the loading screen belongs to the home screens, above the start-up.
    PanelMgr::Instance().ShowPanel("LoadingUIPanel", UILayers::s_bgPanel.get());
}

}  // namespace game
