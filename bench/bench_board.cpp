// The board controller, the shot flight and the shooter on one core. Goals:
//   "RetryGame" to a built 12 x 40 board (480 balls, warm pools)     under 15 ms
//   a frame of level 30 on screen, software renderer, 720 x 1280    under 8 ms
//   one physics step of a flying ball                                under 10 us
//   one aiming frame on a full 12 x 40 board (rays, tile look-up,
//     group highlight, aim line)                                     under 150 us
//   RefreshQueueColors                                               under 10 us
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/BenchFight.h"
#include "bench/BenchLevels.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "game/GameComponents.h"
#include "game/balls/BallFactory.h"
#include "game/balls/ColorBall.h"
#include "game/balls/PoolManager.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelManager.h"
#include "game/fight/GameUIPanel.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/shooter/PlayerController.h"
#include "game/startup/GameController.h"

namespace {

using namespace game;

constexpr int kBigLevel = 9000;

// A 12 x 40 board of balls in four colours.
std::shared_ptr<LevelDataPair> BigLevel() {
    auto info = std::make_shared<LevelInfo>();
    info->LevelNumber = kBigLevel;
    info->Columns = 12;
    info->Rows = 40;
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

using bench::BuiltInLevel;

GameLayer* FightLayer() {
    return bench::FightLayer([](int32_t n) { return n == kBigLevel ? BigLevel() : BuiltInLevel(n); });
}

using bench::StartLevel;

void BM_RetryGame_12x40(benchmark::State& state) {
    FightLayer();
    StartLevel(kBigLevel);
    engine::Engine::Get().RunFrames(2, 1.0f / 60);
    for (auto _ : state) {
        StartLevel(kBigLevel);
        state.PauseTiming();
        engine::Engine::Get().Step(1.0f / 60);  // the old tile nodes go at the end of the frame
        state.ResumeTiming();
    }
    int balls = 0;
    for (const auto& row : BoardState::Current()->allBallTiles)
        for (const auto& slot : row) balls += slot ? 1 : 0;
    state.counters["balls"] = balls;
    engine::Engine::Reset();
}
BENCHMARK(BM_RetryGame_12x40)->Unit(benchmark::kMillisecond);

void BM_Level30Frame_Software720x1280(benchmark::State& state) {
    engine::InstallSdlGraphics();
    auto device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
    engine::RenderSystem::Get().SetDevice(device.get());
    FightLayer();
    StartLevel(30);
    engine::Engine::Get().RunSeconds(2.5f, 1.0f / 60);  // after the entry move
    // Every timed frame draws: a still board would otherwise skip its drawing.
    engine::RenderSystem::Get().SetDrawEveryFrame(true);
    for (auto _ : state) engine::Engine::Get().Step(1.0f / 60);
    engine::RenderSystem::Get().SetDrawEveryFrame(false);
    state.counters["draws"] = engine::RenderSystem::Get().lastFrame().drawCalls;
    engine::Engine::Reset();
    engine::RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_Level30Frame_Software720x1280)->Unit(benchmark::kMillisecond);

// The same frame with the in-level display over the board, as a level is played.
void BM_Level30FrameWithDisplay_Software720x1280(benchmark::State& state) {
    engine::InstallSdlGraphics();
    auto device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
    engine::RenderSystem::Get().SetDevice(device.get());
    FightLayer();
    engine::GameObject* ui = engine::GameObject::CreateUI("GameUI");
    ui->AddComponent<engine::Canvas>();
    ui->rectTransform()->SetSizeDelta({720, 1280});
    for (const char* name : {"BgPnl", "BgPnl2", "PopPnl", "TopPnl"}) {
        engine::GameObject* go = engine::GameObject::CreateUI(name);
        go->transform()->SetParent(ui->transform(), false);
        go->rectTransform()->StretchToParent();
    }
    engine::GameObject::Create("UICamera")->transform()->SetParent(ui->transform(), false);
    ui->AddComponent<game::PanelMgr>();
    LevelManager::Instance().currentLevel = 30;
    StartLevel(30);
    if (!game::PanelMgr::Instance().ShowPanel<game::GameUIPanel>(game::UILayers::s_bgPanel2.get())) {
        state.SkipWithError("the in-level display did not open");
        return;
    }
    engine::Engine::Get().RunSeconds(2.5f, 1.0f / 60);  // after the entry move
    engine::RenderSystem::Get().SetDrawEveryFrame(true);
    for (auto _ : state) engine::Engine::Get().Step(1.0f / 60);
    engine::RenderSystem::Get().SetDrawEveryFrame(false);
    state.counters["draws"] = engine::RenderSystem::Get().lastFrame().drawCalls;
    game::PanelMgr::ResetForTests();
    engine::Engine::Reset();
    engine::RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_Level30FrameWithDisplay_Software720x1280)->Unit(benchmark::kMillisecond);

// A shot bouncing between the walls of level 30's board, one physics step (0.02 s, 0.5 units) at a time.
void BM_FlightPhysicsStep(benchmark::State& state) {
    FightLayer();
    StartLevel(30);
    engine::Engine::Get().RunSeconds(2.5f, 1.0f / 60);
    auto* shot = BallFactory::CreateBall(BallType::BaseColor)->GetComponent<ColorBall>();
    shot->Init(BallColorType::Red, false);
    shot->EnableBallTrailRenderer(true);
    shot->transform()->SetPosition({0, -4, 0});
    shot->Fire({1, 0, 0}, {0, 50}, nullptr, nullptr);
    engine::TimeState& time = engine::Time::State();
    time.inFixedStep = true;
    time.fixedDeltaTime = 0.02f;
    for (auto _ : state) shot->FixedUpdate();
    time.inFixedStep = false;
    if (!shot->move) state.SkipWithError("the shot stopped");
    engine::Engine::Reset();
}
BENCHMARK(BM_FlightPhysicsStep)->Unit(benchmark::kMicrosecond);

// The shooter of a full 12 x 40 board with its queue filled.
PlayerController& ShooterOfTheBigBoard() {
    GameLayer* layer = FightLayer();
    GameController::Instance().skipAnimation = true;
    StartLevel(kBigLevel);
    engine::Engine::Get().RunSeconds(1, 1.0f / 60);
    return *layer->playerController->GetComponent<PlayerController>();
}

// Arg 0: a bank shot off the left wall into the bottom of the board; arg 1: nearly
// level, so all ten rays are cast between the walls.
void BM_AimingFrame_12x40(benchmark::State& state) {
    PlayerController& shooter = ShooterOfTheBigBoard();
    const engine::Vector3 at = shooter.currentBall()->transform()->position();
    const float wall = BoardState::Current()->widthLeftMargin;
    const engine::Vector3 aim =
        state.range(0) == 0 ? engine::Vector3{wall, at.y + 2.5f, 0} : engine::Vector3{at.x + 100, at.y + 1, 0};
    for (auto _ : state) shooter.GuideAim(aim);
    state.counters["points"] = static_cast<double>(shooter._renderPoints.size());
    state.counters["target"] = shooter.targetTileInfo ? 1 : 0;
    engine::Engine::Reset();
}
BENCHMARK(BM_AimingFrame_12x40)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RefreshQueueColors(benchmark::State& state) {
    PlayerController& shooter = ShooterOfTheBigBoard();
    for (auto _ : state) shooter.RefreshQueueColors();
    engine::Engine::Reset();
}
BENCHMARK(BM_RefreshQueueColors)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
