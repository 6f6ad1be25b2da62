// Business reports: a record queued onto 19 (the 20th starts a batch), store
// write included (goal: under 0.5 ms); one queued onto a full list of 500
// (goal: under 3 ms); an event through both trackers (goal: under 10 us).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/Settings.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/TallomereEventTrack.h"
#include "game/framework/JsonWriter.h"
#include "game/startup/GameService.h"
#include "platform/Services.h"

namespace fs = std::filesystem;

namespace {

// Takes every post and never answers, as a server that is slow to reply.
class SilentChannel : public game::BizReportChannel {
public:
    std::string AppName() override { return "BubbleShooter"; }
    void Post(game::BizReportRoute, std::string body, Done, Done) override { benchmark::DoNotOptimize(body.size()); }
};

struct Store {
    explicit Store(const char* name) {
        dir = fs::temp_directory_path() / ("bubble-bench-biz-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Settings::Open((dir / "settings.sqlite").string());
        game::GameService::SetDebugConfig(true, false);  // debug lines off, as in a release
    }
    ~Store() {
        game::TallomereEventTrack::ResetForTests();
        engine::Engine::Reset();
        engine::Settings::DiscardForTests();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// A stored list of n records of the size the game writes (about 600 bytes each).
std::string StoredList(int n) {
    game::TrackAdEventRecord r;
    r.action = "VideoAD";
    r.channel = "revive";
    r.FillCommonInfo(game::TallomereEventTrack::BuildConfig());
    const std::string text = r.ToJson();
    game::JsonWriter w;
    w.BeginArray("list");
    for (int i = 0; i < n; ++i) w.String(text);
    w.EndArray();
    return w.Take();
}

void QueueOnto(benchmark::State& state, const char* name, int stored) {
    Store store(name);
    game::TallomereEventTrack::SetChannel(std::make_shared<SilentChannel>());
    const std::string list = StoredList(stored);
    for (auto _ : state) {
        state.PauseTiming();
        game::TallomereEventTrack::ResetForTests();
        engine::Engine::Reset();
        engine::Settings::SetString(game::TallomereEventTrack::SaveKey, list);
        auto& reporter = game::TallomereEventTrack::Instance();
        state.ResumeTiming();
        reporter.ReportAD(0, "revive");
    }
    game::TallomereEventTrack::SetChannel(nullptr);
}

void BM_QueueOnto19(benchmark::State& state) { QueueOnto(state, "19", 19); }
BENCHMARK(BM_QueueOnto19)->Unit(benchmark::kMicrosecond);

void BM_QueueOntoFull500(benchmark::State& state) { QueueOnto(state, "500", 500); }
BENCHMARK(BM_QueueOntoFull500)->Unit(benchmark::kMicrosecond);

void BM_LogEventThroughBothTrackers(benchmark::State& state) {
    Store store("trackers");
    platform::Services::ResetForTests();
    auto& sender = game::EventLogSender::Instance();
    sender.Init("group_1");
    platform::Services::LocalSocial()->CompleteInit(true);
    for (auto _ : state) sender.LogEvent("levelStart", "17", {});
    game::EventLogSender::ResetForTests();
    platform::Services::ResetForTests();
}
BENCHMARK(BM_LogEventThroughBothTrackers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
