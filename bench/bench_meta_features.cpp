// The meta features of the player data hub, on one core. Goals: the new-day
// refresh steps of the meta features (shop day counts, wheel, win streak,
// remove ads, sign-in, piggy bank, mega sale, energy rocket, revive, daily ads,
// purchase streak, pass, decline) with every built-in table under 5 ms; one
// second of the pass, piggy-bank, mega-sale and purchase-streak countdowns,
// one listener each, under 20 us; PreviewTaskLevelUps over 1,000 rows under 20 us.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/run/MainThread.h"
#include "engine/storage/Settings.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/data/TaskDataManager.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/RemoteConfigCache.h"

namespace {

using game::PlayerDataHub;

constexpr int kPassedLevels = 200;
constexpr int kTaskRows = 1000;
std::filesystem::path g_dataDir;

void SetRemoteTable(const std::string& key, const std::string& json) {
    auto tree = game::SaveDataSerializer::ParseTree("{\"" + key + "\":" + json + "}");
    game::RemoteConfigCache::SetConfigValue(key, *tree);
}

// The refresh steps of the meta features, in their order.
void MetaRefreshSteps() {
    const bool newDay = true;
    PlayerDataHub::LoadShopDayBuyCounts(newDay);
    PlayerDataHub::InitTurntable(newDay);
    PlayerDataHub::InitWinInRow();
    PlayerDataHub::LoadRemoveAdConfig();
    PlayerDataHub::InitSignIn();
    PlayerDataHub::InitPiggyBank(false);
    PlayerDataHub::InitMegaSale(false);
    PlayerDataHub::LoadEnergyRocketData();
    PlayerDataHub::LoadReviveConfig();
    PlayerDataHub::InitDailyAd(newDay);
    PlayerDataHub::InitPurchaseInRow();
    PlayerDataHub::InitPassCheck();
    PlayerDataHub::InitDecline();
}

void FreshRecords() {
    PlayerDataHub::ResetForTests();
    PlayerDataHub::LoadCommonData();
    PlayerDataHub::LoadPassedLevels();
}

void SetUpProcess() {
    engine::MainThread::BindToCurrentThread();
    engine::Log::SetConsoleMinimum(engine::LogType::Error);
    g_dataDir = std::filesystem::temp_directory_path() / ("bubble-bench-meta-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_dataDir);
    engine::Application::SetPersistentDataPath(g_dataDir.string());
    engine::Settings::Open((g_dataDir / "settings.sqlite").string());
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    game::ConfigRegistry::LoadAllConfigs();
    PlayerDataHub::LoadPassedLevels();
    PlayerDataHub::MarkLevelsPassedUpTo(kPassedLevels);
    // The server's pass and purchase streak, running for a year from now.
    const int64_t now = engine::Clock::UtcNowSeconds();
    const std::string window =
        "\"startTime\":" + std::to_string(now - 60) + ",\"endTime\":" + std::to_string(now + 31536000);
    std::string levels;
    for (int l = 0; l <= 50; ++l)
        levels += std::string(l ? "," : "") + "{\"exp\":10,\"level\":" + std::to_string(l) +
                  ",\"passAwards\":[{\"reward\":\"88888,10\"},{\"reward\":\"10001,1\",\"isAd\":1}]}";
    SetRemoteTable(PlayerDataHub::PassCheckTable,
                   "{\"periods\":3,\"openLevel\":\"1\"," + window + ",\"passLevelConfig\":[" + levels + "]}");
    SetRemoteTable(PlayerDataHub::PurchaseInRowTable,
                   "{\"periods\":2," + window + ",\"RewardList\":[{\"id\":1},{\"id\":2,\"sku\":\"p2\"}]}");
    MetaRefreshSteps();  // the first reads of the built-in tables, untimed
}

void BM_MetaRefreshSteps(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshRecords();
        state.ResumeTiming();
        MetaRefreshSteps();
    }
    state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_MetaRefreshSteps)->Unit(benchmark::kMillisecond);

// The same with every table read from its file again (the first refresh of a run).
void BM_MetaRefreshStepsColdTables(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshRecords();
        engine::Resources::ResetForTests();
        state.ResumeTiming();
        MetaRefreshSteps();
    }
    state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_MetaRefreshStepsColdTables)->Unit(benchmark::kMillisecond);

// One second: each of the four countdowns ticks once and tells its one listener.
void BM_CountdownSecond(benchmark::State& state) {
    FreshRecords();
    MetaRefreshSteps();
    PlayerDataHub::m_PiggyBankData->m_fVanishTime = engine::Clock::UtcNowSeconds() + 31536000;
    PlayerDataHub::RefreshPiggyBankState();
    PlayerDataHub::m_MegaSaleData->m_fEndTime = engine::Clock::UtcNowSeconds() + 31536000;
    PlayerDataHub::RefreshMegaSaleState();
    int heard = 0;
    auto& bus = game::GameEventBus::Instance();
    for (const char* name : {game::GameEvents::PassCheckMsg, game::GameEvents::PiggyBankUpdated,
                             game::GameEvents::MegaSaleMsg, game::GameEvents::PurInRowMsg})
        bus.AddListener(name, [&heard](game::EventArgs&) { ++heard; });
    const bool running = PlayerDataHub::m_PassCehckTimer.IsRunning() && PlayerDataHub::m_Timer.IsRunning() &&
                         PlayerDataHub::m_MegaSaleTimer.IsRunning() && PlayerDataHub::m_PurInRowTimer.IsRunning();
    engine::Time::SetMaximumDeltaTime(1.0f);
    for (auto _ : state) engine::Engine::Get().RunFrames(1, 1.0f);
    state.counters["goal_us"] = 20;
    state.counters["all_running"] = running ? 1 : 0;
    state.counters["heard_per_second"] = static_cast<double>(heard) / static_cast<double>(state.iterations());
    game::GameEventBus::ResetForTests();
}
BENCHMARK(BM_CountdownSecond)->Unit(benchmark::kMicrosecond);

// The frame of that second without any countdown, for comparison.
void BM_EmptySecond(benchmark::State& state) {
    PlayerDataHub::ResetForTests();
    for (auto _ : state) engine::Engine::Get().RunFrames(1, 1.0f);
}
BENCHMARK(BM_EmptySecond)->Unit(benchmark::kMicrosecond);

void BM_PreviewTaskLevelUps1000Rows(benchmark::State& state) {
    game::TaskDataManager& tasks = game::TaskDataManager::Instance();
    tasks.TaskConfigs.taskConfigs.clear();
    for (int level = 1; level <= kTaskRows; ++level)
        tasks.TaskConfigs.taskConfigs.push_back({1, level, 10, "88888,10"});
    game::TaskProgressData& data = tasks.playerTaskData.emplace();
    data.currentTaskType = 1;
    data.taskLevel = 1;
    data.waitingExp = 10 * kTaskRows / 2;  // half of the rows level up
    for (auto _ : state) benchmark::DoNotOptimize(tasks.PreviewTaskLevelUps());
    state.counters["goal_us"] = 20;
}
BENCHMARK(BM_PreviewTaskLevelUps1000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    SetUpProcess();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PlayerDataHub::ResetForTests();
    engine::Engine::Reset();
    engine::Settings::DiscardForTests();
    std::error_code ec;
    std::filesystem::remove_all(g_dataDir, ec);
    return 0;
}
