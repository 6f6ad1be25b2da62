// The debug tools on one core. Goals: opening the GM panel (the show and its
// first frame) under 20 ms and its item view under 5 ms; a level frame at
// 720 x 1280 in the software renderer with the in-level debug panel and the
// frame-rate label within 0.5 ms of the same frame without them; the
// frame-rate display allocating nothing per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocCounter.h"
#include "bench/BenchFight.h"
#include "bench/BenchGameData.h"
#include "bench/BenchLevels.h"
#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/VisibleChanges.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/debug/FPS.h"
#include "game/debug/FightDebugPannel.h"
#include "game/debug/GmPanel.h"
#include "game/framework/DebugLog.h"
#include "game/framework/PanelMgr.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;
std::unique_ptr<SdlRenderDevice> g_dev;

GameObject* Child(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::CreateUI(name);
    go->transform()->SetParent(parent, false);
    return go;
}

// Level 3 in play under an overlay canvas with the popup layer, debug mode on.
Transform* Setup(bool draw) {
    g_data.Open("bench_debug_tools");
    game::DebugLog::SetDebugGate(true, true);
    game::PlayerDataHub::SetDebugFlag(true);
    bench::FightLayer(bench::BuiltInLevel);
    InstallSdlGraphics();
    g_dev = SdlRenderDevice::CreateSoftware(720, 1280);
    if (draw) RenderSystem::Get().SetDevice(g_dev.get());
    auto* go = GameObject::CreateUI("Canvas");
    go->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    GameObject* ui = Child(go->transform(), "GameUI");
    ui->rectTransform()->SetAnchors({0, 0}, {1, 1});
    ui->rectTransform()->SetSizeDelta({0, 0});
    GameObject* pop = Child(ui->transform(), "PopPnl");
    pop->rectTransform()->SetAnchors({0, 0}, {1, 1});
    pop->rectTransform()->SetSizeDelta({0, 0});
    ui->AddComponent<game::PanelMgr>();
    game::ItemManager::Instance().InitItem();
    game::EnergyManager::Instance().InitEnergy(false);
    game::LevelManager::Instance().currentLevel = 3;
    bench::StartLevel(3);
    Engine::Get().RunSeconds(3.0f, 1.0f / 60);
    return ui->transform();
}

void Teardown() {
    g_data.Close();
    RenderSystem::Get().SetDevice(nullptr);
    g_dev.reset();
    game::DebugLog::SetDebugGate(false, false);
}

// The debug panel as the level screen holds it, and the frame-rate display.
void AddDebugTools(Transform* ui) {
    GameObject* parent = Child(ui, "Panel");
    parent->rectTransform()->SetAnchors({0, 0}, {1, 1});
    parent->rectTransform()->SetSizeDelta({0, 0});
    GameObject* panel = Child(parent->transform(), "FightDebugPannel");
    Transform* balls = Child(panel->transform(), "TestBall")->transform();
    for (const char* name : {"Btn_Blue", "Btn_Red", "Btn_Yellow", "Btn_Green", "Btn_Purple"}) {
        GameObject* b = Child(balls, name);
        b->AddComponent<Image>();
        b->AddComponent<Button>();
    }
    Child(Child(panel->transform(), "DebugButtons")->transform(), "Txt_currentLevel")->AddComponent<Text>();
    panel->AddComponent<game::FightDebugPannel>();
    game::FPS::GetOrAdd(GameObject::Create("FPS"));
}

}  // namespace

// The show call (the panel from its asset) and its first frame.
static void BM_OpenGmPanel(benchmark::State& state) {
    Setup(false);
    for (auto _ : state) {
        if (!game::PanelMgr::Instance().ShowPop<game::GmPanel>()) state.SkipWithError("no panel");
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        game::PanelMgr::Instance().DestoryPanel<game::GmPanel>();
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_OpenGmPanel)->Unit(benchmark::kMillisecond);

// The item view of a fresh panel: its five rows made and set up, and the next frame.
static void BM_GmItemView(benchmark::State& state) {
    Setup(false);
    for (auto _ : state) {
        state.PauseTiming();
        game::GmPanel* p = game::PanelMgr::Instance().ShowPop<game::GmPanel>();
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
        p->OnItem();
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        game::PanelMgr::Instance().DestoryPanel<game::GmPanel>();
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_GmItemView)->Unit(benchmark::kMillisecond);

// Level 3 drawn in full every frame, with or without the debug panel and the frame-rate label.
static void BM_LevelFrameSoftware720x1280(benchmark::State& state, bool debugTools) {
    Transform* ui = Setup(true);
    if (debugTools) AddDebugTools(ui);
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
    for (auto _ : state) {
        VisibleChanges::Mark();
        Engine::Get().Step(1.0f / 60);
    }
    state.counters["draws"] = g_dev->stats().drawCalls;
    Teardown();
}
BENCHMARK_CAPTURE(BM_LevelFrameSoftware720x1280, WithDebugPanelAndFps, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrameSoftware720x1280, Without, false)->Unit(benchmark::kMillisecond);

// The frame-rate display's per-frame work, interval ends included: allocations per frame.
static void BM_FpsTick(benchmark::State& state) {
    Engine::Reset();
    GameObject* go = GameObject::Create("FPS");
    game::FPS* fps = go->AddComponent<game::FPS>();
    Engine::Get().RunFrames(2, 1.0f / 60);  // started
    const long long before = bench::g_allocs.load();
    int64_t frames = 0;
    for (auto _ : state) {
        fps->Tick(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::g_allocs.load() - before) / static_cast<double>(frames ? frames : 1);
    benchmark::DoNotOptimize(fps->strFPSValue);
}
BENCHMARK(BM_FpsTick);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
