// The maker's event tracking and the outside-service start-up (goals on one core):
// - an impression through the hub onto a queue of 100 records, stored: under 1 ms;
// - one submit over 200 queued records (50 requests started, the queue stored): under 2 ms;
// - the start-up sequence with a stored "yes" up to the ad start: under 5 ms.
// No backend: the impression case has no domain (records stay queued); the
// submit case posts to a closed loopback port.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/net/WebClient.h"
#include "engine/run/MainThread.h"
#include "engine/storage/Settings.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/AttributionDataHandler.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/VarnosilHoseAPIBaseHelper.h"
#include "game/analytics/VarnosilHoseConfig.h"
#include "game/analytics/VarnosilHoseNetworkManager.h"
#include "game/analytics/VarnosilHoseTrack.h"
#include "game/framework/MainThreadDispatcher.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/startup/GameService.h"
#include "game/startup/HttpService.h"
#include "game/startup/ThridManager.h"
#include "platform/Services.h"
#include "platform/ads/AdService.h"
#include "platform/start/NativeMessages.h"
#include "platform/start/OutsideServices.h"

namespace fs = std::filesystem;

namespace {

// Times three paths of the tracking and start-up code, each from the same stored state on every
// pass. A Store gives each benchmark its own settings database in a temporary folder and must
// exist before anything reads or writes Settings. Inside the loops the shared singletons are reset
// and the stored queue is written again while the timer is paused, so only the call under test is
// counted. Counters are read before the final reset, because they come from the instances that it
// drops.
struct Store {
    fs::path dir = fs::temp_directory_path() / ("bubble-bench-track-" + std::to_string(getpid()));
    Store() {
        // A folder left by an earlier process with the same id is cleared first; remove_all does
        // not fail on a missing one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Settings::Open((dir / "settings.sqlite").string());
        engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    }
    ~Store() {
        // Settings let go of the database before its folder is deleted.
        engine::Settings::DiscardForTests();
        fs::remove_all(dir);
    }
};

// Run before StoreQueue in both tracking loops, so the tracker is set up anew over the stored
// records. The benchmarks also end with it, so the next one in this process does not meet their
// instances.
void ForgetTracker() {
    game::VarnosilHoseNetworkManager::ResetForTests();
    game::VarnosilHoseTrack::ResetForTests();
    game::VarnosilHoseAPIBaseHelper::ResetForTests();
    game::AnalyticsHub::ResetForTests();
    engine::Engine::Reset();
}

// n ad records stored as an earlier run left them.
void StoreQueue(int n) {
    std::vector<game::VarnosilHoseIncomeRecordModel> list(static_cast<size_t>(n));
    for (auto& r : list) {
        r.event_name = "video_imp";
        r.placement_key = "NetworkA";
        r.ecpm = 0.0125;
        r.app_name = "bubble";
        r.time = r.init_time = "2026-01-01T00:00:00.000Z";
    }
    // Written under the tracker's own key, replacing the last pass's list: each pass starts from n
    // records instead of a growing queue.
    engine::Settings::SetString(game::VarnosilHoseTrack::ad_event_local_key, game::JsonHelper::listToJson(list));
    engine::Settings::SetString(game::VarnosilTrackInitTime::kInitTimeKey, "2026-01-01T00:00:00.000Z");
}

void BM_ImpressionThroughTheHubOnto100(benchmark::State& state) {
    Store store;
    const auto info = game::AdImpressionInfo::Builder().SetAdId("NetworkA").SetPlacement("p").SetEcpm(0.0125).Build();
    for (auto _ : state) {
        state.PauseTiming();
        ForgetTracker();
        StoreQueue(100);
        game::AnalyticsHub::InitEventTracking();
        state.ResumeTiming();
        game::AnalyticsHub::ReportVideoImpression(info, "default");
    }
    // Taken from the last pass: the 100 stored records and the one just reported make 101 as long
    // as none has left the queue.
    state.counters["queued"] = static_cast<double>(game::VarnosilHoseTrack::Instance().QueuedCount());
    ForgetTracker();
}
BENCHMARK(BM_ImpressionThroughTheHubOnto100)->Unit(benchmark::kMicrosecond);

void BM_SubmitOver200(benchmark::State& state) {
    Store store;
    // The variable belongs to the whole process, so it is set before Config and removed at the
    // end; otherwise it would reach whatever runs next.
    setenv(game::VarnosilHoseConfig::kDomainEnv, "http://127.0.0.1:9", 1);  // nothing listens there
    for (auto _ : state) {
        state.PauseTiming();
        // The last pass's requests are aborted and their completions drained here, before the
        // tracker is reset, so none of them lands in the new pass.
        engine::WebClient::AbortAll();
        while (engine::WebClient::InFlightCount() > 0) engine::MainThread::Drain();
        ForgetTracker();
        engine::MainThread::Clear();
        StoreQueue(200);
        game::VarnosilHoseTrack::Instance().Config(game::VarnosilHoseConfigModel());
        state.ResumeTiming();
        game::VarnosilHoseTrack::Instance().SubmitAllIncomeEvents();
    }
    // Has to come before AbortAll, which ends the requests being counted.
    state.counters["in_flight"] = static_cast<double>(game::VarnosilHoseTrack::Instance().InFlightCount());
    engine::WebClient::AbortAll();
    engine::WebClient::Shutdown();
    engine::MainThread::Clear();
    ForgetTracker();
    unsetenv(game::VarnosilHoseConfig::kDomainEnv);
}
BENCHMARK(BM_SubmitOver200)->Unit(benchmark::kMicrosecond);

// The wider reset for the start-up case. It includes ForgetTracker, and so the engine, and clears
// the main-thread queue last to drop anything posted by the steps above it.
void ForgetStartUp() {
    game::ThridManager::ResetForTests();
    game::AdMediationManager::ResetForTests();
    game::MainThreadDispatcher::ResetForTests();
    game::AttributionDataHandler::ResetForTests();
    game::EventLogSender::ResetForTests();
    platform::AdServices::Reset();
    platform::NativeMessages::ResetForTests();
    platform::OutsideServices::ResetForTests();
    platform::Services::ResetForTests();
    ForgetTracker();
    engine::MainThread::Clear();
}

void BM_StartUpSequenceWithConsent(benchmark::State& state) {
    Store store;
    engine::Settings::SetString(game::ThridManager::kConsentKey, "true");
    for (auto _ : state) {
        state.PauseTiming();
        ForgetStartUp();
        state.ResumeTiming();
        // Fetched anew in each pass, since ForgetStartUp has reset the manager since the last one.
        auto& m = game::ThridManager::Instance();
        m.OnInit();
        // The first frame: the stored answer's message, the outside starts and the ad start.
        engine::Engine::Get().RunFrames(1, 0.016f);
        // Without this check a sequence that stopped early would be reported as a fast one.
        if (!m.AdsStarted()) state.SkipWithError("ads did not start in the first frame");
    }
    ForgetStartUp();
}
BENCHMARK(BM_StartUpSequenceWithConsent)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
