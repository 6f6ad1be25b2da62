// Level loading and level queries: decoding and reading a 12 x 40 level text
// (goal under 1 ms), flood fill and neighbour queries on a 480-tile board.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelFile.h"
#include "game/framework/CompressedTextDecoder.h"

namespace {

constexpr int kColumns = 12;
constexpr int kRows = 40;

// A full board; with `colours` 1 every ball joins one group.
game::LevelInfo MakeBoard(int colours) {
    // The fixed seed gives the same board on every run, so timings stay comparable.
    engine::RandomStream rng(99);
    game::LevelInfo level;
    level.Columns = kColumns;
    level.Rows = kRows;
    level.ActionNumber = 40;
    level.Star1Score = 1000;
    level.Star2Score = 5000;
    level.Star3Score = 9000;
    for (int r = 0; r < kRows; ++r) {
        game::LevelRow row;
        for (int c = 0; c < kColumns; ++c) {
            // Rows 1, 3 up to 39 end in an empty tile: 20 of the 480 slots are padding and 460
            // hold balls. The row still gets 12 entries, so a column index is valid in each row.
            bool padding = r % 2 == 1 && c == kColumns - 1;
            row.Tiles.push_back(
                padding ? game::TileInfo{}
                        : game::TileInfo{game::BallType::BaseColor, rng.Range(0, colours), game::BallCoverType::None});
        }
        level.TileRows.push_back(row);
    }
    return level;
}

void BM_DecodeAndReadLevel(benchmark::State& state) {
    // Encoded once before the loop, so only decoding and reading are timed.
    const std::string text = game::LevelFile::ToLevelText(MakeBoard(5));
    for (auto _ : state) {
        auto level = game::LevelFile::Load(text, "bench");
        benchmark::DoNotOptimize(level);
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeAndReadLevel)->Unit(benchmark::kMicrosecond);

// Uses the same text as BM_DecodeAndReadLevel, so the difference between the two times is roughly
// the cost of reading the decoded level.
void BM_DecodeOnly(benchmark::State& state) {
    const std::string text = game::LevelFile::ToLevelText(MakeBoard(5));
    for (auto _ : state) benchmark::DoNotOptimize(game::CompressedTextDecoder::Decode(text));
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMicrosecond);

void BM_CountConnectedWholeBoard(benchmark::State& state) {
    const game::LevelInfo level = MakeBoard(1);  // one group of every ball
    // Column 0 of row 0 holds a ball, not padding, so the fill has a group to start from.
    for (auto _ : state) benchmark::DoNotOptimize(game::LevelDataUtils::CountConnected(level, 0, 0));
}
BENCHMARK(BM_CountConnectedWholeBoard)->Unit(benchmark::kMicrosecond);

void BM_CountConnectedEveryTile(benchmark::State& state) {
    const game::LevelInfo level = MakeBoard(5);  // small groups, as in play
    for (auto _ : state) {
        int total = 0;
        for (int r = 0; r < kRows; ++r) {
            // Column comes before row in the call. One iteration makes 480 calls, padding slots
            // included, so divide the reported time by 480 for a single query.
            for (int c = 0; c < kColumns; ++c) total += game::LevelDataUtils::CountConnected(level, c, r);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CountConnectedEveryTile)->Unit(benchmark::kMicrosecond);

void BM_NeighboursEveryTile(benchmark::State& state) {
    const game::LevelInfo level = MakeBoard(5);
    for (auto _ : state) {
        std::size_t total = 0;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) total += game::LevelDataUtils::GetNeighbours(level, c, r).size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_NeighboursEveryTile)->Unit(benchmark::kMicrosecond);

void BM_RandomChangeTierTen(benchmark::State& state) {
    const game::LevelInfo board = MakeBoard(5);
    engine::RandomStream rng(1);
    for (auto _ : state) {
        // The change is applied in place, so each iteration needs a fresh copy; its cost is part
        // of the time. The generator is not reseeded, so successive iterations draw on different
        // random numbers.
        game::LevelInfo level = board;
        game::LevelDataUtils::ApplyRandomChange(level, 11, true, rng);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_RandomChangeTierTen)->Unit(benchmark::kMicrosecond);

}  // namespace

// A level text of about 50 KB (a large board with varied tiles compresses poorly).
static void BM_Decode50KBText(benchmark::State& state) {
    engine::RandomStream rnd(5);
    std::string json = "{\"TileRows\":[";
    // The size is checked between rows, so the JSON passes 280000 characters by less than one row.
    while (json.size() < 280000) {
        json += "{\"Tiles\":[";
        for (int c = 0; c < 12; ++c)
            json += "{\"ballType\":" + std::to_string(rnd.Range(1, 60)) +
                    ",\"specialParam\":" + std::to_string(rnd.Range(0, 100000)) + "},";
        // Overwrites the comma after the twelfth tile, turning "},", into "}]".
        json.back() = ']';
        json += "},";
    }
    // The same trick closes the row list, and needs at least one row to have been written.
    json.back() = ']';
    json += "}";
    const std::string text = game::CompressedTextDecoder::Encode(json);
    for (auto _ : state) benchmark::DoNotOptimize(game::CompressedTextDecoder::Decode(text));
    // The encoded size depends on how well the JSON compresses, so the real figure is reported
    // beside the time.
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Decode50KBText)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Silenced first, so console output does not add to the timings.
    engine::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken out the flags it knows; anything left ends the run with 1
    // before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
