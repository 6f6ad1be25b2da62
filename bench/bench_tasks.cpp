// The task banner and the task reward list on one core. Goals: RefreshBanner
// under 0.3 ms; building a five-level level-up sequence under 1 ms; opening
// the reward list of 60 rows (the show and its first frame) under 15 ms; a
// frame of the banner's animation over the home page at 720 x 1280 in the
// software renderer under 4 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGameData.h"
#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/VisibleChanges.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/TaskDataManager.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ResMgr.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/rewards/TaskAwardPannel.h"
#include "game/rewards/TaskBanner.h"
#include "game/startup/GameController.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;
std::unique_ptr<SdlRenderDevice> g_dev;

// Type 1 with `rows` levels of 10 experience each, the player on level 1.
void TaskTable(int rows) {
    game::TaskDataManager& tasks = game::TaskDataManager::Instance();
    tasks.TaskConfigs.taskConfigs.clear();
    for (int i = 1; i <= rows; ++i)
        tasks.TaskConfigs.taskConfigs.push_back({1, i, 10, i % 2 ? "88888,100" : "10001,1;88888,50"});
    game::TaskProgressData& data = tasks.playerTaskData.emplace();
    data.currentTaskType = 1;
    data.taskLevel = 1;
    data.nextRotationTime = 2000000000;
}

// The home page (menu shell and page) under a 720 x 1280 canvas, levels 1..12 passed.
game::TaskBanner* Setup(bool draw) {
    g_data.Open("bench_tasks");
    InstallSdlGraphics();
    g_dev = SdlRenderDevice::CreateSoftware(720, 1280);
    if (draw) RenderSystem::Get().SetDevice(g_dev.get());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.1f, 0.16f, 0.29f, 1));
    Localization::LoadTables("Texts");
    Localization::SetCurrentLanguage("English");
    auto* go = GameObject::CreateUI("Canvas");
    go->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    GameObject* ui = GameObject::CreateUI("GameUI");
    ui->transform()->SetParent(go->transform(), false);
    ui->rectTransform()->SetAnchors({0, 0}, {1, 1});
    ui->rectTransform()->SetSizeDelta({0, 0});
    for (const char* name : {"BgPnl", "PopPnl"}) {
        GameObject* layer = GameObject::CreateUI(name);
        layer->transform()->SetParent(ui->transform(), false);
        layer->rectTransform()->SetAnchors({0, 0}, {1, 1});
        layer->rectTransform()->SetSizeDelta({0, 0});
    }
    ui->AddComponent<game::PanelMgr>();
    game::ItemManager::Instance().InitItem();
    game::PlayerDataHub::LoadPassedLevels();
    game::PlayerDataHub::MarkLevelsPassedUpTo(12);
    game::GameController::eGameMode = game::GameMode::MainLine;
    game::GameController::Instance().m_nMaxLevel = 24;
    TaskTable(60);
    GameObject* menu = game::ResMgr::Instance().Load<GameObject>("Prefabs/Panel/MainMenuUIPanel");
    if (menu) {
        menu->transform()->SetParent(ui->transform()->Find("BgPnl"), false);
        menu->rectTransform()->SetAnchors({0, 0}, {1, 1});
        menu->rectTransform()->SetOffsetMin({0, 0});
        menu->rectTransform()->SetOffsetMax({0, 0});
    }
    Engine::Get().RunFrames(3, 1.0f / 60);
    return game::TaskBanner::Instance();
}

void Teardown() {
    game::RewardClaimPanel::ResetForTests();
    game::PanelMgr::ResetForTests();
    game::GameController::ResetForTests();
    game::TaskDataManager::ResetForTests();
    g_data.Close();
    RenderSystem::Get().SetDevice(nullptr);
    g_dev.reset();
}

}  // namespace

static void BM_RefreshBanner(benchmark::State& state) {
    game::TaskBanner* banner = Setup(false);
    if (!banner) state.SkipWithError("no task banner on the home page");
    for (auto _ : state)
        if (banner) banner->RefreshBanner();
    Teardown();
}
BENCHMARK(BM_RefreshBanner)->Unit(benchmark::kMicrosecond);

// The sequence of five level-ups (rewards collected, steps appended), not played.
static void BM_BuildFiveLevelUps(benchmark::State& state) {
    game::TaskBanner* banner = Setup(false);
    if (!banner) state.SkipWithError("no task banner on the home page");
    for (auto _ : state) {
        if (!banner) break;
        banner->rewardItems.clear();
        Sequence seq = banner->BuildMultiLevelUp(5, 3);
        state.PauseTiming();
        seq.Kill();
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_BuildFiveLevelUps)->Unit(benchmark::kMicrosecond);

// The show call (a fresh panel, 60 rows with their reward cells, the scroll) and its first frame.
static void BM_OpenTaskList60Rows(benchmark::State& state) {
    Setup(false);
    for (auto _ : state) {
        game::PanelMgr::Instance().ShowPop<game::TaskAwardPannel>();
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        game::PanelMgr::Instance().DestoryPanel("TaskAwardPannel");
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_OpenTaskList60Rows)->Unit(benchmark::kMillisecond);

// The bar filling and the reward swapping on the banner over the home page; each frame moves them on.
static void BM_BannerAnimationFrameSoftware720x1280(benchmark::State& state) {
    game::TaskBanner* banner = Setup(true);
    if (!banner) state.SkipWithError("no task banner on the home page");
    float sinceSwap = 10;
    for (auto _ : state) {
        if (!banner) break;
        if (sinceSwap > 1.5f) {
            state.PauseTiming();
            Tweens::Kill(banner);
            banner->TweenProgress(0, 10, 10, 1.5f);
            banner->PlayRewardSwap(sinceSwap > 100 ? "88888,100" : "10001,1;88888,50");
            sinceSwap = 0;
            state.ResumeTiming();
        }
        VisibleChanges::Mark();
        Engine::Get().Step(1.0f / 60);
        sinceSwap += 1.0f / 60;
    }
    state.counters["draws"] = g_dev->stats().drawCalls;
    Teardown();
}
BENCHMARK(BM_BannerAnimationFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
