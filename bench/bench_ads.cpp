// The ad front and the main-thread dispatcher on one core. Goals:
//   IsCanShow, CanShowInterstital                                       under 1 us
//   a rewarded show from request to handler, report stand-ins included  under 50 us
//   10,000 actions from four threads, drained                           under 5 ms
//   a level frame with the banner, software renderer, 720 x 1280        within 0.3 ms of one without
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchLevels.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/run/MainThread.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "game/GameComponents.h"
#include "game/balls/PoolManager.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameScreenLayout.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelManager.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/MainThreadDispatcher.h"
#include "game/framework/SdkConfigAccess.h"
#include "game/framework/UILayers.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/startup/GameController.h"
#include "platform/ads/LocalAdService.h"

namespace {

using namespace game;
using platform::AdFormat;

// These ids go into the app config in Ads and are passed again to the Raise calls, so both sides
// must use the same constants for an event to match its ad unit.
constexpr const char* kRewarded = "rew0000000000001";
constexpr const char* kInterstitial = "int0000000000001";
constexpr const char* kBanner = "ban0000000000001";

// Resets the engine and both singletons before installing a new LocalAdService, and returns the
// service so that a benchmark can raise ad events by hand. Callers run AdMediationManager's Init
// themselves, once the config and the service are in place.
std::shared_ptr<platform::LocalAdService> Ads(platform::LocalAdScript script) {
    engine::Engine::Reset();
    engine::Log::SetConsoleMinimum(engine::LogType::Error);
    RegisterGameComponents();
    AdMediationManager::ResetForTests();
    MainThreadDispatcher::ResetForTests();
    AppConfigModel ids;
    ids.RewardId_Android = kRewarded;
    ids.InterstitalId_Android = kInterstitial;
    ids.Banner_Android = kBanner;
    ids.BidBannerId_Android = "slot-1";
    SdkConfigAccess::SetForTests(ids);
    auto service = std::make_shared<platform::LocalAdService>(std::move(script));
    platform::AdServices::Install(service);
    return service;
}

// Google Benchmark may call one benchmark function several times while it settles the iteration
// count, so each run clears the engine, the managers and the service for the next.
void Forget() {
    engine::Engine::Reset();
    AdMediationManager::ResetForTests();
    MainThreadDispatcher::ResetForTests();
    platform::AdServices::Reset();
}

void BM_IsCanShow(benchmark::State& state) {
    auto service = Ads({});
    AdMediationManager& f = AdMediationManager::Instance();
    f.Init();
    service->RaiseLoaded(AdFormat::Rewarded, kRewarded);
    service->RaiseLoaded(AdFormat::Interstitial, kInterstitial);
    for (auto _ : state) {
        // DoNotOptimize keeps the unused results alive; the time reported covers the pair, not one
        // check.
        benchmark::DoNotOptimize(f.IsCanShow());
        benchmark::DoNotOptimize(f.CanShowInterstital());
    }
    state.SetLabel("both checks");
    Forget();
}
BENCHMARK(BM_IsCanShow)->Unit(benchmark::kNanosecond);

// Request, display (the card drawn), reward, handler, hidden and the next load.
void BM_RewardedShowToHandler(benchmark::State& state) {
    auto service = Ads({});
    AdMediationManager& f = AdMediationManager::Instance();
    f.Init();
    int paid = 0;
    AdResultHandler handler = [&paid](AdResult r, const std::string&, const std::string&, const std::string&) {
        paid += r == AdResult::AD_SUCCESS;
    };
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed, so that the measured part starts at the request with an ad already loaded.
        service->RaiseLoaded(AdFormat::Rewarded, kRewarded);
        state.ResumeTiming();
        f.ShowVideo(handler, "revive");
        service->RaiseReward(kRewarded);
        service->EndShow(false);
        state.PauseTiming();
        engine::Engine::Get().Step(1.0f / 60);  // the card goes at the end of the frame
        state.ResumeTiming();
    }
    // One success is expected per iteration: 1,000 iterations must leave paid at 1,000, and a lost
    // or doubled reward turns the run into an error instead of a time.
    if (paid != static_cast<int>(state.iterations())) state.SkipWithError("a reward was lost");
    Forget();
}
BENCHMARK(BM_RewardedShowToHandler)->Unit(benchmark::kMicrosecond);

