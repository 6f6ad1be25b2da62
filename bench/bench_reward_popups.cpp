// The reward popups on one core. Goals: showing a nine-reward claim popup (the
// show call and its lay-out frame) under 3 ms; a frame of the coin flight (ten
// coins, nine cells, effects) at 720 x 1280 in the software renderer under
// 5 ms; RefreshCellView under 30 us; and no pool grown past its maximum
// (counters "cells", "coins", "texts": the free pooled objects once everything
// has landed, that is all alive, against 9, 12 and 3).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGameData.h"
#include "bench/BenchMain.h"
#include "bench/BenchUI.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/VisibleChanges.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/GameComponents.h"
#include "game/data/ConfigRegistry.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/SceneObjectPool.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/RewardItemCell.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;
std::unique_ptr<SdlRenderDevice> g_dev;

const std::vector<game::RewardItem> kNine = {{88888, 250}, {10001, 2},  {10002, 1}, {10003, 3}, {20001, 1},
                                             {20002, 2},   {30002, 90}, {99999, 5}, {30001, 60}};

void Setup(bool draw = true) {
    g_data.Open("bench_reward_popups");
    InstallSdlGraphics();
    g_dev = SdlRenderDevice::CreateSoftware(720, 1280);
    if (draw) RenderSystem::Get().SetDevice(g_dev.get());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.1f, 0.12f, 0.22f, 1));
    Localization::LoadTables("Texts");
    bench::PopupCanvas();
    game::EnergyManager::Instance().InitEnergy(true);
    game::ItemManager::Instance().InitItem();
}

void Teardown() {
    game::RewardClaimPanel::ResetForTests();
    g_data.Close();
    RenderSystem::Get().SetDevice(nullptr);
    g_dev.reset();
}

void PoolCounters(benchmark::State& state) {
    auto alive = [](const char* path) {
        auto pool = game::PoolRegistry::Find(path);
        return pool ? static_cast<double>(pool->freeCount()) : 0.0;
    };
    state.counters["cells"] = alive(game::CommonUiSpawner::szRewardItemCell);
    state.counters["coins"] = alive(game::CommonUiSpawner::szFlyingCoin);
    state.counters["texts"] = alive(game::CommonUiSpawner::szPopTxtCell);
}

}  // namespace

// The show call (a fresh panel from its asset) and the frame that lays the nine
// cells out, without drawing (the frame benchmark below counts the drawing);
// untimed, the popup is then claimed and runs to its close.
static void BM_ShowNineRewardPopup(benchmark::State& state) {
    Setup(false);
    int shows = 0, closes = 0;
    Engine::Get().Step(1.0f / 60);
    for (auto _ : state) {
        auto* p = game::RewardClaimPanel::Instance()->ShowRewardTipUIPanel(kNine, "Rewards!", "", "SignIn", nullptr);
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        ++shows;
        Engine::Get().RunSeconds(1.2f, 1.0f / 30);
        p->ExBtn_Claim->onClick().Invoke();
        Engine::Get().RunSeconds(3.0f, 1.0f / 30);
        if (!game::PanelMgr::Instance().GetPanelById("RewardClaimPanel")) ++closes;
        game::RewardClaimPanel::ResetForTests();
        game::PanelMgr::Instance().DestoryPanel("RewardClaimPanel");
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["closed"] = closes;
    state.counters["shown"] = shows;
    PoolCounters(state);
    Teardown();
}
BENCHMARK(BM_ShowNineRewardPopup)->Unit(benchmark::kMillisecond);

// Mid-claim: ten coins and their text in the air, the other cells flying; each timed
// frame advances the clock by a microsecond so the scene stays as it is.
static void BM_CoinFlightFrameSoftware720x1280(benchmark::State& state) {
    Setup();
    auto* p = game::RewardClaimPanel::Instance()->ShowRewardTipUIPanel(kNine, "Rewards!", "", "SignIn", nullptr);
    Engine::Get().RunSeconds(1.2f, 1.0f / 60);
    if (!p->isClaimable()) state.SkipWithError("the popup did not become claimable");
    p->ExBtn_Claim->onClick().Invoke();
    Engine::Get().RunSeconds(0.2f + 1.0f, 1.0f / 60);  // the fade, then all ten coins in flight
    for (auto _ : state) {
        VisibleChanges::Mark();
        Engine::Get().Step(1e-6f);
    }
    state.counters["draws"] = g_dev->stats().drawCalls;
    PoolCounters(state);
    Teardown();
}
BENCHMARK(BM_CoinFlightFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

static void BM_RefreshCellView(benchmark::State& state) {
    Setup();
    game::RewardItemCell* cell = game::CommonUiSpawner::SpawnRewardItemCell();
    cell->InitRewardItemCell({30002, 90}, 0.4f);
    for (auto _ : state) cell->RefreshCellView();
    Teardown();
}
BENCHMARK(BM_RefreshCellView)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
