// Attribution and ad revenue: ParseConversionData of a 4 KB conversion text
// (goal: under 50 us); one paid ad's value report and its milestone step,
// store write included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/BenchMain.h"
#include "engine/storage/Settings.h"
#include "game/analytics/AdMilestoneReporter.h"
#include "game/analytics/AdValueReporter.h"
#include "game/analytics/AttributionDataHandler.h"
#include "game/analytics/VarnosilHoseTrack.h"
#include "game/framework/UserPrefsData.h"
#include "platform/Services.h"

namespace fs = std::filesystem;

namespace {

// A conversion text of about 4 KB: the seven keys and padding members as a real service sends.
std::string ConversionText() {
    std::string t =
        R"({"af_status":"Non-organic","af_channel":"ch_1","af_siteid":"site-42","campaign_id":"1234567890",)"
        R"("campaign":"spring_sale_2026","media_source":"network_int","is_first_launch":true)";
    for (int i = 0; t.size() < 4000; ++i)
        t += ",\"af_sub" + std::to_string(i) + "\":\"value-" + std::to_string(i) + "-abcdefghijklmnopqrstuvwxyz\"";
    return t + "}";
}

void BM_ParseConversionData4KB(benchmark::State& state) {
    const std::string text = ConversionText();
    for (auto _ : state) benchmark::DoNotOptimize(game::AttributionDataHandler::ParseConversionData(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseConversionData4KB);

void BM_PaidAdValueAndMilestones(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("bubble-bench-adrev-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Settings::Open((dir / "settings.sqlite").string());
    game::UserPrefsData::Instance().SetFirstInstallTime(1);  // long ago: no first-day reports
    platform::Services::LocalSocial()->SetInitialized(true);
    for (auto _ : state) {
        game::AdValueReporter::Instance().AddAdValue(0.01);
        game::AdMilestoneReporter::OnRewardedAdWatched();
    }
    game::AdValueReporter::ResetForTests();
    platform::Services::ResetForTests();
    game::VarnosilHoseTrack::ResetForTests();
    engine::Settings::DiscardForTests();
    fs::remove_all(dir);
}
BENCHMARK(BM_PaidAdValueAndMilestones)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
