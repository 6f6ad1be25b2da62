// The player data hub for a player with 4,000 passed levels, 500 cloud levels
// and two leaderboards of 1,000 entries, on one core. Goals: the start-up and
// new-day refresh under 15 ms; recording a level passed for the first time
// (with its save, skill unlocks and both rank merges) under 5 ms; loading a
// 12 x 40 level (without the board) under 1.5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bench/BenchMain.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/run/MainThread.h"
#include "engine/storage/Settings.h"
#include "game/board/LevelFile.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/LocalSaveStore.h"
#include "game/startup/GameController.h"

namespace {

using game::PlayerDataHub;

// Times the player data hub on a large saved player: loading it all, recording one more level, and
// reading a big level file. SetUpProcess writes the records through the serializer and the save
// store, puts the level text into a temporary asset folder, and loads everything once. The hub's
// state is static and shared, so the benchmarks that depend on it first reset it and load the
// saved records again. main deletes the folder only after the engine and the settings have been
// released.
constexpr int kPassedLevels = 4000;
constexpr int kCloudLevels = 500;
constexpr int kRankEntries = 1000;
constexpr int kBenchLevel = 4321;  // the 12 x 40 level

std::filesystem::path g_dataDir;

// The prefix keeps the ids of the two leaderboards apart, "w0" and "c0" for the two first places.
// Levels and stars fall with rank, from 9000 and 27000 down to 4005 and 20007, so each list is
// already sorted.
std::vector<game::RankEntry> RankList(const char* prefix) {
    std::vector<game::RankEntry> list;
    for (int i = 0; i < kRankEntries; ++i) {
        game::RankEntry e;
        e.RankNum = i + 1;
        e.mid = std::string(prefix) + std::to_string(i);
        e.nikeName = "name" + std::to_string(i);
        e.headId = i % 16;
        e.maxLevel = 9000 - i * 5;
        e.starAmount = 27000 - i * 7;
        e.badge = i % 4;
        list.push_back(e);
    }
    return list;
}

// A board of 12 columns and 40 rows of colour balls.
std::string BigLevelText() {
    // The fixed seed gives the same board in each run.
    engine::RandomStream rng(7);
    game::LevelInfo level;
    // The same number forms the file name in SetUpProcess and is the one passed to LoadLevelData.
    level.LevelNumber = kBenchLevel;
    level.Columns = 12;
    level.Rows = 40;
    level.ActionNumber = 40;
    for (int r = 0; r < 40; ++r) {
        game::LevelRow row;
        for (int c = 0; c < 12; ++c)
            row.Tiles.emplace_back(game::BallType::BaseColor, rng.Range(1, 6), game::BallCoverType::None);
        level.TileRows.push_back(row);
    }
    return game::LevelFile::ToLevelText(level);
}

// The saved records of that player, as an earlier run left them.
void SeedPlayer() {
    std::vector<game::PassedLevelRecord> passed;
    // The second value cycles through 2, 3 and 1: level 1 is stored as {1, 2, 1001}, level 2 as
    // {2, 3, 1002}.
    for (int i = 1; i <= kPassedLevels; ++i) passed.push_back({i, 1 + i % 3, 1000 + i});
    std::vector<game::CloudLevelInfo> cloud;
    // The first value runs 3, 6 and so on up to 1500, inside the range of passed levels, so the
    // cloud records overlap the local ones.
    for (int i = 1; i <= kCloudLevels; ++i) cloud.push_back({i * 3, 1 + i % 4, i % 3, 99999});
    game::RankDataSet rank;
    rank.WorldRankPackModels = RankList("w");
    rank.LocalityRankPackModels = RankList("c");
    rank.succeedPullWorldRankTime = rank.succeedPullLocalityRankTime = 1767225600;
    rank.m_RankData.mid = "me";
    rank.m_RankData.nikeName = "me";
    auto& s = game::SaveDataSerializer::Instance();
    s.Save(PlayerDataHub::PassedLevelDataKey, passed);
    s.Save(PlayerDataHub::CloudLevelDataKey, cloud);
    s.Save(PlayerDataHub::RankDataKey, rank);
    game::LocalSaveStore::Instance().Save(true);
}

void SetUpProcess() {
    engine::MainThread::BindToCurrentThread();
    engine::Log::SetConsoleMinimum(engine::LogType::Error);
    g_dataDir = std::filesystem::temp_directory_path() / ("bubble-bench-hub-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_dataDir / "assets" / "Levels");
    engine::Application::SetPersistentDataPath(g_dataDir.string());
    engine::Settings::Open((g_dataDir / "settings.sqlite").string());
    // The stream is a temporary and closes at the end of this statement, so the level file is
    // complete before anything reads it.
    std::ofstream(g_dataDir / "assets" / "Levels" / (std::to_string(kBenchLevel) + ".txt")) << BigLevelText();
    // The temporary folder is among the roots because the bench level exists only there.
    engine::Resources::SetRoots({(g_dataDir / "assets").string(), BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    game::ConfigRegistry::LoadAllConfigs();
    game::GameController::Instance().m_nMaxLevel = 100000 - 1;  // every recorded level is a main level
    // The records have to be saved before the refresh on the next line, which loads them into the
    // hub.
    SeedPlayer();
    PlayerDataHub::RefreshForNewDay();  // the language tables and the first loads, untimed
}

void BM_RefreshForNewDay(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Empties the hub off the clock, so each timed refresh has to load the saved records again
        // instead of finding them in memory.
        PlayerDataHub::ResetForTests();
        state.ResumeTiming();
        PlayerDataHub::RefreshForNewDay();
    }
    state.counters["goal_ms"] = 15;
}
BENCHMARK(BM_RefreshForNewDay)->Unit(benchmark::kMillisecond);

void BM_RecordNewLevelResult(benchmark::State& state) {
    PlayerDataHub::ResetForTests();
    PlayerDataHub::RefreshForNewDay();
    // Never changes, so each pass records level 4001, the first one past the seeded records.
    int level = kPassedLevels;
    for (auto _ : state) {
        state.PauseTiming();
        // Removes the record that the previous pass appended; without this only the first pass
        // would record a new level. On the first pass the list holds exactly 4000 and is left
        // alone.
        if (PlayerDataHub::m_PassedLevelDataList->size() > kPassedLevels)
            PlayerDataHub::m_PassedLevelDataList->pop_back();
        state.ResumeTiming();
        PlayerDataHub::RecordLevelResult(level + 1, 3, 5000);
    }
    state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_RecordNewLevelResult)->Unit(benchmark::kMillisecond);

void BM_LoadLevelData12x40(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PlayerDataHub::LoadLevelData(kBenchLevel));
    state.counters["goal_ms"] = 1.5;
}
BENCHMARK(BM_LoadLevelData12x40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    SetUpProcess();
    const int code = bench::RunBenchmarks(argc, argv);
    PlayerDataHub::ResetForTests();
    engine::Engine::Reset();
    engine::Settings::DiscardForTests();
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be deleted does not spoil a
    // finished run or its exit code.
    std::filesystem::remove_all(g_dataDir, ec);
    return code;
}
