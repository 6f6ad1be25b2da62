// The home page on one core. Goals: building the home page (the menu, the
// page, its rows and the scroll to the current level: the show and its first
// frame) under 30 ms; a home-page frame at 720 x 1280 in the software renderer
// under 3 ms; dragging the path allocating nothing per frame (counter
// "allocsPerFrame", beside the frames at rest with and without the page); a won level's return to an interactive page
// (the return home and its first frame, animations aside) under 100 ms.
// The popup queue and side buttons: a queue run skipping every kind under 1 ms
// (waits aside); a side-list check under 20 us; the sign-in opening (the show
// and its first frame) under 5 ms; a frame with the task overlay flying at
// 720 x 1280 in the software renderer under 4 ms.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "bench/AllocCounter.h"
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
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/TaskDataManager.h"
#include "game/framework/HomePopupSequencer.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/UILayers.h"
#include "game/home/HomePopupKinds.h"
#include "game/home/HomeSiderList.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/rewards/SignUIPanel.h"
#include "game/startup/GameController.h"
#include "game/tutorial/TaskIconMaskPanel.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;
std::unique_ptr<SdlRenderDevice> g_dev;

void Layer(GameObject* ui, const char* name) {
    GameObject* layer = GameObject::CreateUI(name);
    layer->transform()->SetParent(ui->transform(), false);
    layer->rectTransform()->SetAnchors({0, 0}, {1, 1});
    layer->rectTransform()->SetSizeDelta({0, 0});
}

// A player at level 20 of 49, the UI layers on a 720 x 1280 canvas.
void Setup(bool draw) {
    g_data.Open("bench_home");
    InstallSdlGraphics();
    g_dev = SdlRenderDevice::CreateSoftware(720, 1280);
    if (draw) RenderSystem::Get().SetDevice(g_dev.get());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.1f, 0.12f, 0.22f, 1));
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
    for (const char* name : {"BgPnl", "BgPnl2", "PopPnl", "TopPnl"}) Layer(ui, name);
    ui->AddComponent<game::PanelMgr>();
    game::GameController::Instance().m_nMaxLevel = 49;
    game::PlayerDataHub::MarkLevelsPassedUpTo(19);
}

void Teardown() {
    game::GameController::ResetForTests();
    g_data.Close();
    RenderSystem::Get().SetDevice(nullptr);
    g_dev.reset();
}

// Frames that redraw everything, as if all of it had changed; then the teardown.
void DrawFrames(benchmark::State& state) {
    for (auto _ : state) {
        VisibleChanges::Mark();
        Engine::Get().Step(1e-4f);
    }
    state.counters["draws"] = g_dev->stats().drawCalls;
    Teardown();
}

void OpenHome() { game::PanelMgr::Instance().ShowPanel("MainMenuUIPanel", game::UILayers::s_bgPanel.get()); }

}  // namespace