void BM_Drain10000FromFourThreads(benchmark::State& state) {
    Ads({});
    MainThreadDispatcher& d = MainThreadDispatcher::Instance();
    // A plain integer is enough: the producers only pass its address along, and the additions
    // happen when Drain runs the actions on this thread.
    long long sum = 0;
    for (auto _ : state) {
        std::vector<std::thread> producers;
        for (int t = 0; t < 4; ++t)
            producers.emplace_back([&sum] {
                // Each thread queues 2,500 actions adding 0 to 2,499, which is 3,123,750; the four
                // together add 12,495,000 per iteration. The action captures i by value, as the
                // loop has moved on by the time it runs.
                for (int i = 0; i < 2500; ++i) MainThreadDispatcher::Enqueue([&sum, i] { sum += i; });
            });
        // Joining first means all 10,000 actions are queued when Drain starts. It is also required
        // before the vector goes, because destroying a joinable std::thread terminates the
        // program.
        for (auto& p : producers) p.join();
        d.Drain();
    }
    benchmark::DoNotOptimize(sum);
    state.SetLabel("enqueue from four threads, join, drain");
    Forget();
}
// Real time decides the iteration count here, since the default, the CPU time of this thread,
// misses the producers' work.
BENCHMARK(BM_Drain10000FromFourThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drain alone, of 10,000 actions queued by four threads.
void BM_DrainOnly10000(benchmark::State& state) {
    Ads({});
    MainThreadDispatcher& d = MainThreadDispatcher::Instance();
    long long sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::thread> producers;
        for (int t = 0; t < 4; ++t)
            producers.emplace_back([&sum] {
                for (int i = 0; i < 2500; ++i) MainThreadDispatcher::Enqueue([&sum, i] { sum += i; });
            });
        for (auto& p : producers) p.join();
        // Thread start, queueing and joins stay off the clock, unlike in the benchmark above.
        state.ResumeTiming();
        d.Drain();
    }
    benchmark::DoNotOptimize(sum);
    Forget();
}
BENCHMARK(BM_DrainOnly10000)->Unit(benchmark::kMillisecond);

using bench::BuiltInLevel;

// Level 30 on a 720 x 1280 software screen; argument 1: the banner loaded and shown.
void BM_LevelFrame_Software720x1280(benchmark::State& state) {
    const bool banner = state.range(0) == 1;
    engine::InstallSdlGraphics();
    auto device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
    engine::RenderSystem::Get().SetDevice(device.get());
    platform::LocalAdScript script;
    // With argument 0 the script keeps its defaults. With 1 the bid and the load take 0.1 s each,
    // 0.2 s in all, which fits in the 0.5 s run before the level starts.
    if (banner) {
        script.banner.bid = "answer";
        script.banner.refreshes = {"load"};
        script.banner.bidSeconds = 0.1;
        script.banner.loadSeconds = 0.1;
    }
    auto service = Ads(script);
    engine::Screen::ResetForTests();
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    UILayers::ResetForTests();
    GameEventBus::ResetForTests();
    LevelManager::ResetForTests();
    PoolManager::ResetForTests();
    GameLayer::ResetForTests();
    GameController::ResetForTests();
    // The height is static and outlives a run, so it is cleared lest a run without a banner
    // inherit one.
    GameScreenLayout::bannerHeight = 0;
    engine::Random::SetMasterSeed(7);
    PoolManager::Instance().OnInit();
    LevelManager::Instance().services.loadLevel = [](int32_t n) { return BuiltInLevel(n); };
    AdMediationManager::Instance().Init();
    engine::GameObject* go = engine::Resources::Instantiate("Prefabs/Game/GameLayer");
    UILayers::GameFightLayer = go->transform();
    UILayers::GameFightCamera = go->transform()->Find("FightCamera")->gameObject()->GetComponent<engine::Camera>();
    engine::Engine::Get().RunSeconds(0.5f, 1.0f / 60);  // the banner loads
    GameEventBus::Instance().Send(GameEvents::RetryGame, 30);
    // These 150 untimed frames keep the start of the level out of the measurement.
    engine::Engine::Get().RunSeconds(2.5f, 1.0f / 60);
    // Without this check a banner that failed to show would be timed as if it were there, and the
    // comparison with argument 0 would mean nothing.
    if (banner && !service->bannerVisible()) state.SkipWithError("no banner shown");
    // Every timed frame draws: a still board would otherwise skip its drawing.
    engine::RenderSystem::Get().SetDrawEveryFrame(true);
    for (auto _ : state) engine::Engine::Get().Step(1.0f / 60);
    engine::RenderSystem::Get().SetDrawEveryFrame(false);
    state.counters["draws"] = engine::RenderSystem::Get().lastFrame().drawCalls;
    state.counters["bannerPx"] = GameScreenLayout::bannerHeight;
    Forget();
    // The render system was given a plain pointer to a device this function owns, so it is cleared
    // before the device is destroyed on return.
    engine::RenderSystem::Get().SetDevice(nullptr);
}
// On a shared machine compare the minima: --benchmark_repetitions=10.
BENCHMARK(BM_LevelFrame_Software720x1280)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace

// The thread is bound first, because the benchmarks run and drain on it while other threads
// enqueue. An unrecognised flag ends the program with 1 before a benchmark runs.
int main(int argc, char** argv) {
    engine::MainThread::BindToCurrentThread();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
