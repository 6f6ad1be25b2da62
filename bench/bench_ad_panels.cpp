// The ad panels and pacing on one core. Goals: the decision of
// ShowInterstitial under 20 us (not due: the decision alone; due with no
// interstitial ready: the reports' services included); opening LoadingAdUIPanel (the request and its first
// frame) under 5 ms and DailyAdPanel under 10 ms; a frame of the waiting panel
// over a level at 720 x 1280 in the software renderer under 10 ms; one
// "IsAdReady" broadcast to 50 ad buttons under 50 us.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/data/PassedLevelRecord.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shop/ads/DailyAdPanel.h"
#include "game/shop/ads/InterstitialAdHelper.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;
std::unique_ptr<SdlRenderDevice> g_dev;

// Level 1 in play with the popup layer over it; no rewarded video ever ready.
void Setup(bool draw) {
    g_data.Open("bench_ad_panels");
    bench::FightLayer(bench::BuiltInLevel);
    InstallSdlGraphics();
    g_dev = SdlRenderDevice::CreateSoftware(720, 1280);
    if (draw) RenderSystem::Get().SetDevice(g_dev.get());
    Localization::LoadTables("Texts");
    bench::PopupCanvas();
    game::ItemManager::Instance().InitItem();
    game::EnergyManager::Instance().InitEnergy(false);
    game::RewardAdHooks::Get() = {};
    game::RewardAdHooks::Get().isVideoReady = [] { return false; };
    game::LevelManager::Instance().currentLevel = 1;
    bench::StartLevel(1);
    Engine::Get().RunSeconds(3.0f, 1.0f / 60);
}

void Teardown() {
    game::LoadingAdUIPanel::ResetForTests();
    game::RewardAdHooks::Get() = {};
    g_data.Close();
    RenderSystem::Get().SetDevice(nullptr);
    g_dev.reset();
}

}  // namespace

static void BM_ShowInterstitialDecision(benchmark::State& state) {
    Setup(false);
    game::PlayerDataHub::m_PassedLevelDataList = std::vector<game::PassedLevelRecord>{{20, 3, 0}};
    int done = 0;
    for (auto _ : state) {
        game::InterstitialAdHelper::nNextAdTime = 0;
        game::InterstitialAdHelper::ShowInterstitial([&done] { ++done; });
    }
    state.counters["done"] = done;
    Teardown();
}
BENCHMARK(BM_ShowInterstitialDecision)->Unit(benchmark::kMicrosecond);

// The decision alone: a request inside the gap goes on at once and reports nothing.
static void BM_ShowInterstitialNotDue(benchmark::State& state) {
    Setup(false);
    game::PlayerDataHub::m_PassedLevelDataList = std::vector<game::PassedLevelRecord>{{20, 3, 0}};
    game::InterstitialAdHelper::nNextAdTime = 1 << 30;
    int done = 0;
    for (auto _ : state) game::InterstitialAdHelper::ShowInterstitial([&done] { ++done; });
    state.counters["done"] = done;
    Teardown();
}
BENCHMARK(BM_ShowInterstitialNotDue)->Unit(benchmark::kMicrosecond);

static void BM_OpenLoadingAdUIPanel(benchmark::State& state) {
    Setup(false);
    for (auto _ : state) {
        game::LoadingAdUIPanel::Request([] {}, [] {}, "Bench");
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        game::PanelMgr::Instance().DestoryPanel("LoadingAdUIPanel");
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_OpenLoadingAdUIPanel)->Unit(benchmark::kMillisecond);

static void BM_OpenDailyAdPanel(benchmark::State& state) {
    Setup(false);
    for (auto _ : state) {
        game::DailyAdPanel::Open();
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        game::PanelMgr::Instance().DestoryPanel("DailyAdPanel");
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_OpenDailyAdPanel)->Unit(benchmark::kMillisecond);

// The countdown running over level 1; each timed frame advances the clock by a microsecond.
static void BM_WaitingPanelFrameSoftware720x1280(benchmark::State& state) {
    Setup(true);
    game::LoadingAdUIPanel::Request([] {}, [] {}, "Bench");
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
    for (auto _ : state) {
        VisibleChanges::Mark();
        Engine::Get().Step(1e-6f);
    }
    state.counters["draws"] = g_dev->stats().drawCalls;
    Teardown();
}
BENCHMARK(BM_WaitingPanelFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

static void BM_IsAdReadyTo50Buttons(benchmark::State& state) {
    Setup(false);
    std::vector<GameObject*> buttons;
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::CreateUI("AdBut");
        go->AddComponent<Image>();
        go->AddComponent<Button>();
        go->AddComponent<game::AdButClick>()->InitAdButEvent([] {});
        buttons.push_back(go);
    }
    bool ready = false;
    for (auto _ : state) {
        ready = !ready;
        game::GameEventBus::Instance().Send(game::DataEventNames::IsAdReady, ready);
    }
    Teardown();
}
BENCHMARK(BM_IsAdReadyTo50Buttons)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
