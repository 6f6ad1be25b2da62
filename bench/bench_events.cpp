// The live events, on one core. Goals: FormatRemainingTime and FormatCountdown
// under 200 ns; IsOpenForSignUp under 1 us; reading a 50-entry group reply
// under 300 us; LoadActivityConfig with its save under 1 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/BenchMain.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"
#include "engine/storage/Settings.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/events/PearlRushManager.h"
#include "game/framework/JsonNode.h"
#include "game/framework/TimeFormatUtil.h"

namespace {

using game::TimeFormatUtil;

// Times the event code against one process-wide set-up: main prepares the thread, settings,
// configs and player progress, runs the benchmarks, then takes it all down. The benchmarks do not
// reset anything between them, so manager state carries over from one to the next. Inputs are
// built from the current time before each loop, and the goal counters are only printed beside the
// results, not enforced. The folder named here is filled in by SetUpProcess and deleted by main.
std::filesystem::path g_dataDir;

int64_t Now() { return engine::Clock::UtcNowSeconds(); }

// The window runs from an hour ago to a day ahead, so the event stays open for the whole run: with
// now at 1,000,000 it is 996,400 to 1,086,400.
std::string PearlRushJson(int64_t id) {
    const int64_t now = Now();
    return R"({"activityId":)" + std::to_string(id) + R"(,"activityName":"pearl","startTime":)" +
           std::to_string(now - 3600) + R"(,"endTime":)" + std::to_string(now + 86400) +
           R"(,"forbiddenTime":0,"openLevel":"10-99999","hotUpdateAssetVersion":"3","groupingConfig":"g",)"
           R"("awards":["88888,500;10001,1","88888,300","88888,200","88888,100","88888,50"]})";
}

// A group reply of 50 players, as the server sends it.
std::string GroupReplyJson() {
    // Entries run from rank 1 (user-1000, progress 500) to rank 50 (user-1049, progress 500 - 49 *
    // 7 = 157), so progress falls as rank rises. The comma goes before every entry but the first.
    std::string rank;
    for (int i = 0; i < 50; ++i)
        rank += std::string(i ? "," : "") + R"({"index":)" + std::to_string(i) + R"(,"userId":"user-)" +
                std::to_string(1000 + i) + R"(","nickName":"Player )" + std::to_string(i) +
                R"(","headId":"3","photoFrameId":"1","passVip":0,"rank":)" + std::to_string(i + 1) + R"(,"progress":)" +
                std::to_string(500 - i * 7) + R"(,"maxProgress":0})";
    return R"({"groupId":7001,"rankList":[)" + rank + R"(],"stage":1,"complete":false,"userIds":""})";
}

void SetUpProcess() {
    engine::MainThread::BindToCurrentThread();
    // Keeps log printing below errors out of the timings.
    engine::Log::SetConsoleMinimum(engine::LogType::Error);
    g_dataDir = std::filesystem::temp_directory_path() / ("bubble-bench-events-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_dataDir);
    // Set before the configs and player data load, so saves go to the temporary folder.
    engine::Application::SetPersistentDataPath(g_dataDir.string());
    engine::Settings::Open((g_dataDir / "settings.sqlite").string());
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    game::ConfigRegistry::LoadAllConfigs();
    game::PlayerDataHub::LoadPassedLevels();
    // Puts the player inside the "10-99999" openLevel range of PearlRushJson.
    game::PlayerDataHub::MarkLevelsPassedUpTo(50);
}

void BM_FormatRemainingTime(benchmark::State& state) {
    int64_t d = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TimeFormatUtil::FormatRemainingTime(d));
        // Goes 0, 7919, 15838 and so on to 197975, then wraps to 5894. 7919 shares no factor with
        // 200000, so every value below it comes up before one repeats.
        d = (d + 7919) % 200000;  // every branch in turn
    }
    state.counters["goal_ns"] = 200;
}
BENCHMARK(BM_FormatRemainingTime)->Unit(benchmark::kNanosecond);

void BM_FormatCountdownFromNow(benchmark::State& state) {
    // 5000 seconds is 1 h 23 min 20 s, far longer than the loop runs, so the countdown does not
    // reach its end during the timing.
    const int64_t end = Now() + 5000;
    for (auto _ : state) benchmark::DoNotOptimize(TimeFormatUtil::FormatCountdown(end));
    state.counters["goal_ns"] = 200;
}
BENCHMARK(BM_FormatCountdownFromNow)->Unit(benchmark::kNanosecond);

void BM_IsOpenForSignUp(benchmark::State& state) {
    // Parsed once, so the loop times the check alone.
    auto config = game::SaveDataSerializer::FromJson<game::PearlRushConfig>(PearlRushJson(1));
    for (auto _ : state) benchmark::DoNotOptimize(config->IsOpenForSignUp());
    state.counters["goal_us"] = 1;
}
BENCHMARK(BM_IsOpenForSignUp)->Unit(benchmark::kNanosecond);

void BM_ReadGroupReply50(benchmark::State& state) {
    const std::string text = GroupReplyJson();
    for (auto _ : state) {
        // Parsing is inside the loop on purpose: the goal covers the way from reply text to
        // finished list.
        const game::JsonNode data = game::JsonNode::Parse(text);
        benchmark::DoNotOptimize(game::PearlRushManager::ReadGroupList(data));
    }
    state.counters["goal_us"] = 300;
}
BENCHMARK(BM_ReadGroupReply50)->Unit(benchmark::kMicrosecond);

// The same run again and again: parsed, merged and saved each time.
void BM_LoadActivityConfig(benchmark::State& state) {
    // The text is turned into a node once, outside the timing. From the second pass on, the
    // manager already holds activity 9, so the average is that of a repeated load.
    const game::JsonNode member = game::JsonNode::Parse(PearlRushJson(9));
    game::PearlRushManager& pearl = game::PearlRushManager::Instance();
    for (auto _ : state) pearl.LoadActivityConfig(member);
    state.counters["goal_us"] = 1000;
    // 1 shows that the config was accepted; 0 would mean the loop had timed a load that did not
    // take effect.
    state.counters["taken"] = pearl.Config().activityId == 9 ? 1 : 0;
}
BENCHMARK(BM_LoadActivityConfig)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    SetUpProcess();
    const int code = bench::RunBenchmarks(argc, argv);
    // Managers and engine are reset while Settings are still open; the folder goes last.
    game::PearlRushManager::ResetForTests();
    game::PlayerDataHub::ResetForTests();
    engine::Engine::Reset();
    engine::Settings::DiscardForTests();
    std::error_code ec;
    // With an error code remove_all does not throw, and the code is ignored, so a leftover folder
    // does not change the exit status.
    std::filesystem::remove_all(g_dataDir, ec);
    return code;
}
