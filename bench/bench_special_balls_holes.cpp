// The gravity, black-hole, white-bubble, elf, air-bubble and cloud balls on one
// core, headless. Goals:
//   making each kind from a warm pool (CreateBall, then back to the pool)    under 10 us
//   the per-turn pass (end-of-shot steps and after-fall steps) on a full
//   12 x 40 board of these kinds                                             under 1 ms
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BaseBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/startup/GameController.h"

namespace {

using namespace game;

// Ties Layer's level callback to its StartLevel call; for another number the callback returns
// null.
constexpr int kLevel = 9002;
constexpr int kColumns = 12, kRows = 40;

// Every tile one of the kinds (the gravity ball belongs to a rotating level and is made alone).
constexpr BallType kBoardKinds[] = {BallType::BlackHole,    BallType::ChangeBlackHole, BallType::WhiteBubble,
                                    BallType::WhiteBubble2, BallType::Elfball,         BallType::AirBubble,
                                    BallType::Cloud,        BallType::BaseColor};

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
        for (int c = 0; c < kColumns; ++c) {
            if (c >= width) {
                // The twelfth tile of an odd row stays empty, which keeps each row at 12 entries
                // while only 11 hold a ball.
                row.Tiles.emplace_back();
                continue;
            }
            // Runs through the eight kinds across row ends. A row is 12 wide and 12 % 8 = 4, so
            // even rows start with BlackHole and odd rows with Elfball.
            const BallType kind = kBoardKinds[static_cast<std::size_t>(r * kColumns + c) % std::size(kBoardKinds)];
            const int param = kind == BallType::ChangeBlackHole ? 1 + (c % 2) : (r + c) % 4;
            row.Tiles.emplace_back(kind, param, BallCoverType::None);
        }
        info->TileRows.push_back(row);
    }
    auto pair = std::make_shared<LevelDataPair>();
    pair->levelInfo = info;
    pair->levelData = std::make_shared<BoardState>(info);
    return pair;
}

// Built on the first call and then shared by every benchmark in the program, including the
// repeated calls the library makes to settle its iteration count. A benchmark must therefore not
// reset the engine, and it finds the board as earlier runs left it.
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

void BM_MakeFromWarmPool(benchmark::State& state) {
    // Called for its effect alone: the level has to be running before the factory is used.
    Layer();
    const auto kind = static_cast<BallType>(state.range(0));
    state.SetLabel(BallTypeName(kind));
    for (auto _ : state) {
        // A new tile for each pass, so no state is carried from one ball to the next.
        TileInfo tile(kind, 1, BallCoverType::None);
        engine::GameObject* go = BallFactory::CreateBall(tile);
        BaseBall* ball = go ? go->GetComponent<BaseBall>() : nullptr;
        if (!ball) {
            state.SkipWithError("no ball made");
            // Needed because SkipWithError doesn't end the loop itself.
            break;
        }
        // Part of the timed work; it returns the ball so that the following pass can reuse it.
        ball->Recycle();
    }
}
BENCHMARK(BM_MakeFromWarmPool)
    ->Arg(static_cast<int>(BallType::Gravity))
    ->Arg(static_cast<int>(BallType::BlackHole))
    ->Arg(static_cast<int>(BallType::ChangeBlackHole))
    ->Arg(static_cast<int>(BallType::WhiteBubble))
    ->Arg(static_cast<int>(BallType::WhiteBubble2))
    ->Arg(static_cast<int>(BallType::Elfball))
    ->Arg(static_cast<int>(BallType::AirBubble))
    ->Arg(static_cast<int>(BallType::Cloud))
    ->Unit(benchmark::kMicrosecond);

void BM_TurnPass_12x40(benchmark::State& state) {
    GameLayer* layer = Layer();
    BoardState* board = BoardState::Current();
    // A full level has 20 x 12 + 20 x 11 = 460 filled tiles. The limit of 400 leaves room for some
    // balls to be gone, yet stops a missing or half-built board from giving a flattering time.
    if (!board || board->GetAllBalls().size() < 400) {
        state.SkipWithError("the full board was not built");
        return;
    }
    for (auto _ : state) {
        // The end-of-shot steps run before the after-fall steps, and the two are timed together as
        // one turn.
        layer->ShootingFinishUpdateBallStatus();
        layer->RunAfterFallEffects();
    }
    // Counted after the loop, so it shows how many balls remain once the passes have run.
    state.counters["balls"] = static_cast<double>(board->GetAllBalls().size());
}
BENCHMARK(BM_TurnPass_12x40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
