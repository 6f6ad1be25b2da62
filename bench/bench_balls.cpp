// Balls and the board on one core. Goals:
//   GetSameColourGroup on a 12 x 40 board of one colour      under 50 us
//   FindUnsupportedBalls on a full 480-ball board              under 50 us
//   CreateBall from a warm pool plus SetRowColumn              under 5 us
//   PoolManager.OnInit (every pool made and warmed)            under 30 ms
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchMain.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/GameComponents.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BallLinks.h"
#include "game/balls/BaseBall.h"
#include "game/balls/PoolManager.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"
#include "game/board/LevelManager.h"
#include "game/framework/UILayers.h"

namespace {

using namespace game;

constexpr int kColumns = 12;
constexpr int kRows = 40;

// Each benchmark here starts from this reset, so no pool, level or board link carries over from an
// earlier run. The camera comes last, because the engine and UILayers resets would otherwise drop
// it.
void FreshRuntime() {
    engine::Engine::Reset();
    engine::Log::SetConsoleMinimum(engine::LogType::Error);
    engine::Resources::SetRoots({BUBBLE_ASSETS_DIR});
    RegisterGameComponents();
    UILayers::ResetForTests();
    LevelManager::ResetForTests();
    PoolManager::ResetForTests();
    BallLinks::ResetForTests();
    auto* cam = engine::GameObject::Create("FightCamera")->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(30);  // the whole board on screen
    UILayers::GameFightCamera = cam;
}

// A board controller that is present and asks nothing.
class QuietBoard : public engine::Component, public BoardControllerLink {
    ENGINE_COMPONENT(QuietBoard)
public:
    QuietBoard() = default;
    // Copies the component base only; the link base is default-constructed, and the class has no
    // fields of its own to carry over.
    QuietBoard(const QuietBoard& o) : engine::Component(o) {}
    // The answers are constants or nothing: one combo, no balloon tiles, no templates and no
    // flight parent. Calls from a ball to the board therefore add next to nothing to the timings.
    void AddCombo() override {}
    int GetComboCount() override { return 1; }
    void ShowEliminateScore(int, float, float) override {}
    void CreateElfEffectBall(engine::Vector3) override {}
    void DelayCall(float, std::function<void()>) override {}
    void AddAnmCount() override {}
    void SubAnmCount() override {}
    void AddBottomRow() override {}
    engine::Transform* FlightParent() override { return nullptr; }
    const engine::GameObject* skillTemplate() override { return nullptr; }
    const engine::GameObject* coverTemplate() override { return nullptr; }
    bool IsBalloonTile(int, int) override { return false; }
    int failTime() override { return 0; }
    int lastPlayedLevel() override { return 0; }
    void FireUpdateBallPosition(ColorBall*, int, int) override {}
    void BallCollisionTopLine(ColorBall*) override {}
    void CheckBallFall() override {}
};

// The level in play: a full 12 x 40 board of red balls on tile nodes.
BoardState& FullBoard() {
    FreshRuntime();
    auto* link = engine::GameObject::Create("GameLayer")->AddComponent<QuietBoard>();
    // One object serves as both arguments. It lives on an engine object, so the link is good only
    // until the engine is reset.
    BallLinks::SetBoard(link, link);
    PoolManager::Instance().OnInit();
    auto info = std::make_shared<LevelInfo>();
    info->Columns = kColumns;
    info->Rows = kRows;
    for (int r = 0; r < kRows; ++r) {
        LevelRow row;
        // Every tile has the same colour and no cover, so a difference in colour never stops the
        // group search.
        row.Tiles.assign(kColumns, TileInfo(BallType::BaseColor, 0, BallCoverType::None));
        info->TileRows.push_back(row);
    }
    auto pair = std::make_shared<LevelDataPair>();
    pair->levelInfo = info;
    pair->levelData = std::make_shared<BoardState>(info);
    // Put in place before the balls are made: CreateBall and SetRowColumn are not handed the
    // board, so they can reach it only through shared state such as this.
    LevelManager::Instance().level = pair;
    BoardState& board = *pair->levelData;
    engine::GameObject* layer = engine::GameObject::Create("Tiles");
    board.tileNode = layer->transform();
    for (int r = 0; r < kRows; ++r) {
        auto* rowNode = engine::GameObject::Create(engine::Format("row_{0}", r));
        rowNode->transform()->SetParent(layer->transform(), false);
        // The width comes from the board, not from kColumns, so a row the board keeps shorter gets
        // no surplus nodes. It must not exceed the 12 tiles stored for the row.
        const int width = static_cast<int>(board.GetRowBalls(r).size());
        for (int c = 0; c < width; ++c) {
            auto* node = engine::GameObject::Create(engine::Format("column_{0}", c));
            node->transform()->SetParent(rowNode->transform(), false);
            // Rows run downwards from y 20: row 39, column 11 lands at about x 2.81, y 2.50.
            node->transform()->SetPosition({c * 0.51f - 2.8f, 20 - r * 0.4488f, 0});
            // A reference, so the row and column are written into the level info that the board
            // was built from.
            TileInfo& tile = info->TileRows[static_cast<std::size_t>(r)].Tiles[static_cast<std::size_t>(c)];
            tile.row = r;
            tile.column = c;
            BaseBall* ball = BallFactory::CreateBall(tile)->GetComponent<BaseBall>();
            ball->SetRowColumn(r, c);
            ball->transform()->SetParent(node->transform(), false);
        }
    }
    // The board belongs to the level held by LevelManager, so the reference is good until that
    // level is replaced or reset.
    return board;
}

void BM_GetSameColourGroup_12x40OneColour(benchmark::State& state) {
    BoardState& board = FullBoard();
    BaseBall* landed = board.GetBall(kRows - 1, kColumns / 2);
    std::size_t size = 0;
    for (auto _ : state) {
        auto group = BoardSearch::GetSameColourGroup(landed);
        size = group.size();
        benchmark::DoNotOptimize(group.data());
    }
    // The group size is reported beside the time, so a search that ended early can be told from a
    // fast one.
    state.counters["group"] = static_cast<double>(size);
    engine::Engine::Reset();
}
BENCHMARK(BM_GetSameColourGroup_12x40OneColour)->Unit(benchmark::kMicrosecond);

void BM_FindUnsupportedBalls_Full480(benchmark::State& state) {
    BoardState& board = FullBoard();
    int balls = 0;
    // Counts the filled slots before timing, so the counter shows the real load rather than an
    // assumed 480.
    for (int r = 0; r < board.rows; ++r)
        for (const auto& slot : board.GetRowBalls(r))
            if (slot) ++balls;
    for (auto _ : state) {
        auto falling = BoardSearch::FindUnsupportedBalls();
        benchmark::DoNotOptimize(falling.data());
    }
    state.counters["balls"] = balls;
    engine::Engine::Reset();
}
BENCHMARK(BM_FindUnsupportedBalls_Full480)->Unit(benchmark::kMicrosecond);

// Each iteration takes a ball from the warm pool, places it and hands it back
// (Recycle, untimed), so the pool stays warm.
void BM_CreateBallWarmPoolAndSetRowColumn(benchmark::State& state) {
    BoardState& board = FullBoard();
    // The corner ball goes back first, since each iteration places a new ball at row 0, column 0.
    board.GetBall(0, 0)->Recycle();
    TileInfo tile(BallType::BaseColor, 2, BallCoverType::None);
    tile.row = 0;
    tile.column = 0;
    for (auto _ : state) {
        engine::GameObject* go = BallFactory::CreateBall(tile);
        auto* ball = go->GetComponent<BaseBall>();
        ball->SetRowColumn(0, 0);
        state.PauseTiming();
        ball->Recycle();
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_CreateBallWarmPoolAndSetRowColumn)->Unit(benchmark::kMicrosecond);

void BM_PoolManagerOnInit(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Resets the pools each time, so OnInit has to make them anew in every iteration, not just
        // in the first.
        FreshRuntime();
        engine::Resources::ResetForTests();  // as at launch: templates read from disk
        state.ResumeTiming();
        PoolManager::Instance().OnInit();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PoolManagerOnInit)->Unit(benchmark::kMillisecond);

}  // namespace

// The BENCHMARK lines register during static initialisation, so they are known before
// RunBenchmarks reads the arguments.
int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
