// The pearl-rush screens on one core, a group of 50. Goals: opening the ranking
// dialog under 10 ms with at most 8 rows made; a scroll step that moves one row
// under 30 us, allocating nothing beyond its texts; the entry button's second
// tick under 20 us; a frame of the dialog at 720 x 1280 in the software
// renderer under 8 ms.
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
#include "game/GameComponents.h"
#include "game/data/ConfigRegistry.h"
#include "game/events/PearlRushButton.h"
#include "game/events/PearlRushHomeEntry.h"
#include "game/events/PearlRushManager.h"
#include "game/events/PearlRushPanel.h"
#include "game/events/ShippedPackage.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/UILayers.h"
#include "game/framework/UserPrefsData.h"

namespace {

// Times the ranking dialog, its list of reused rows and the home button against an event written
// straight into the manager singleton. SetUpProcess runs once from main and prepares what the
// benchmarks share: paths, settings, components, texts and configs. Each benchmark then calls
// MakeScene, which builds the canvas and the layer for dialogs and ends by calling SetUpRun for
// the event data. Engine::Reset closes each benchmark, so its objects do not weigh on the next
// one.
game::PearlRushManager& Pearl() { return game::PearlRushManager::Instance(); }

void SetUpProcess() {
    engine::MainThread::BindToCurrentThread();
    engine::Log::SetConsoleMinimum(engine::LogType::Error);
    const auto dir = std::filesystem::temp_directory_path() / ("bubble-bench-pearl-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Settings::Open((dir / "settings.sqlite").string());
    // The roots are set before the text tables and configs are loaded, since those come from the
    // asset folders.
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    game::RegisterGameComponents();
    engine::Localization::LoadTables("Texts");
    engine::Localization::SetCurrentLanguage("English");
    game::ConfigRegistry::LoadAllConfigs();
    // The same id as entry 30 in SetUpRun, which is how the list comes to contain the player.
    game::UserPrefsData::Instance().SetUserId("u-1");
}

// A running pearl rush, the player signed up at rank 30 of 50 (no server: requests fail quietly).
void SetUpRun() {
    const int64_t now = game::TimeFormatUtil::GetServerNowSeconds();
    game::PearlRushConfig c;
    c.activityId = 9;
    c.startTime = now - 3600;
    // 90061 seconds are one day, one hour, one minute and one second, so no unit of the remaining
    // time starts at zero.
    c.endTime = now + 90061;
    c.openLevel = "0-100000";
    // Ranks 1 to 30 get an award text and 31 to 50 an empty one, so the list has both kinds of row
    // and the player holds the last rank with an award.
    for (int i = 0; i < 50; ++i) c.awards.push_back(i < 30 ? "88888,100;10001,1" : "");
    Pearl().MergeActivityConfig(c);
    Pearl().State().groupId = 7001;
    Pearl().State().level = "L1";
    game::RaceGroupList g;
    for (int i = 1; i <= 50; ++i) {
        game::RaceRankEntry e;
        e.userId = i == 30 ? "u-1" : "player-id-" + std::to_string(100000 + i);
        e.nickName = "Player number " + std::to_string(i);
        e.headId = std::to_string(i % 16);
        // Progress falls with rank, 4990 for the first, 4700 for the player and 4500 for the last,
        // so the list is already in order.
        e.progress = 5000 - i * 10;
        g.rankList.push_back(e);
    }
    Pearl().newSailingData = g;
}

// Builds Canvas, GameUI and PopPnl, each inside the one before, and returns the canvas, not the
// dialog layer.
engine::Transform* MakeScene() {
    engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    engine::GameObject* ui = engine::GameObject::CreateUI("GameUI");
    ui->transform()->SetParent(go->transform(), false);
    ui->rectTransform()->SetAnchors({0, 0}, {1, 1});
    ui->rectTransform()->SetSizeDelta({0, 0});
    engine::GameObject* pop = engine::GameObject::CreateUI("PopPnl");
    pop->transform()->SetParent(ui->transform(), false);
    pop->rectTransform()->SetAnchors({0, 0}, {1, 1});
    pop->rectTransform()->SetSizeDelta({0, 0});
    ui->AddComponent<game::PanelMgr>();
    // A static that points into this scene. Engine::Reset ends the scene, so each new one has to
    // set it again before a dialog is opened.
    game::UILayers::s_popPanel = pop->transform();
    game::ShippedPackage::EnsureOpened(game::PearlRushManager::kPackageName);
    engine::Engine::Get().RunFrames(3, 1.0f / 60);
    // Comes last, so the event data is written after the package has been opened and the scene has
    // had its first frames.
    SetUpRun();
    return go->transform();
}

void BM_OpenRankingDialog(benchmark::State& state) {
    MakeScene();
    int rows = 0;
    for (auto _ : state) {
        game::PearlRushPanel* p = game::PearlRushPanel::Open();
        // Counted with the opening, since the goal covers the dialog's first frame and not just
        // its creation.
        engine::Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        // The rows really made, far fewer than the 50 entries if the list reuses them; 0 if the
        // dialog has no list.
        rows = static_cast<int>(p->m_Loopscroll ? p->m_Loopscroll->m_itemList.size() : 0);
        engine::Destroy(p->gameObject());
        // Destroy takes effect as a frame runs, so this untimed step clears the old dialog before
        // the next is opened.
        engine::Engine::Get().Step(1.0f / 60);
        // Puts the event back as it was, so that whatever opening or closing changed does not
        // carry over into the next pass.
        SetUpRun();
        state.ResumeTiming();
    }
    state.counters["rows_made"] = rows;
    state.counters["goal_ms"] = 10;
    engine::Engine::Reset();
}
BENCHMARK(BM_OpenRankingDialog)->Unit(benchmark::kMillisecond);

// One row down and back each step: each step moves and refills one row.
void BM_ScrollStepMovesOneRow(benchmark::State& state) {
    MakeScene();
    game::PearlRushPanel* p = game::PearlRushPanel::Open();
    engine::Engine::Get().RunFrames(3, 1.0f / 60);
    auto* list = p->m_Loopscroll.get();
    auto* content = list->m_contentRect.get();
    const float pitch = list->m_itemHeight;
    for (int i = 0; i < 40; ++i) {  // warm every text
        // The half row keeps the view's edge in the middle of a row. Going from 20.5 to 21.5 rows
        // and back therefore crosses one row boundary each time, with no doubt from rounding.
        content->SetAnchoredPosition({0, pitch * (20.5f + static_cast<float>(i % 2))});
        list->OnScroll({});
    }
    // Read after the warm-up, which visited the same two positions, so first-time allocations for
    // those rows are not charged to the steps.
    const long long allocs = bench::g_allocs.load();
    int steps = 0;
    for (auto _ : state) {
        content->SetAnchoredPosition({0, pitch * (20.5f + static_cast<float>(steps++ % 2))});
        list->OnScroll({});
    }
    // The lower bound of 1 keeps the division valid if no step was run.
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(bench::g_allocs.load() - allocs) / std::max(steps, 1));
    state.counters["goal_us"] = 30;
    engine::Engine::Reset();
}
BENCHMARK(BM_ScrollStepMovesOneRow)->Unit(benchmark::kMicrosecond);

void BM_ButtonSecondTick(benchmark::State& state) {
    engine::Transform* scene = MakeScene();
    // Raised by hand before the button is requested, since no hot update runs in this benchmark.
    Pearl().HotUpdateIsReady = true;
    game::PearlRushButton* b = game::PearlRushHomeEntry::RefreshModuleButton(scene);
    engine::Engine::Get().RunFrames(2, 1.0f / 60);
    for (auto _ : state) b->RefreshTime();
    state.counters["goal_us"] = 20;
    engine::Engine::Reset();
}
BENCHMARK(BM_ButtonSecondTick)->Unit(benchmark::kMicrosecond);

void BM_DialogFrameSoftware(benchmark::State& state) {
    engine::InstallSdlGraphics();
    auto device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
    engine::RenderSystem::Get().SetDevice(device.get());
    MakeScene();
    game::PearlRushPanel* p = game::PearlRushPanel::Open();
    engine::Engine::Get().RunFrames(30, 1.0f / 60);
    auto* content = p->m_Loopscroll->m_contentRect.get();
    int n = 0;
    for (auto _ : state) {
        // Slides the content by one unit a frame from 1000 to 1399, then jumps back to 1000, so
        // the frames show a moving list and not a still one.
        content->SetAnchoredPosition({0, 1000.0f + static_cast<float>(n++ % 400)});
        p->m_Loopscroll->OnScroll({});
        engine::Engine::Get().Step(1.0f / 60);
    }
    state.counters["draws"] = engine::RenderSystem::Get().lastFrame().drawCalls;
    state.counters["goal_ms"] = 8;
    engine::Engine::Reset();
    // The render system holds only a bare pointer, so it lets go of the device before the local
    // unique_ptr deletes it on return.
    engine::RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_DialogFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SetUpProcess();
    return bench::RunBenchmarks(argc, argv);
}
