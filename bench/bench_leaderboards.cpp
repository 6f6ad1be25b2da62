// The leaderboards on one core, lists of 1,000. Goals: opening the popup on a
// stored list under 15 ms, making only the visible rows; a scroll step that
// refills one row under 50 us without allocation beyond its texts;
// RefreshMyRankVisibility under 2 us; a frame of the page at 720 x 1280 in the
// software renderer under 6 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/AllocCounter.h"
#include "bench/BenchMain.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/render/RenderSystem.h"
#include "engine/run/MainThread.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameComponents.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/RankUIPanel.h"
#include "game/framework/ResMgr.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/ui/views/RecyclingListView.h"

namespace {

using game::PlayerDataHub;
using game::RankEntry;

// Lists of 1,000 other players, stored just now (not due for download).
void StoreLists() {
    // Has to come first: the next line dereferences m_AllRankData.
    PlayerDataHub::InitRankData();
    auto& data = *PlayerDataHub::m_AllRankData;
    data.WorldRankPackModels.clear();
    for (int i = 0; i < 1000; ++i) {
        RankEntry e;
        e.RankNum = i + 1;
        e.mid = "player-id-" + std::to_string(100000 + i);
        e.nikeName = "Player number " + std::to_string(i);
        e.headId = i % 16;
        // Stars and levels fall as the rank number rises, so the list is in order as built: rank 1
        // has 15,000 stars at level 5,000, rank 1,000 has 12,003 at level 4,001.
        e.starAmount = 3 * (5000 - i);
        e.maxLevel = 5000 - i;
        // Every seventh player from the first, 143 of the 1,000, has a badge, so scrolling meets
        // rows of both sorts.
        e.badge = i % 7 == 0 ? 2 : 0;
        data.WorldRankPackModels.push_back(e);
    }
    // A copy, so both boards hold the same 1,000 players.
    data.LocalityRankPackModels = data.WorldRankPackModels;
    data.succeedPullWorldRankTime = data.succeedPullLocalityRankTime = game::TimeFormatUtil::GetUnixSeconds();
}

// Runs once for all the benchmarks. They end with Engine::Reset and never store the lists again,
// so what is loaded here has to outlive that reset.
void SetUpProcess() {
    engine::MainThread::BindToCurrentThread();
    engine::Log::SetConsoleMinimum(engine::LogType::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("bubble-bench-rank-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Settings::Open((dir / "settings.sqlite").string());
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    game::RegisterGameComponents();
    engine::Localization::LoadTables("Texts");
    engine::Localization::SetCurrentLanguage("English");
    game::ConfigRegistry::LoadAllConfigs();
    StoreLists();
}

// Nothing is returned for the caller to free: the canvas stays until Engine::Reset.
engine::Transform* MakeCanvas() {
    engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    return go->transform();
}

// Makes a new instance on each call and stretches it over its parent: anchors at opposite corners
// with both offsets zero. The offsets are measured from the anchors, so the anchors are set first.
engine::GameObject* Load(const char* path, engine::Transform* canvas) {
    engine::GameObject* go = game::ResMgr::Instance().Load<engine::GameObject>(path);
    go->transform()->SetParent(canvas, false);
    auto* rt = go->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return go;
}

// Loading the popup's asset and its first frame: binding, the list copy and the visible rows.
void BM_OpenPopupOnAStoredList(benchmark::State& state) {
    engine::Transform* canvas = MakeCanvas();
    Load("Prefabs/Panel/RankUIPanel", canvas);  // the asset read and cached once, as a second opening finds it
    engine::Engine::Get().RunFrames(2, 1.0f / 60);
    int rows = 0;
    for (auto _ : state) {
        engine::GameObject* go = Load("Prefabs/Panel/RankUIPanel", canvas);
        engine::Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        auto* panel = go->GetComponent<game::RankUIPanel>();
        // Read before the popup is destroyed. A count far below 1,000 shows that rows are made for
        // the visible part only.
        rows = panel->m_Content->childCount();
        engine::Destroy(go);
        // The destroyed popup gets its frame off the clock, so the next timed opening does not pay
        // for the last one's removal.
        engine::Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["rows_made"] = rows;
    state.counters["goal_ms"] = 15;
    engine::Engine::Reset();
}
BENCHMARK(BM_OpenPopupOnAStoredList)->Unit(benchmark::kMillisecond);

// Holds a popup past its first two frames, so binding and the first rows are not timed. The engine
// owns the panel, and the destructor resets the whole engine: pointers taken from the panel are
// good only while this object lives, and two of these must not overlap.
struct OpenPopup {
    game::RankUIPanel* panel = nullptr;
    OpenPopup() {
        engine::GameObject* go = Load("Prefabs/Panel/RankUIPanel", MakeCanvas());
        engine::Engine::Get().RunFrames(2, 1.0f / 60);
        panel = go->GetComponent<game::RankUIPanel>();
    }
    ~OpenPopup() { engine::Engine::Reset(); }
};

// One row further down and back each step, far inside the list: one row refilled per step.
void BM_ScrollStepRefillsOneRow(benchmark::State& state) {
    OpenPopup open;
    game::RecyclingListView* view = open.panel->m_ListView.get();
    int row = 300;
    // Row 300 of 1,000 has plenty of rows on both sides, so the moves below are not cut short at
    // an end of the list.
    view->MovePanelToItemIndex(row, 0);
    for (int i = 0; i < 40; ++i) view->MovePanelToItemIndex(row + (i % 2), 0);  // warm every text
    // Both baselines are taken after the warm-up, so its fills and allocations are not counted.
    const int fills = view->fillCount;
    const long long allocs = bench::g_allocs.load();
    int steps = 0;
    for (auto _ : state) {
        // Goes to 301 on even steps and to 300 on odd ones, the two rows the warm-up used.
        view->MovePanelToItemIndex(row + 1 + (steps % 2 ? -1 : 0), 0);
        ++steps;
    }
    // The lower bound of 1 guards the division in case no step ran.
    state.counters["fills/step"] =
        benchmark::Counter(static_cast<double>(view->fillCount - fills) / std::max(steps, 1));
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(bench::g_allocs.load() - allocs) / std::max(steps, 1));
    state.counters["goal_us"] = 50;
}
BENCHMARK(BM_ScrollStepRefillsOneRow)->Unit(benchmark::kMicrosecond);

void BM_RefreshMyRankVisibility(benchmark::State& state) {
    OpenPopup open;
    const long long allocs = bench::g_allocs.load();
    for (auto _ : state) open.panel->RefreshMyRankVisibility();
    // The total over the whole loop, not a share per call as in the scroll benchmark: one
    // allocation per call would show up as the iteration count.
    state.counters["allocs"] = static_cast<double>(bench::g_allocs.load() - allocs);
    state.counters["goal_us"] = 2;
}
BENCHMARK(BM_RefreshMyRankVisibility)->Unit(benchmark::kMicrosecond);

// The ranking page in the software renderer, scrolling a little every frame so each frame is drawn.
void BM_PageFrameSoftware(benchmark::State& state) {
    engine::InstallSdlGraphics();
    auto device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
    // Only a plain pointer is handed over, so the local owner must live until the device is taken
    // out again at the end.
    engine::RenderSystem::Get().SetDevice(device.get());
    engine::GameObject* go = Load("Prefabs/Panel/MainRankUIPanel", MakeCanvas());
    engine::Engine::Get().RunFrames(2, 1.0f / 60);
    auto* page = go->GetComponent<game::MainRankUIPanel>();
    // The page is given the stored list directly and gets three frames to fill its rows before
    // timing starts.
    page->ShowRankList(game::RankType::World, PlayerDataHub::GetRankList(game::RankType::World));
    engine::Engine::Get().RunFrames(3, 1.0f / 60);
    auto* content = page->m_Content->AsRect();
    int n = 0;
    for (auto _ : state) {
        // Moves one unit a frame from 2,000 to 2,399, then jumps back to 2,000. The position
        // differs from the last frame's each time, and it stays well inside the long list.
        content->SetAnchoredPosition({0, 2000.0f + static_cast<float>(n++ % 400)});
        engine::Engine::Get().Step(1.0f / 60);
    }
    // The last frame's count, read before the reset below.
    state.counters["draws"] = engine::RenderSystem::Get().lastFrame().drawCalls;
    state.counters["goal_ms"] = 6;
    // The page goes first, then the render system lets go of the device, and only then does the
    // return free it.
    engine::Engine::Reset();
    engine::RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_PageFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

// The setup comes before any benchmark, since they read the stored lists and the loaded configs
// without checking for them.
int main(int argc, char** argv) {
    SetUpProcess();
    return bench::RunBenchmarks(argc, argv);
}
