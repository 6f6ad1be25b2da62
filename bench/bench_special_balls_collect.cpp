// The collectable, colour-changing and counter kinds and the thunderbolt on one
// core (headless, null renderer). Goals:
//   each kind made from a warm pool (CreateBall, timed with its Recycle)    under 10 us
//   the turn pass (ShootingFinishUpdateBallStatus) on a full 12 x 40 board
//     of these kinds                                                         under 1 ms
//   ColorBottleBall::PaintNeighbours on a full board                         under 50 us
//   KeyBall::UnlockLocksForAllBalls on a full board                          under 50 us
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/BenchFight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BaseBall.h"
#include "game/balls/special/ColorBottleBall.h"
#include "game/balls/special/KeyBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/startup/GameController.h"

namespace {

using namespace game;

// The level callback in Fight answers to this number alone and returns null for others, so
// StartLevel must be given the same constant.
constexpr int kLevel = 9002;
constexpr int kColumns = 12, kRows = 40;

// The kinds, each with the parameter a level gives it.
struct Kind {
    // Type and parameter go unchanged into a TileInfo; the name is only the label shown beside the
    // benchmark's result.
    BallType type;
    int param;
    const char* name;
};
// The index is also the benchmark argument, so reordering the entries changes which kind a run
// measures. The first 18 are timed one by one; the last two, a second AddOrSub and a plain ball,
// only help to fill the board.
constexpr std::array<Kind, 20> kKinds{{
    {BallType::Key, 1, "Key"},
    {BallType::DragonBaby, 2, "DragonBaby"},
    {BallType::Pockets, 0, "Pockets"},
    {BallType::Pot, 0, "Pot"},
    {BallType::DoubleColor, 3, "DoubleColor"},
    {BallType::DoubleColor2, 399, "DoubleColor2"},
    {BallType::ChangeColor, 0, "ChangeColor"},
    {BallType::ColorBottle, 1, "ColorBottle"},
    {BallType::MagicBottle, 0, "MagicBottle"},
    {BallType::Question, -1, "Question"},
    {BallType::RandomSkill, 0, "RandomSkill"},
    {BallType::Add, 0, "Add"},
    {BallType::Sub, 0, "Sub"},
    {BallType::AddOrSub, 2, "AddOrSub"},
    {BallType::ChangeAdd, 3, "ChangeAdd"},
    {BallType::Wood, 3, "Wood"},
    {BallType::Stone, 0, "Stone"},
    {BallType::Thunderbolt, 0, "Thunderbolt"},
    {BallType::AddOrSub, 1, "AddOrSub"},
    {BallType::BaseColor, 0, "BaseColor"},
}};

// A full 12 x 40 board of the kinds in turn (plain balls among them).
std::shared_ptr<LevelDataPair> KindsLevel() {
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
        // Even rows hold 12 balls and odd rows 11. The twelfth tile of an odd row is still added,
        // but empty, so each row keeps 12 entries and the board has 20 x 12 + 20 x 11 = 460 filled
        // tiles.
        const int width = r % 2 == 0 ? kColumns : kColumns - 1;
        for (int c = 0; c < kColumns; ++c) {
            // Counts through the kinds across row ends: row 0 starts at index 0 (Key), row 1 at 12
            // (Sub), row 2 at 24 % 20 = 4 (DoubleColor). The pattern repeats after five rows,
            // since 60 is a multiple of 20.
            const Kind& k = kKinds[static_cast<std::size_t>((r * kColumns + c) % kKinds.size())];
            row.Tiles.push_back(c >= width ? TileInfo() : TileInfo(k.type, k.param, BallCoverType::None));
        }
        info->TileRows.push_back(row);
    }
    auto pair = std::make_shared<LevelDataPair>();
    pair->levelInfo = info;
    // Built last, when the info already holds all its rows.
    pair->levelData = std::make_shared<BoardState>(info);
    return pair;
}