static void BM_BuildHomePage(benchmark::State& state) {
    Setup(false);
    Engine::Get().Step(1.0f / 60);
    for (auto _ : state) {
        OpenHome();
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        if (!game::MainHomeUIPanel::Instance()) state.SkipWithError("no home page");
        game::PanelMgr::Instance().DestoryPanel("MainMenuUIPanel");
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_BuildHomePage)->Unit(benchmark::kMillisecond);

static void BM_HomeFrameSoftware720x1280(benchmark::State& state) {
    Setup(true);
    OpenHome();
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
    DrawFrames(state);
}
BENCHMARK(BM_HomeFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

// The path moved a little each frame, up and down across its rows, as a drag does.
static void BM_DragThePath(benchmark::State& state) {
    Setup(false);
    for (int i = 0; i < 10; ++i) Engine::Get().Step(1.0f / 60);
    const long long emptyBefore = bench::g_allocs.load();
    for (int i = 0; i < 100; ++i) Engine::Get().Step(1.0f / 60);
    state.counters["allocsPerFrameWithoutHome"] = static_cast<double>(bench::g_allocs.load() - emptyBefore) / 100.0;
    OpenHome();
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
    game::MainHomeUIPanel* page = game::MainHomeUIPanel::Instance();
    if (!page || !page->Scroll_Level) {
        state.SkipWithError("no home page");
        Teardown();
        return;
    }
    ScrollRect* scroll = page->Scroll_Level.get();
    float v = 0.5f, step = 0.004f;
    // One pass first, so the ring of rows and the glyphs are made.
    for (int i = 0; i < 500; ++i) {
        v += step;
        if (v > 1 || v < 0) step = -step;
        scroll->SetVerticalNormalizedPosition(v);
        Engine::Get().Step(1.0f / 60);
    }
    // BUBBLE_BENCH_STILL_SKELETONS=1: the marker and the cloud switched off, to tell their share.
    if (std::getenv("BUBBLE_BENCH_STILL_SKELETONS")) {
        page->CloudSpine->gameObject()->SetActive(false);
        if (page->m_CurrentLevelTip) page->m_CurrentLevelTip->gameObject()->SetActive(false);
    }
    // What a frame allocates with the path at rest, for comparison.
    const long long idleBefore = bench::g_allocs.load();
    for (int i = 0; i < 100; ++i) Engine::Get().Step(1.0f / 60);
    state.counters["allocsPerIdleFrame"] = static_cast<double>(bench::g_allocs.load() - idleBefore) / 100.0;
    const long long before = bench::g_allocs.load();
    for (auto _ : state) {
        v += step;
        if (v > 1 || v < 0) step = -step;
        scroll->SetVerticalNormalizedPosition(v);
        Engine::Get().Step(1.0f / 60);
    }
    state.counters["allocsPerFrame"] =
        static_cast<double>(bench::g_allocs.load() - before) / static_cast<double>(state.iterations());
    Teardown();
}
BENCHMARK(BM_DragThePath)->Unit(benchmark::kMicrosecond);

// A won level recorded, then home: the menu and page again, up to their first frame.
static void BM_ReturnHomeAfterWin(benchmark::State& state) {
    Setup(false);
    Engine::Get().Step(1.0f / 60);
    int level = 20;
    for (auto _ : state) {
        game::PlayerDataHub::RecordLevelResult(level, 3, 5000);
        game::PanelMgr::Instance().ShowMainScene(true);
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        if (!game::MainHomeUIPanel::Instance()) state.SkipWithError("no home page");
        game::PanelMgr::Instance().DestoryPanel("MainMenuUIPanel");
        Engine::Get().Step(1.0f / 60);
        level = level < 48 ? level + 1 : 20;
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_ReturnHomeAfterWin)->Unit(benchmark::kMillisecond);

// Fresh data at level 20, not home from a win: every kind is tested and skipped.
static void BM_QueueRunSkippingEveryKind(benchmark::State& state) {
    Setup(false);
    Engine::Get().Step(1.0f / 60);
    // The pass-key panel is the one kind that always opens (and closes on its first frame): skipped here.
    game::HomePopupSequencer::Handler() = [](game::HomePopupKind kind, std::function<void()> next) {
        if (kind == game::HomePopupKind::EM_AddFightItemAnima) return game::HomePopupSequencer::Step::Skip;
        return game::HomePopupKinds::Handle(kind, std::move(next));
    };
    int done = 0;
    for (auto _ : state) {
        game::HomePopupSequencer::Start([&done] { ++done; }, nullptr);  // no owner: the finish runs at once
    }
    if (done != static_cast<int>(state.iterations())) state.SkipWithError("a run did not finish");
    game::HomePopupSequencer::ResetForTests();
    Teardown();
}
BENCHMARK(BM_QueueRunSkippingEveryKind)->Unit(benchmark::kMicrosecond);

static void BM_SideListCheck(benchmark::State& state) {
    Setup(false);
    OpenHome();
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
    game::MainHomeUIPanel* page = game::MainHomeUIPanel::Instance();
    Transform* list = page && page->Trans_rightNode ? page->Trans_rightNode->Find("RightBtnList") : nullptr;
    auto* sider = list ? list->gameObject()->GetComponent<game::HomeSiderList>() : nullptr;
    if (!sider) {
        state.SkipWithError("no side list");
        Teardown();
        return;
    }
    for (auto _ : state) sider->Check();
    Teardown();
}
BENCHMARK(BM_SideListCheck)->Unit(benchmark::kMicrosecond);

static void BM_OpenSignIn(benchmark::State& state) {
    Setup(false);
    game::TimeFormatUtil::serverTimestamp = 1767225600;
    Engine::Get().Step(1.0f / 60);
    for (auto _ : state) {
        game::PanelMgr::Instance().ShowPop<game::SignUIPanel>();
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        if (!game::PanelMgr::Instance().GetPanel<game::SignUIPanel>()) state.SkipWithError("no sign-in");
        game::PanelMgr::Instance().DestoryPanel<game::SignUIPanel>();
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    game::TimeFormatUtil::serverTimestamp = 0;
    Teardown();
}
BENCHMARK(BM_OpenSignIn)->Unit(benchmark::kMillisecond);

// The home page under the task overlay with multiplier 3, 1 s into its 2.16 s before the flight.
static void BM_OverlayFrameSoftware720x1280(benchmark::State& state) {
    Setup(true);
    OpenHome();
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
    game::TaskDataManager& tasks = game::TaskDataManager::Instance();
    if (!tasks.playerTaskData) tasks.playerTaskData.emplace();
    tasks.playerTaskData->redouble = 3;
    game::PanelMgr::Instance().ShowPop<game::TaskIconMaskPanel>({int32_t(30), std::function<void()>()});
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
    DrawFrames(state);
}
BENCHMARK(BM_OverlayFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
