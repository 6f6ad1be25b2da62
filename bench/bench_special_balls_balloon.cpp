// The balloon of a GuideWayFinding level on one core, headless. Goal:
//   FindRoadAndMove (the search through the free tiles and the start of the
//   climb) on a full 12 x 40 board                                          under 100 us
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFight.h"
#include "engine/core/Engine.h"
#include "game/balls/special/BalloonBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/startup/GameController.h"

namespace {

using namespace game;

constexpr int kLevel = 9005;
constexpr int kColumns = 12, kRows = 40;

// Balls on every tile but a winding way: every third column open below a full top row,
// so the search walks most of the board and finds no way to row 0.
std::shared_ptr<LevelDataPair> FullLevel() {
    auto info = std::make_shared<LevelInfo>();
    info->LevelNumber = kLevel;
    info->Columns = kColumns;
    info->Rows = kRows;
    info->isLongLineHead = true;
    info->ActionNumber = 30;
    info->Mode = LevelMode::GuideWayFinding;
    info->RandomColors = {BallColorType::Red, BallColorType::Yellow, BallColorType::Green, BallColorType::Blue};
    for (int r = 0; r < kRows; ++r) {
        LevelRow row;
        const int width = r % 2 == 0 ? kColumns : kColumns - 1;
        for (int c = 0; c < kColumns; ++c) {
            const bool open = r > 0 && (c % 3 == 2 || r % 6 == 3);
            if (c >= width || open || r == kRows - 1) row.Tiles.emplace_back();
            else row.Tiles.emplace_back(BallType::BaseColor, (r + c) % 4, BallCoverType::None);
        }
        info->TileRows.push_back(row);
    }
    auto pair = std::make_shared<LevelDataPair>();
    pair->levelInfo = info;
    pair->levelData = std::make_shared<BoardState>(info);
    return pair;
}

GameLayer* Layer() {
    static GameLayer* layer = [] {
        GameLayer* l = bench::FightLayer([](int32_t n) { return n == kLevel ? FullLevel() : nullptr; });
        GameController::Instance().skipAnimation = true;
        bench::StartLevel(kLevel);
        engine::Engine::Get().RunSeconds(1, 1.0f / 60);
        return l;
    }();
    return layer;
}

void BM_FindRoadAndMove_12x40(benchmark::State& state) {
    GameLayer* layer = Layer();
    BalloonBall* balloon = layer->Balloon();
    if (!balloon || !BoardState::Current()) {
        state.SkipWithError("no balloon on the board");
        return;
    }
    const int startRow = balloon->row, startColumn = balloon->column;
    std::size_t pathLength = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(balloon->FindRoadAndMove(nullptr));
        state.PauseTiming();
        pathLength = balloon->FindRoad().size();
        balloon->SetInitRow(layer, startRow);  // ends the climb just started
        balloon->SetRowColumn(startRow, startColumn);
        state.ResumeTiming();
    }
    state.counters["path"] = static_cast<double>(pathLength);
}
BENCHMARK(BM_FindRoadAndMove_12x40)->Unit(benchmark::kMicrosecond);

// The search alone, without building the climb.
void BM_FindRoad_12x40(benchmark::State& state) {
    BalloonBall* balloon = Layer()->Balloon();
    if (!balloon) {
        state.SkipWithError("no balloon on the board");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(balloon->FindRoad());
}
BENCHMARK(BM_FindRoad_12x40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
