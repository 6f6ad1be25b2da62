// The board skills' previews on a full 12 x 40 board, one core. Goals:
//   a rainbow preview (marks and highlights)                       under 100 us
//   the rocket's circle cast, air bubbles made solid and back       under 50 us
//   an aiming frame of a skill ball with its preview                under the shooter's 150 us
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchFight.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/balls/BaseBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/shooter/PlayerController.h"
#include "game/startup/GameController.h"

namespace {

using namespace game;

constexpr int kBigLevel = 9000;

std::shared_ptr<LevelDataPair> BigLevel() {
    auto info = std::make_shared<LevelInfo>();
    info->LevelNumber = kBigLevel;
    info->Columns = 12;
    info->Rows = 40;
    info->RandomColors = {BallColorType::Red, BallColorType::Yellow, BallColorType::Green, BallColorType::Blue};
    for (int r = 0; r < info->Rows; ++r) {
        LevelRow row;
        for (int c = 0; c < info->Columns; ++c)
            row.Tiles.emplace_back(BallType::BaseColor, (r + c) % 4, BallCoverType::None);
        info->TileRows.push_back(row);
    }
    auto pair = std::make_shared<LevelDataPair>();
    pair->levelInfo = info;
    pair->levelData = std::make_shared<BoardState>(info);
    return pair;
}

GameLayer* BigBoard() {
    GameLayer* layer = bench::FightLayer([](int32_t n) { return n == kBigLevel ? BigLevel() : nullptr; });
    GameController::Instance().skipAnimation = true;
    bench::StartLevel(kBigLevel);
    engine::Engine::Get().RunSeconds(1, 1.0f / 60);
    return layer;
}

// The lowest ball on screen: the one a player aims at.
BaseBall* LowestOnScreen() {
    BaseBall* low = nullptr;
    for (BaseBall* b : BoardState::Current()->GetBallsOnScreen(0))
        if (!low || b->transform()->position().y < low->transform()->position().y) low = b;
    return low;
}

void BM_RainbowPreview_12x40(benchmark::State& state) {
    GameLayer* layer = BigBoard();
    BaseBall* target = LowestOnScreen();
    for (auto _ : state) layer->PreviewSkillEffect(SkillType::Rainbow, target);
    state.counters["marked"] = static_cast<double>(layer->aimBalls.size());
    state.counters["onScreen"] = static_cast<double>(BoardState::Current()->GetBallsOnScreen(0).size());
    engine::Engine::Reset();
}
BENCHMARK(BM_RainbowPreview_12x40)->Unit(benchmark::kMicrosecond);

// Arg: air bubbles on screen (every n-th ball; 0 none).
void BM_RocketCast_12x40(benchmark::State& state) {
    GameLayer* layer = BigBoard();
    int bubbles = 0;
    if (const int every = static_cast<int>(state.range(0)); every > 0) {
        int i = 0;
        for (BaseBall* b : BoardState::Current()->GetBallsOnScreen(0))
            if (++i % every == 0) {
                b->ballType = BallType::AirBubble;
                GameLayer::SetIsEntity(b, false);
                ++bubbles;
            }
    }
    PlayerController& shooter = *layer->playerController->GetComponent<PlayerController>();
    shooter.shooterDir = {0.3f, 1, 0};
    for (auto _ : state) layer->PreviewSkillEffect(SkillType::Rocket, nullptr);
    state.counters["marked"] = static_cast<double>(layer->aimBalls.size());
    state.counters["bubbles"] = bubbles;
    engine::Engine::Reset();
}
BENCHMARK(BM_RocketCast_12x40)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// Arg: the skill (1 bomb, 2 rainbow, 3 thunderbolt, 4 rocket, 5 javelin) of the current ball.
void BM_AimingFrameWithSkill_12x40(benchmark::State& state) {
    GameLayer* layer = BigBoard();
    PlayerController& shooter = *layer->playerController->GetComponent<PlayerController>();
    shooter.currentBall()->SetSkill(static_cast<SkillType>(state.range(0)));
    const engine::Vector3 at = shooter.currentBall()->transform()->position();
    const engine::Vector3 aim{at.x + 0.7f, at.y + 3, 0};
    for (auto _ : state) shooter.GuideAim(aim);
    state.counters["marked"] = static_cast<double>(layer->aimBalls.size());
    engine::Engine::Reset();
}
BENCHMARK(BM_AimingFrameWithSkill_12x40)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
