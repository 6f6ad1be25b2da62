// PanelMgr's operations that drive the run: entering and leaving a level
// (the controller's scene state and exit action, the level holder, the live
// events) and the module panels of the asset packages. They live with the
// start-up so that the framework needs nothing above it.
#include "engine/core/Transform.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/startup/GameController.h"
#include "game/startup/HotUpdateAssetsManager.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/LiveEventHooks.h"

namespace game {

engine::GameObject* PanelMgr::ShowPanelPsdModules(const std::string& packageName, engine::Transform* parent,
                                                  const std::string& assetPath) {
    bool loaded = false;
    auto prefab = HotUpdateAssetsManager::LoadObjectTemplateSync(packageName, assetPath, loaded);
    if (!loaded) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab->templateRoot(), parent, false);
    if (!go) return nullptr;
    go->transform()->SetAsLastSibling();
    StretchOverParent(go);
    return go;
}

void PanelMgr::ShowFightScene(GameMode mode, Action exitAction) {
    GameController::mGameExitAction = std::move(exitAction);
    GameController::eGameMode = mode;
    DestoryPanel("EnterLevelPreviewPanel");
    DestoryPanel("MainMenuUIPanel");
    DestoryPanel("DeclineMainPanel");
    if (UILayers::GameFightLayer) UILayers::GameFightLayer->gameObject()->SetActive(true);
    if (mode == GameMode::MainLine) {
        LiveEventHooks::Run(LiveEventHooks::onMainLineLevelStart);
        PlayerDataHub::OnEnergyRocketLevelStart();
    }
    ShowPanel("GameUIPanel", UILayers::s_bgPanel2.get());
    GameEventBus::Instance().Send("RetryGame", LevelManager::Instance().currentLevel);
    GameController::Instance().OnChangeScene(GameSceneKind::Game);
}

void PanelMgr::ShowMainScene(bool homeFromWin) {
    GameController::bHomeFromWin = homeFromWin;
    DestoryPanel("GameUIPanel");
    ShowPanel("MainMenuUIPanel", UILayers::s_bgPanel.get());
    if (UILayers::GameFightLayer) UILayers::GameFightLayer->gameObject()->SetActive(false);
    GameController::Instance().OnChangeScene(GameSceneKind::Home);
    if (GameController::mGameExitAction) {
        Action run = GameController::mGameExitAction;  // kept: the next level entry replaces it
        run();
    }
}

}  // namespace game
