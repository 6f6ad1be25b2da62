// The tutorial on one core. Goals: a click guide shown (the swap guide of
// level 2 over the running level) under 1 ms; a card dispatched (the bomb card
// from its asset: load, bind, set-up, pop-in) under 2 ms; a loop restart
// (set-up and a new pass) under 100 us with memory flat over 1,000 loops; a
// frame of level 1 with the sweeping aim guide on the software renderer at
// 720 x 1280 under 8 ms.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocCounter.h"
#include "bench/BenchGameData.h"
#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/balls/PoolManager.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/GameUIPanel.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/rewards/ItemManager.h"
#include "game/startup/GameController.h"
#include "game/tutorial/GuidanceUIPanel.h"
#include "game/tutorial/GuideCard.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;
constexpr float kDt = 1.0f / 60;

// The UI canvas and panel layers, the fight layer and level n playing under its display.
void Setup(int level) {
    g_data.Open("bench_tutorial");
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
    game::PoolManager::Instance().OnInit();
    game::LevelManager::Instance().services.loadLevel = [](int32_t n) { return game::PlayerDataHub::LoadLevelData(n); };
    GameObject* fight = Resources::Instantiate("Prefabs/Game/GameLayer");
    game::UILayers::GameFightLayer = fight->transform();
    game::UILayers::GameFightCamera = fight->transform()->Find("FightCamera")->gameObject()->GetComponent<Camera>();
    game::GameController::Instance().skipAnimation = true;  // no guide at the start: each benchmark shows its own
    Engine::Get().RunFrames(1, kDt);
    game::LevelManager::Instance().currentLevel = level;
    game::PanelMgr::Instance().ShowPanel<game::GameUIPanel>(game::UILayers::s_bgPanel2.get());
    game::GameEventBus::Instance().Send(game::GameEvents::RetryGame, level);
    Engine::Get().RunSeconds(2.0f, kDt);
}

void Teardown() {
    game::PanelMgr::ResetForTests();
    g_data.Close();
}

game::GuidanceConfigRow Row(const std::string& emType, int id) {
    game::GuidanceConfigRow row;
    row.ID = 900;
    row.PanelName = "GameUIPanel";
    row.Level = 1;
    row.TypeName = "";
    row.Detail = {{emType, id, "Guide_SwapBall"}};
    return row;
}

void Close() {
    game::PanelMgr::Instance().DestoryPanel<game::GuidanceUIPanel>();
    Engine::Get().Step(kDt);
}

}  // namespace

static void BM_ShowClickGuide(benchmark::State& state) {
    Setup(2);
    const game::GuidanceConfigRow row = Row(game::GuidanceConfigRow::kClickGuide, 3);
    for (auto _ : state) {
        game::GuidanceUIPanel::Instance()->ShowGuidance(row, 1, nullptr);
        state.PauseTiming();
        if (!game::PanelMgr::Instance().GetPanel<game::GuidanceUIPanel>()) state.SkipWithError("no guide");
        Close();
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_ShowClickGuide)->Unit(benchmark::kMicrosecond);

static void BM_DispatchCard(benchmark::State& state) {
    Setup(1);
    const game::GuidanceConfigRow row = Row("Anima_Bomb", 0);
    for (auto _ : state) {
        game::GuidanceUIPanel::Instance()->ShowGuidance(row, 1, nullptr);
        state.PauseTiming();
        if (!game::PanelMgr::Instance().GetPanel<game::GuidanceUIPanel>()->card()) state.SkipWithError("no card");
        Close();
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_DispatchCard)->Unit(benchmark::kMicrosecond);

// One restart of the bomb card's loop; the tween pool's live count and the
// allocations per loop show whether memory stays flat.
static void BM_CardLoopRestart(benchmark::State& state) {
    Setup(1);
    game::GuidanceUIPanel* overlay = game::GuidanceUIPanel::Instance();
    overlay->ShowGuidance(Row("Anima_Bomb", 0), 1, nullptr);
    Engine::Get().RunSeconds(0.3f, kDt);
    std::shared_ptr<game::GuideCard> card = overlay->card();
    // Warm: the pools have grown to what a pass needs.
    for (int i = 0; i < 10; ++i) {
        card->Restart();
        Engine::Get().Step(kDt);
    }
    const int tweensBefore = Tweens::ActiveCount();
    long long loops = 0;
    const long long allocsBefore = bench::g_allocs.load();
    for (auto _ : state) {
        card->Restart();
        state.PauseTiming();
        Engine::Get().Step(kDt);  // the replaced pass ends
        ++loops;
        state.ResumeTiming();
    }
    state.counters["tweens_before"] = tweensBefore;
    state.counters["tweens_after"] = Tweens::ActiveCount();
    state.counters["allocs_per_loop"] =
        loops ? static_cast<double>(bench::g_allocs.load() - allocsBefore) / static_cast<double>(loops) : 0;
    Teardown();
}
BENCHMARK(BM_CardLoopRestart)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// Level 1 with the aim guide sweeping, drawn by the software renderer at 720 x 1280.
static void BM_Level1AimGuideFrame(benchmark::State& state) {
    InstallSdlGraphics();
    std::unique_ptr<SdlRenderDevice> dev = SdlRenderDevice::CreateSoftware(720, 1280);
    RenderSystem::Get().SetDevice(dev.get());
    Setup(1);
    game::GuidanceUIPanel::Instance()->ShowGuidance(Row(game::GuidanceConfigRow::kClickGuide, 1), 1, nullptr);
    Engine::Get().RunFrames(10, kDt);
    for (auto _ : state) Engine::Get().Step(kDt);
    Teardown();
    Engine::Reset();
    RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_Level1AimGuideFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
