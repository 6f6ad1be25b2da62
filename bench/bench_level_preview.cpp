// The level-start preview and the pre-level props panel on one core. Goals:
// opening the preview of level 3 (the show: level file, header, booster row,
// and its first frame) under 5 ms; opening the props panel with three boosters
// over a level (the show and its first frame) under 5 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchGameData.h"
#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/balls/PoolManager.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/EnterLevelPreviewPanel.h"
#include "game/fight/GamePreviewPropsPanel.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/startup/GameController.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;

void Setup(bool withLevel) {
    g_data.Open("bench_level_preview");
    Log::SetConsoleMinimum(LogType::Error);
    Localization::LoadTables("Texts");
    auto* go = GameObject::CreateUI("Canvas");
    go->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    GameObject* ui = GameObject::CreateUI("GameUI");
    ui->transform()->SetParent(go->transform(), false);
    ui->rectTransform()->SetAnchors({0, 0}, {1, 1});
    ui->rectTransform()->SetSizeDelta({0, 0});
    for (const char* name : {"BgPnl", "BgPnl2", "PopPnl", "TopPnl"}) {
        GameObject* layer = GameObject::CreateUI(name);
        layer->transform()->SetParent(ui->transform(), false);
        layer->rectTransform()->SetAnchors({0, 0}, {1, 1});
        layer->rectTransform()->SetSizeDelta({0, 0});
    }
    ui->AddComponent<game::PanelMgr>();
    game::ItemManager::Instance().InitItem();
    game::EnergyManager::Instance();
    for (int32_t id : {20001, 20002, 20004, 20005}) game::PlayerDataHub::UnlockSkill(id);
    if (!withLevel) return;
    game::PoolManager::Instance().OnInit();
    game::LevelManager::Instance().services.loadLevel = [](int32_t n) { return game::PlayerDataHub::LoadLevelData(n); };
    GameObject* fight = Resources::Instantiate("Prefabs/Game/GameLayer");
    game::UILayers::GameFightLayer = fight->transform();
    game::UILayers::GameFightCamera = fight->transform()->Find("FightCamera")->gameObject()->GetComponent<Camera>();
    game::GameController::Instance().skipAnimation = true;
    Engine::Get().RunFrames(1, 1.0f / 60);
    game::LevelManager::Instance().currentLevel = 3;
    game::GameEventBus::Instance().Send(game::GameEvents::RetryGame, 3);
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
}

void Teardown() {
    game::PanelMgr::ResetForTests();
    g_data.Close();
}

}  // namespace

// Level 3's preview from its asset: the level file, header, stars, goal and booster row, then its first frame.
static void BM_OpenLevelPreview(benchmark::State& state) {
    Setup(false);
    Engine::Get().Step(1.0f / 60);
    for (auto _ : state) {
        game::EnterLevelPreviewPanel::Open(3, [] {});
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        if (!game::PanelMgr::Instance().GetPanel<game::EnterLevelPreviewPanel>()) state.SkipWithError("no preview");
        game::PanelMgr::Instance().DestoryPanel("EnterLevelPreviewPanel");
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_OpenLevelPreview)->Unit(benchmark::kMillisecond);

// The props panel over level 3 with three boosters: the show, the slots and their glow, then its first frame.
static void BM_OpenPreviewPropsPanel(benchmark::State& state) {
    Setup(true);
    const std::vector<game::SelectedPreviewProp> items{{20001, true, 0}, {20002, true, 0}, {20004, true, 0}};
    for (auto _ : state) {
        auto* p = game::PanelMgr::Instance().ShowPop<game::GamePreviewPropsPanel>();
        if (p) p->SetCallBack(3, nullptr, items);
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        if (!p) state.SkipWithError("no props panel");
        game::PanelMgr::Instance().DestoryPanel("GamePreviewPropsPanel");
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_OpenPreviewPropsPanel)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
