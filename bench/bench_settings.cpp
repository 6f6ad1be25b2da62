// Stored settings: reopening a store of 1,000 keys (goal: under 20 ms) and
// saving 100 changed keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/BenchMain.h"
#include "engine/storage/Settings.h"

namespace fs = std::filesystem;
using engine::Settings;

namespace {

// The process id keeps two runs apart and the name keeps the benchmarks apart. The library may
// call a benchmark function several times in one process, which gives the same path again, so the
// old folder is deleted first.
fs::path BenchFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("bubble-bench-settings-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// 1,000 keys of mixed kinds, like a player's saved progress.
void Fill(int count) {
    // The kinds rotate: key0 is the int 0, key1 the float 0.25, key2 a JSON string with id 2. Of
    // 1,000 keys, 334 are ints.
    for (int i = 0; i < count; ++i) {
        const std::string key = "grelby/key" + std::to_string(i);
        switch (i % 3) {
            case 0: Settings::SetInt(key, i); break;
            case 1: Settings::SetFloat(key, static_cast<float>(i) * 0.25f); break;
            default:
                Settings::SetString(key, R"({"id":)" + std::to_string(i) + R"(,"count":3,"unlocked":true})");
                break;
        }
    }
}

void BM_Reopen1000Keys(benchmark::State& state) {
    const fs::path dir = BenchFolder("reopen");
    const std::string file = (dir / "settings.sqlite").string();
    Settings::Open(file);
    Fill(1000);
    Settings::Close();
    for (auto _ : state) {
        Settings::Open(file);
        // 999 % 3 is 0, so the last key was stored as an int, matching this read.
        benchmark::DoNotOptimize(Settings::GetInt("grelby/key999"));
        Settings::Close();
    }
    Settings::DiscardForTests();
    fs::remove_all(dir);
}
BENCHMARK(BM_Reopen1000Keys)->Unit(benchmark::kMillisecond);

void BM_Save100ChangedKeys(benchmark::State& state) {
    const fs::path dir = BenchFolder("save");
    const std::string file = (dir / "settings.sqlite").string();
    Settings::Open(file);
    Fill(1000);
    // Fill's 1,000 keys are saved here, so that the first timed save is left with the 100 changed
    // ones.
    Settings::Save();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        // The rising round makes every value differ from the one saved before. The first round
        // adds these keys, later rounds overwrite them.
        for (int i = 0; i < 100; ++i) Settings::SetInt("grelby/changed" + std::to_string(i), round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Settings::Save());
    }
    Settings::DiscardForTests();
    fs::remove_all(dir);
}
BENCHMARK(BM_Save100ChangedKeys)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
