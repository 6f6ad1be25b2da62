// The level's panels on one core. Goals: opening each of the pause, revive,
// doubling tip, win and fail panels (the show and its first frame) under 5 ms;
// a frame with the revive panel over a level at 720 x 1280 in the software
// renderer under 10 ms; the chest of a level (GetLevelChestConfig) for 100000
// levels under 50 µs, and for level 100000 alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchFight.h"
#include "bench/BenchGameData.h"
#include "bench/BenchLevels.h"
#include "bench/BenchMain.h"
#include "bench/BenchUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/VisibleChanges.h"
#include "engine/i18n/Localization.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/framework/PanelMgr.h"
#include "game/levelpanels/LevelChestConfig.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;
std::unique_ptr<SdlRenderDevice> g_dev;

// Level 1 in play with the popup layer over it.
void Setup(bool draw) {
    g_data.Open("bench_level_panels");
    bench::FightLayer(bench::BuiltInLevel);
    InstallSdlGraphics();
    g_dev = SdlRenderDevice::CreateSoftware(720, 1280);
    if (draw) RenderSystem::Get().SetDevice(g_dev.get());
    Localization::LoadTables("Texts");
    bench::PopupCanvas();
    game::ItemManager::Instance().InitItem();
    game::EnergyManager::Instance().InitEnergy(false);
    game::LevelManager::Instance().currentLevel = 1;
    bench::StartLevel(1);
    Engine::Get().RunSeconds(3.0f, 1.0f / 60);
}

void Teardown() {
    g_data.Close();
    RenderSystem::Get().SetDevice(nullptr);
    g_dev.reset();
}

game::BasePanel::Args ArgsOf(const std::string& name) {
    if (name == "RevivePanel" || name == "AdRebornTipUIPanel") return {int32_t(1)};
    if (name == "WinLevelPanel") return {false};
    return {};
}

}  // namespace

// The show call (a fresh panel from its asset) and its first frame, where the panel starts.
static void BM_OpenPanel(benchmark::State& state, const char* name) {
    Setup(false);
    for (auto _ : state) {
        if (!game::PanelMgr::Instance().ShowPopByName(name, ArgsOf(name))) state.SkipWithError("no panel");
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        game::PanelMgr::Instance().DestoryPanel(name);
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK_CAPTURE(BM_OpenPanel, PausePanel, "PausePanel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenPanel, RevivePanel, "RevivePanel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenPanel, AdRebornTipUIPanel, "AdRebornTipUIPanel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenPanel, WinLevelPanel, "WinLevelPanel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenPanel, FailLevelPanel, "FailLevelPanel")->Unit(benchmark::kMillisecond);

// The board of level 1 under the revive offer (or alone, for comparison), every frame drawn in full.
static void BM_LevelFrameSoftware720x1280(benchmark::State& state, bool revive) {
    Setup(true);
    if (revive && !game::PanelMgr::Instance().ShowPopByName("RevivePanel", {int32_t(1)}))
        state.SkipWithError("no panel");
    Engine::Get().RunSeconds(0.5f, 1.0f / 60);
    for (auto _ : state) {
        VisibleChanges::Mark();
        Engine::Get().Step(1.0f / 60);
    }
    state.counters["draws"] = g_dev->stats().drawCalls;
    Teardown();
}
BENCHMARK_CAPTURE(BM_LevelFrameSoftware720x1280, RevivePanel, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrameSoftware720x1280, BoardOnly, false)->Unit(benchmark::kMillisecond);

// 100000 calls over the levels 1..100000.
static void BM_GetLevelChestConfig100000Levels(benchmark::State& state) {
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t level = 1; level <= 100000; ++level) {
            const game::LevelChestConfig c = game::GetLevelChestConfig(level);
            sum += c.LevelId + c.Step + static_cast<int64_t>(c.Rewards.size());
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GetLevelChestConfig100000Levels)->Unit(benchmark::kMicrosecond);

static void BM_GetLevelChestConfigLevel100000(benchmark::State& state) {
    int32_t level = 100000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(game::GetLevelChestConfig(level));
    }
}
BENCHMARK(BM_GetLevelChestConfigLevel100000)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
