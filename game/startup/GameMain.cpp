#include "game/startup/GameMain.h"

#include "engine/core/Log.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/home/LoadingUIPanel.h"

namespace game {

void GameMain::EnterGame() {
    engine::Log::Info("EnterGame");
    PanelMgr::Instance().ShowPanel<LoadingUIPanel>(UILayers::s_bgPanel.get(), {});
}

}  // namespace game
