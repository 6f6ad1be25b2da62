// The lava and rune balls' searches on one core (headless, null renderer), on a
// full 12 x 40 board of plain balls. Goals:
//   LavaSkill's choice (the balls on screen, then up to three targets)     under 50 us
//   the same choice over every ball of the board                          under 50 us
//   RuneSkill's collection (the balls on screen of one colour)              under 50 us
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchFight.h"
#include "engine/core/Engine.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/balls/BaseBall.h"
#include "game/balls/special/LavaBall.h"
#include "game/balls/special/RuneBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/startup/GameController.h"

namespace {

using namespace game;

// Used both by the level callback and by StartLevel in Fight; the callback returns null for any
// other number.
constexpr int kLevel = 9003;
constexpr int kColumns = 12, kRows = 40;

std::shared_ptr<LevelDataPair> FullLevel() {
    auto info = std::make_shared<LevelInfo>();
    info->LevelNumber = kLevel;
    info->Columns = kColumns;
    info->Rows = kRows;
    info->isLongLineHead = true;
    info->ActionNumber = 30;
    info->Mode = LevelMode::ClearAll;
    info->RandomColors = {BallColorType::Red, BallColorType::Yellow, BallColorType::Green, BallColorType::Blue};
    for (int r = 0; r < kRows; ++r) {
        LevelRow row;
        const int width = r % 2 == 0 ? kColumns : kColumns - 1;
        for (int c = 0; c < kColumns; ++c)
            row.Tiles.push_back(c >= width ? TileInfo()
                                           : TileInfo(BallType::BaseColor, (r + c) % 4, BallCoverType::None));
        info->TileRows.push_back(row);
    }
    auto pair = std::make_shared<LevelDataPair>();
    pair->levelInfo = info;
    pair->levelData = std::make_shared<BoardState>(info);
    return pair;
}

// Each benchmark run gets its own board. The device is a member because the render system keeps
// only a pointer to it, and it has to outlast the frames run in the constructor.
struct Fight {
    engine::NullRenderDevice device{720, 1280};
    GameLayer* layer = nullptr;
    Fight() {
        engine::RenderSystem::Get().SetDevice(&device);
        layer = bench::FightLayer([](int32_t n) { return n == kLevel ? FullLevel() : nullptr; });
        // Set before the level starts, so it already holds during the start and the second of
        // frames that follows.
        GameController::Instance().skipAnimation = true;
        bench::StartLevel(kLevel);
        engine::Engine::Get().RunSeconds(1, 1.0f / 60);
    }
    ~Fight() {
        // Reset first, with the device still in place; the pointer is cleared before the member is
        // destroyed.
        engine::Engine::Reset();
        engine::RenderSystem::Get().SetDevice(nullptr);
    }
};

void BM_LavaChoice_OnScreen(benchmark::State& state) {
    Fight fight;
    const BoardState& board = *BoardState::Current();
    std::size_t chosen = 0;
    for (auto _ : state) {
        // Gathering the balls on screen is inside the timing, so the result covers both the
        // gathering and the choice.
        chosen = LavaBall::ChooseTargets(board.GetBallsOnScreen(0)).size();
        benchmark::DoNotOptimize(chosen);
    }
    state.counters["on_screen"] = static_cast<double>(board.GetBallsOnScreen(0).size());
    state.counters["targets"] = static_cast<double>(chosen);
}
BENCHMARK(BM_LavaChoice_OnScreen)->Unit(benchmark::kMicrosecond);

void BM_LavaChoice_WholeBoard(benchmark::State& state) {
    Fight fight;
    BoardState& board = *BoardState::Current();
    // Gathered once, ahead of the loop, so unlike the on-screen case only the choice is timed
    // here.
    const std::vector<BaseBall*> all = board.GetAllBalls();
    for (auto _ : state) benchmark::DoNotOptimize(LavaBall::ChooseTargets(all).size());
    state.counters["balls"] = static_cast<double>(all.size());
}
BENCHMARK(BM_LavaChoice_WholeBoard)->Unit(benchmark::kMicrosecond);

void BM_RuneCollection_OnScreen(benchmark::State& state) {
    Fight fight;
    std::vector<engine::Ref<BaseBall>> aim;
    for (auto _ : state) {
        // Emptied so that each pass collects from nothing. clear() keeps the vector's capacity, so
        // later passes seldom pay for growing it.
        aim.clear();
        // The colour is asked for anew in each pass, so that lookup is timed along with the
        // collection.
        RuneBall::CollectColour(RuneBall::RuneColour(nullptr), aim);
        benchmark::DoNotOptimize(aim.size());
    }
    // The size left by the last pass, not a sum over all passes.
    state.counters["collected"] = static_cast<double>(aim.size());
}
BENCHMARK(BM_RuneCollection_OnScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