// Sets up the renderer and a running level for one benchmark run and takes them down again, so the
// changes one run makes to the board don't reach the next. The render system only points at the
// device member, which lives as long as the struct.
struct Fight {
    engine::NullRenderDevice device{720, 1280};
    GameLayer* layer = nullptr;
    Fight() {
        engine::RenderSystem::Get().SetDevice(&device);
        layer = bench::FightLayer([](int32_t n) { return n == kLevel ? KindsLevel() : nullptr; });
        GameController::Instance().skipAnimation = true;
        bench::StartLevel(kLevel);
        // Sixty frames let the level finish starting before anything is timed.
        engine::Engine::Get().RunSeconds(1, 1.0f / 60);
    }
    ~Fight() {
        // The engine is reset while the device is still installed; only then is the pointer to it
        // withdrawn.
        engine::Engine::Reset();
        engine::RenderSystem::Get().SetDevice(nullptr);
    }
};

// Walks the tile table itself, where an empty slot is null and counts as 0.
int BallsOnBoard() {
    int n = 0;
    for (const auto& row : BoardState::Current()->allBallTiles)
        for (const auto& slot : row) n += slot ? 1 : 0;
    return n;
}

void BM_MakeKindFromWarmPool(benchmark::State& state) {
    Fight fight;
    const Kind& k = kKinds[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(k.name);
    TileInfo tile(k.type, k.param, BallCoverType::None);
    tile.row = 0;
    tile.column = 0;
    for (auto _ : state) {
        // Each pass works on a fresh copy, so nothing the factory may write into the tile carries
        // over to the next ball.
        TileInfo t = tile;
        engine::GameObject* go = BallFactory::CreateBall(t);
        BaseBall* ball = go ? go->GetComponent<BaseBall>() : nullptr;
        if (!ball) {
            state.SkipWithError("no ball");
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            break;
        }
        // Hands the ball back inside the timing, so the next pass can take it from the pool and
        // the pool doesn't drain.
        ball->Recycle();
    }
}
// Arguments 0 to 17 are indices into kKinds, from Key to Thunderbolt.
BENCHMARK(BM_MakeKindFromWarmPool)->DenseRange(0, 17)->Unit(benchmark::kMicrosecond);

void BM_TurnPass_12x40(benchmark::State& state) {
    Fight fight;
    GameLayer& layer = *fight.layer;
    BoardState& board = *BoardState::Current();
    state.counters["balls"] = BallsOnBoard();
    state.counters["on_screen"] = static_cast<double>(board.GetBallsOnScreen(0).size());
    for (auto _ : state) {
        state.PauseTiming();
        // Refilled before each pass, untimed, from the balls on screen at that moment, so the turn
        // pass doesn't depend on what the previous one left in the list.
        layer.ScrollScreenBalls.clear();
        for (BaseBall* b : board.GetBallsOnScreen(0)) layer.ScrollScreenBalls.emplace_back(b);
        state.ResumeTiming();
        layer.ShootingFinishUpdateBallStatus();
        state.PauseTiming();
        // Without this, tweens begun by one pass could pile up and slow the later ones.
        engine::Tweens::KillAll();  // the question balls' colour tweens
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TurnPass_12x40)->Unit(benchmark::kMicrosecond);

void BM_PaintNeighbours_FullBoard(benchmark::State& state) {
    Fight fight;
    int painted = 0;
    for (auto _ : state) {
        // Row 20, column 6 lies in the middle of the board, away from its edges, so there are
        // tiles on every side to look at. The colour is the same each time, so later passes
        // repaint what the first has already turned green.
        painted = ColorBottleBall::PaintNeighbours(20, 6, BallColorType::Green);
        benchmark::DoNotOptimize(painted);
    }
    state.counters["balls"] = BallsOnBoard();
}
BENCHMARK(BM_PaintNeighbours_FullBoard)->Unit(benchmark::kMicrosecond);

// A key of a number no lock on the board has: the whole board is searched, nothing flies.
void BM_UnlockLocksForAllBalls_FullBoard(benchmark::State& state) {
    Fight fight;
    KeyBall* key = nullptr;
    // Keeps the first key met, row by row. An empty slot gives a null pointer, which dynamic_cast
    // passes on as null, so it needs no test of its own.
    for (const auto& row : BoardState::Current()->allBallTiles)
        for (const auto& slot : row)
            if (auto* k = dynamic_cast<KeyBall*>(slot.get()); k && !key) key = k;
    if (!key) {
        state.SkipWithError("no key on the board");
        return;
    }
    key->Type = 4;
    for (auto _ : state) key->UnlockLocksForAllBalls();
    state.counters["balls"] = BallsOnBoard();
}
BENCHMARK(BM_UnlockLocksForAllBalls_FullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
