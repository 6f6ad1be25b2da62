// The race on one core. Goals: ResetRaceState (the draw and its save) under
// 20 us; opening the race panel with its 20 avatars (the open call and its
// first frame) under 10 ms; a frame of the stage animation at 720 x 1280 in the
// software renderer under 8 ms; OnRaceActivity with its save under 1 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGameData.h"
#include "bench/BenchMain.h"
#include "engine/assets/AssetPackages.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/VisibleChanges.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/events/venomrace/VenomRacePage.h"
#include "game/events/venomrace/VenomRacePanel.h"
#include "game/framework/JsonNode.h"
#include "game/framework/PanelMgr.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;
std::unique_ptr<SdlRenderDevice> g_dev;
Transform* g_pop = nullptr;

std::string RaceJson(int64_t id) {
    const int64_t now = Clock::UtcNowSeconds();
    return R"({"activityId":)" + std::to_string(id) + R"(,"startTime":)" + std::to_string(now - 3600) +
           R"(,"endTime":)" + std::to_string(now + 86400) +
           R"(,"openLevel":"10-99999","challengeTime":1440,"hotUpdateAssetVersion":"1"})";
}

game::VenomRaceManager& Race() { return game::VenomRaceManager::Instance(); }

void Setup(bool draw) {
    g_data.Open("bench_venom_race");
    game::PlayerDataHub::LoadPassedLevels();
    game::PlayerDataHub::MarkLevelsPassedUpTo(50);
    InstallSdlGraphics();
    g_dev = SdlRenderDevice::CreateSoftware(720, 1280);
    if (draw) RenderSystem::Get().SetDevice(g_dev.get());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    Localization::LoadTables("Texts");
    auto* go = GameObject::CreateUI("Canvas");
    go->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    GameObject* pop = GameObject::CreateUI("PopPnl");
    pop->transform()->SetParent(go->transform(), false);
    pop->rectTransform()->SetAnchors({0, 0}, {1, 1});
    pop->rectTransform()->SetSizeDelta({0, 0});
    pop->AddComponent<game::PanelMgr>();
    g_pop = pop->transform();
    AssetPackages::Initialize();
    InitializeParameters params;
    params.playMode = EPlayMode::EditorSimulateMode;
    auto op = AssetPackages::CreatePackage(game::VenomRaceManager::kPackageName)->InitializeAsync(std::move(params));
    for (int i = 0; i < 20 && !op->IsDone(); ++i) Engine::Get().Step(1.0f / 60);
    Race().UpdateRaceConfig(*game::SaveDataSerializer::FromJson<game::VenomRaceConfig>(RaceJson(1)));
    Race().SignUp();
}

void Teardown() {
    game::VenomRaceManager::ResetForTests();
    AssetPackages::ResetForTests();
    g_data.Close();
    RenderSystem::Get().SetDevice(nullptr);
    g_dev.reset();
}

}  // namespace

static void BM_ResetRaceState(benchmark::State& state) {
    Setup(false);
    for (auto _ : state) Race().ResetRaceState();
    state.counters["goal_us"] = 20;
    Teardown();
}
BENCHMARK(BM_ResetRaceState)->Unit(benchmark::kMicrosecond);

// The same activity again and again: read, merged and saved each time.
static void BM_OnRaceActivity(benchmark::State& state) {
    Setup(false);
    const game::JsonNode member = game::JsonNode::Parse(RaceJson(1));
    for (auto _ : state) Race().OnRaceActivity(member);
    state.counters["goal_us"] = 1000;
    Teardown();
}
BENCHMARK(BM_OnRaceActivity)->Unit(benchmark::kMicrosecond);

// The open call and the first frame that runs the panel's and the page's set-up
// (20 avatars at stage 0), drawn; untimed, the panel is destroyed.
static void BM_OpenRacePanel20Avatars(benchmark::State& state) {
    Setup(true);
    int opened = 0;
    for (auto _ : state) {
        GameObject* go = game::PanelMgr::Instance().ShowPanelPsdModules(game::VenomRaceManager::kPackageName, g_pop,
                                                                        game::VenomRaceManager::kPanelPath);
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        if (go && go->GetComponent<game::VenomRacePanel>()) ++opened;
        Destroy(go);
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["opened"] = opened;
    state.counters["goal_ms"] = 10;
    Teardown();
}
BENCHMARK(BM_OpenRacePanel20Avatars)->Unit(benchmark::kMillisecond);

// Mid-jump after a won level: the player and 16 opponents in the air; each timed
// frame advances the clock by a microsecond so the scene stays as it is.
static void BM_StageAnimationFrameSoftware720x1280(benchmark::State& state) {
    Setup(true);
    Race().StashCurrentLevel();
    Race().OpenRacePanelAfterWin(g_pop, nullptr);
    Engine::Get().RunSeconds(0.5f + 0.2f + 0.2f + 0.1f, 1.0f / 60);
    for (auto _ : state) {
        VisibleChanges::Mark();
        Engine::Get().Step(1e-6f);
    }
    state.counters["draws"] = g_dev->stats().drawCalls;
    state.counters["goal_ms"] = 8;
    Teardown();
}
BENCHMARK(BM_StageAnimationFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
