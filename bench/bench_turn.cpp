// One shot's turn on a 12 x 40 board, fired through the shooter and played
// frame by frame (60 frames a second) until the turn has ended, the board is at
// rest and no falling ball is left; headless with no output, as the level bot
// plays (frames are not drawn: bench_render measures drawing), one core. The
// time is the thread's CPU time summed over the turn's frames. Goals:
//   a shot that clears a 60-ball group and drops 200 balls   under 10 ms, no frame above 2 ms
//   a shot that matches nothing                               under 1 ms
//
// The board: rows 0-14 hang from the top in three colours with two red balls in
// row 14; rows 15-19 are red; rows 20-39 hold 200 balls that hang from the red
// rows alone, split by a channel up the middle. The shot flies up the channel
// and lands under the red rows: red, it makes the 60-ball group and the 200
// below fall; purple, it matches nothing.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>

#include "bench/BenchFight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/balls/BaseBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/shooter/PlayerController.h"
#include "game/startup/GameController.h"

namespace {

using namespace game;

constexpr int kTurnLevel = 9001;
constexpr int kColumns = 12, kRows = 40;
constexpr float kFrame = 1.0f / 60;

bool InChannel(int row, int column) {
    const bool longRow = row % 2 == 0;
    return longRow ? column == 5 || column == 6 : column == 5;
}

std::shared_ptr<LevelDataPair> TurnLevel() {
    auto info = std::make_shared<LevelInfo>();
    info->LevelNumber = kTurnLevel;
    info->Columns = kColumns;
    info->Rows = kRows;
    info->isLongLineHead = true;
    info->ActionNumber = 30;
    info->Mode = LevelMode::ClearAll;
    info->RandomColors = {BallColorType::Red, BallColorType::Yellow, BallColorType::Green, BallColorType::Blue};
    for (int r = 0; r < kRows; ++r) {
        LevelRow row;
        const int width = r % 2 == 0 ? kColumns : kColumns - 1;
        for (int c = 0; c < kColumns; ++c) {
            int colour = 1 + (r + c) % 3;  // yellow, green, blue
            if (r >= 15 && r <= 19) colour = 0;
            if (r == 14 && (c == 3 || c == 8)) colour = 0;
            const bool empty = c >= width || (r >= 20 && InChannel(r, c));
            row.Tiles.push_back(empty ? TileInfo() : TileInfo(BallType::BaseColor, colour, BallCoverType::None));
        }
        info->TileRows.push_back(row);
    }
    auto pair = std::make_shared<LevelDataPair>();
    pair->levelInfo = info;
    pair->levelData = std::make_shared<BoardState>(info);
    return pair;
}

int BallsOnBoard() {
    int n = 0;
    for (const auto& row : BoardState::Current()->allBallTiles)
        for (const auto& slot : row) n += slot ? 1 : 0;
    return n;
}

bool AnyBallFalling() {
    for (BaseBall* ball : engine::FindObjectsOfType<BaseBall>())
        if (ball->IsFall) return true;
    return false;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Turn {
    double seconds = 0;
    double longestFrame = 0;
    int frames = 0;
    int framesToInput = 0;   // until the turn has ended and the board is at rest
    int cleared = 0;         // balls gone from the board
    int64_t orderWalks = 0;  // draw orders made by walking the whole scene (not patched)
};

// Starts the level, aims straight up the channel with a ball of the colour and plays the turn.
Turn PlayTurn(GameLayer& layer, PlayerController& shooter, BallColorType colour, benchmark::State& state) {
    bench::StartLevel(kTurnLevel);
    engine::Engine::Get().RunSeconds(1, kFrame);  // the queue fills
    BaseBall* ball = shooter.currentBall();
    if (!ball || !shooter.CheckInputState()) {
        state.SkipWithError("the shooter is not ready");
        return {};
    }
    ball->UpdateColor(colour);
    const engine::Vector3 at = ball->transform()->position();
    shooter.GuideAim({at.x, at.y + 10, 0});
    if (!shooter.targetTileInfo || shooter.targetTileInfo->row != 20 ||
        !InChannel(20, shooter.targetTileInfo->column)) {
        state.SkipWithError("the aim does not end under the red rows");
        return {};
    }
    const int before = BallsOnBoard();
    Turn turn;
    const int64_t walks = engine::RenderSystem::Get().orderWalks();
    const double fired = ThreadSeconds();
    shooter.FireCurrentBall();
    turn.seconds = ThreadSeconds() - fired;
    while (turn.frames < 60 * 20) {
        const double start = ThreadSeconds();
        engine::Engine::Get().Step(kFrame);
        const double spent = ThreadSeconds() - start;
        turn.seconds += spent;
        turn.longestFrame = std::max(turn.longestFrame, spent);
        ++turn.frames;
        if (!layer.isTurnEndState || !layer.IsBoardAtRest()) continue;
        if (turn.framesToInput == 0) turn.framesToInput = turn.frames;
        if (!AnyBallFalling()) break;
    }
    if (!layer.isTurnEndState) state.SkipWithError("the turn did not end");
    turn.cleared = before - BallsOnBoard();
    turn.orderWalks = engine::RenderSystem::Get().orderWalks() - walks;
    return turn;
}

// Arg 1: a red shot (the group and the fall); arg 0: a purple one (no match).
void BM_Turn_12x40(benchmark::State& state) {
    engine::NullRenderDevice device(720, 1280);
    engine::RenderSystem::Get().SetDevice(&device);
    GameLayer* layer = bench::FightLayer([](int32_t n) { return n == kTurnLevel ? TurnLevel() : nullptr; });
    GameController::Instance().skipAnimation = true;
    engine::RenderSystem::Get().SetNoOutput(true);
    PlayerController& shooter = *layer->playerController->GetComponent<PlayerController>();
    const BallColorType colour = state.range(0) == 1 ? BallColorType::Red : BallColorType::Purple;
    PlayTurn(*layer, shooter, colour, state);  // warms the pools
    double longest = 0, frames = 0, framesToInput = 0, cleared = 0, walks = 0;
    for (auto _ : state) {
        const Turn turn = PlayTurn(*layer, shooter, colour, state);
        state.SetIterationTime(turn.seconds);
        longest = std::max(longest, turn.longestFrame);
        frames = turn.frames;
        framesToInput = turn.framesToInput;
        cleared = turn.cleared;
        walks = static_cast<double>(turn.orderWalks);
    }
    state.counters["longest_frame_ms"] = longest * 1e3;
    state.counters["frames"] = frames;
    state.counters["frames_to_input"] = framesToInput;
    state.counters["cleared"] = cleared;
    state.counters["order_walks"] = walks;
    engine::Engine::Reset();
    engine::RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_Turn_12x40)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
