// Headless start: from the first scene to the home scene loaded. The loading
// bar paces the load at 0.01 a frame (about 100 frames); the launch itself and
// the frames after the bar is full are timed apart from those paced frames.
// Goals: start to home scene under 300 ms, resident memory after start under 150 MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/run/MainThread.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/storage/Settings.h"
#include "game/GameComponents.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/ActionQueue.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UILayers.h"
#include "game/startup/GameController.h"
#include "game/startup/GameServerApi.h"
#include "game/startup/GameService.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HttpService.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/SceneMgr.h"

namespace {

using Clock = std::chrono::steady_clock;

// Clears the process-wide state a start leaves behind, so that RunStart can be repeated in one
// process. The engine goes first and the loaded resources last, after the game's own statics. A
// new static that the launch fills needs its reset here too, or later iterations would time a
// warmer start than the first. The settings store is not in the list: it stays open across runs
// until main discards it.
void FreshProcessState() {
    engine::Engine::Reset();
    engine::Application::ResetForTests();
    game::PoolRegistry::ResetForTests();
    game::UILayers::ResetForTests();
    game::GameService::ResetForTests();
    game::GameServiceConfig::ResetForTests();
    game::HttpService::ResetForTests();
    game::GameServerApi::ResetForTests();
    game::ConfigRegistry::ResetForTests();
    game::GameController::ResetForTests();
    game::GameEventBus::ResetForTests();
    game::UIEventDispatcher::ResetForTests();
    game::ActionQueue::ResetForTests();
    game::IEnumeratorHelper::ResetForTests();
    game::LevelManager::ResetForTests();
    game::PlayerDataHub::ResetForTests();
    game::RemoteConfigCache::ResetForTests();
    game::standin::ResetForTests();
    engine::Resources::ResetForTests();
}

// The second number in statm is the resident set in pages: with pages of 4,096 bytes, 25,000 of
// them give 25,000 * 4 = 100,000 KB. An unreadable file leaves the zero and returns 0.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct StartTimes {
    double launchMs = 0;  // the first scene's launch sequence (GameLaunch)
    double pacedMs = 0;   // the frames while the bar rises
    double finishMs = 0;  // from the bar full to the home scene active
    // Counts the frames of both loops in RunStart, those after the bar is full included.
    int frames = 0;
    bool reachedHome = false;
};

// Neighbouring phases share one clock reading, so the three times add up to the whole run without
// a gap. A failed start is reported through reachedHome, which callers must check before they use
// the times.
StartTimes RunStart() {
    StartTimes t;
    const float dt = 1.0f / 60.0f;
    auto t0 = Clock::now();
    engine::SceneManager::LoadScene("Launch");
    auto t1 = Clock::now();
    t.launchMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    auto& loader = game::SceneMgr::Instance().LoadScene();
    // The limit of 1,000 frames is shared with the loop below: a bar full after 100 frames leaves
    // 900 for the home scene to become active. A bar that never fills uses them all up, so a
    // broken start ends instead of hanging.
    while (loader.displayProgress < 1.0f && t.frames < 1000) {
        engine::Engine::Get().Step(dt);
        ++t.frames;
    }
    auto t2 = Clock::now();
    t.pacedMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    while (engine::SceneManager::GetActiveScene()->name() != "HomeScene" && t.frames < 1000) {
        engine::Engine::Get().Step(dt);
        ++t.frames;
    }
    auto t3 = Clock::now();
    t.finishMs = std::chrono::duration<double, std::milli>(t3 - t2).count();
    t.reachedHome = engine::SceneManager::GetActiveScene()->name() == "HomeScene";
    return t;
}

std::filesystem::path g_dataDir;

// Runs once, while FreshProcessState runs before each start and repeats none of these steps.
void SetUpProcess() {
    engine::MainThread::BindToCurrentThread();
    engine::Log::SetConsoleMinimum(engine::LogType::Error);
    // The process id keeps two runs at the same time out of each other's settings.
    g_dataDir = std::filesystem::temp_directory_path() / ("bubble-bench-launch-" + std::to_string(getpid()));
    // The folder has to exist before the settings file is opened inside it.
    std::filesystem::create_directories(g_dataDir);
    engine::Application::SetPersistentDataPath(g_dataDir.string());
    engine::Settings::Open((g_dataDir / "settings.sqlite").string());
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    game::RegisterGameComponents();
}

}  // namespace

// Start to home, without the paced frames of the bar: launch + the frames after it is full.
// Argument 1: every frame drawn by the software device the headless app uses.
static void BM_HeadlessStartToHomeScene(benchmark::State& state) {
    std::unique_ptr<engine::SdlRenderDevice> device;
    if (state.range(0) == 1) {
        device = engine::SdlRenderDevice::CreateSoftware(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
        if (!device) {
            state.SkipWithError("no software render device");
            return;
        }
        // The render system gets a plain pointer; the unique_ptr above remains the owner, so the
        // device must outlast its use there.
        engine::RenderSystem::Get().SetDevice(device.get());
    }
    double paced = 0, all = 0;
    int frames = 0;
    for (auto _ : state) {
        // The reported time is set by hand below; the pause keeps the resets out of the CPU time,
        // which the library still measures itself.
        state.PauseTiming();
        FreshProcessState();
        state.ResumeTiming();
        StartTimes t = RunStart();
        if (!t.reachedHome) {
            state.SkipWithError("the home scene was not reached");
            return;
        }
        paced += t.pacedMs;
        all += t.launchMs + t.pacedMs + t.finishMs;
        frames = t.frames;
        // In seconds, without the paced part: a launch of 40 ms and a finish of 60 ms are reported
        // as 0.1.
        state.SetIterationTime((t.launchMs + t.finishMs) / 1000.0);
    }
    // Taken out of the render system before the unique_ptr frees the device on return.
    if (device) engine::RenderSystem::Get().SetDevice(nullptr);
    state.counters["paced_ms"] = benchmark::Counter(paced / static_cast<double>(state.iterations()));
    // Less paced_ms, this gives the mean of the reported time.
    state.counters["with_pacing_ms"] = benchmark::Counter(all / static_cast<double>(state.iterations()));
    // From the last iteration, not a mean.
    state.counters["frames"] = frames;
    state.counters["goal_ms"] = 300;
}
// Without UseManualTime the library would ignore SetIterationTime and report its own clock, paced
// frames included.
BENCHMARK(BM_HeadlessStartToHomeScene)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Resident memory once the home scene is loaded (the first start of this process).
static void BM_ResidentMemoryAfterStart(benchmark::State& state) {
    long kb = 0;
    for (auto _ : state) {
        FreshProcessState();
        StartTimes t = RunStart();
        if (!t.reachedHome) {
            state.SkipWithError("the home scene was not reached");
            return;
        }
        // Read while the home scene is still loaded; a reset before this line would measure
        // something else.
        kb = ResidentKilobytes();
    }
    state.counters["resident_MB"] = static_cast<double>(kb) / 1024.0;
    state.counters["goal_MB"] = 150;
}
BENCHMARK(BM_ResidentMemoryAfterStart)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    SetUpProcess();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The game and engine state goes while the settings store is still open, then the store, and
    // last the folder that holds its file.
    FreshProcessState();
    engine::Settings::DiscardForTests();
    std::error_code ec;
    // With an error code passed in, a folder that can't be deleted raises no exception and the
    // exit code stays 0.
    std::filesystem::remove_all(g_dataDir, ec);
    return 0;
}
