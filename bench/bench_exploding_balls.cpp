// The exploding and ray kinds on one core. Goals:
//   the arrows ray across a full 12 x 40 board (the physics query and its
//     filtering, ArrowsBall::BallsOnRay)                                  under 20 us
//   one frame with 40 animated specials of these kinds (candles and lamps
//     with their skeletons and smoke, bombs, arrows, fireworks) on the
//     board, software renderer, 720 x 1280                                 under 10 ms
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFight.h"
#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "game/balls/special/ArrowsBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/startup/GameController.h"

namespace {

using namespace game;

constexpr int kLevel = 9003;
constexpr int kColumns = 12;

// rows x 12 colour balls; `specials` of the kinds spread over the board.
std::shared_ptr<LevelDataPair> Board(int rows, int specials) {
    auto info = std::make_shared<LevelInfo>();
    info->LevelNumber = kLevel;
    info->Columns = kColumns;
    info->Rows = rows;
    info->isLongLineHead = true;
    info->ActionNumber = 30;
    info->Mode = LevelMode::ClearAll;
    info->RandomColors = {BallColorType::Red, BallColorType::Yellow, BallColorType::Green, BallColorType::Blue};
    const TileInfo kinds[] = {
        {BallType::Candle, 0, BallCoverType::None},    {BallType::Lamp, 2, BallCoverType::None},
        {BallType::TimedBomb, 0, BallCoverType::None}, {BallType::Arrows, 3, BallCoverType::None},
        {BallType::Lamp, 2, BallCoverType::None},      {BallType::Firework, 0, BallCoverType::None},
        {BallType::Candle, 0, BallCoverType::None},    {BallType::Bangalore, 0, BallCoverType::None}};
    int placed = 0;
    for (int r = 0; r < rows; ++r) {
        LevelRow row;
        const int width = r % 2 == 0 ? kColumns : kColumns - 1;
        for (int c = 0; c < kColumns; ++c) {
            if (c >= width) {
                row.Tiles.emplace_back();
            } else if (placed < specials && (r * kColumns + c) % 2 == 1) {
                row.Tiles.push_back(kinds[placed++ % 8]);
            } else {
                row.Tiles.emplace_back(BallType::BaseColor, (r + c / 2) % 4, BallCoverType::None);
            }
        }
        info->TileRows.push_back(row);
    }
    auto pair = std::make_shared<LevelDataPair>();
    pair->levelInfo = info;
    pair->levelData = std::make_shared<BoardState>(info);
    return pair;
}

GameLayer* Start(int rows, int specials) {
    GameLayer* layer =
        bench::FightLayer([rows, specials](int32_t n) { return n == kLevel ? Board(rows, specials) : nullptr; });
    GameController::Instance().skipAnimation = true;
    bench::StartLevel(kLevel);
    engine::Engine::Get().RunSeconds(1, 1.0f / 60);
    return layer;
}

// From the bottom-left ball up and to the right across every row of a 40-row board.
void BM_ArrowsRay_12x40(benchmark::State& state) {
    Start(40, 0);
    BoardState& board = *BoardState::Current();
    BaseBall* from = board.GetBall(39, 0);
    if (!from) {
        state.SkipWithError("no ball at the bottom row");
        return;
    }
    const engine::Vector3 at = from->transform()->position();
    std::size_t taken = 0;
    for (auto _ : state) {
        taken = ArrowsBall::BallsOnRay({at.x, at.y}, ArrowsBallDirection::RightUp, from).size();
        benchmark::DoNotOptimize(taken);
    }
    state.counters["balls_on_ray"] = static_cast<double>(taken);
    engine::Engine::Reset();
}
BENCHMARK(BM_ArrowsRay_12x40)->Unit(benchmark::kMicrosecond);

void BM_Frame_40AnimatedSpecials_Software(benchmark::State& state) {
    engine::InstallSdlGraphics();
    auto dev = engine::SdlRenderDevice::CreateSoftware(720, 1280);
    engine::RenderSystem::Get().SetDevice(dev.get());
    Start(10, 40);
    for (auto _ : state) engine::Engine::Get().Step(1.0f / 60);
    int specials = 0;
    for (const auto& row : BoardState::Current()->allBallTiles)
        for (const auto& slot : row)
            if (slot && slot->ballType != BallType::BaseColor) ++specials;
    state.counters["specials"] = specials;
    engine::Engine::Reset();
    engine::RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_Frame_40AnimatedSpecials_Software)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
