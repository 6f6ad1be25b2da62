// The exploding kinds inside real turns: the candle burns once a shot and the
// turn still ends; the turn end turns arrows, switches lamps and counts bombs down.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/ColorBall.h"
#include "game/balls/special/ArrowsBall.h"
#include "game/balls/special/CandleBall.h"
#include "game/balls/special/LampBall.h"
#include "game/balls/special/TimedBombBall.h"
#include "game/board/GameLayerFixture.h"
#include "game/shooter/PlayerController.h"

namespace game::testing {
namespace {

class ExplodingBallsTurnTest : public GameLayerTest {
protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        GameController::Instance().skipAnimation = true;
    }
    PlayerController& Shooter() { return *layer->playerController->GetComponent<PlayerController>(); }
    static void Put(LevelInfo& level, int row, int column, BallType kind, int param = 0) {
        level.TileRows[static_cast<std::size_t>(row)].Tiles[static_cast<std::size_t>(column)] =
            TileInfo(kind, param, BallCoverType::None);
    }
    // The shooter's current ball, coloured, landed in (row, column) and resolved; runs until the turn ends.
    void Shoot(int row, int column, BallColorType colour, float most = 8) {
        auto* shot = static_cast<ColorBall*>(Shooter().currentBall());
        ASSERT_NE(shot, nullptr);
        shot->UpdateColor(colour);
        shot->transform()->SetParent(Board().GetTileNode(row, column), false);
        shot->transform()->SetLocalPosition({0, 0, 0});
        shot->SetRowColumn(row, column);
        layer->isTurnEndState = false;
        layer->IsComboState = false;
        layer->ResolveLandedBall(shot);
        for (float t = 0; t < most && !(layer->isTurnEndState && layer->IsBoardAtRest()); t += kDt) Frames(1);
    }
};

// The fight screen's top edge lies about row 4 of a small board, and a shot into a
// new row scrolls the board up: the specials sit below the edge and the shots land
// in the lowest row, so the turn steps reach them.
TEST_F(ExplodingBallsTurnTest, ACandleBurnsOnceAShotAndTheTurnEnds) {
    LevelInfo& level = Picture(1, {"RYRYR", "YRYR", "RYRYR", "YRYR", "GGBGG", "BYYB", "RRR.."}, 5);
    Put(level, 4, 2, BallType::Candle);
    StartLevel(1);
    Run(0.8f);
    ASSERT_NE(dynamic_cast<CandleBall*>(Board().GetBall(4, 2)), nullptr);

    Shoot(6, 3, BallColorType::Purple);
    EXPECT_TRUE(layer->isTurnEndState) << "the turn with a candle ends";
    EXPECT_EQ(Board().GetBall(5, 1), nullptr);
    EXPECT_EQ(Board().GetBall(5, 2), nullptr);
    EXPECT_NE(Board().GetBall(6, 2), nullptr) << "one burn a shot, not one a fall check";
    EXPECT_EQ(layer->anmCount, 0);

    Run(0.5f);
    Shoot(6, 4, BallColorType::Purple);
    EXPECT_TRUE(layer->isTurnEndState);
    EXPECT_EQ(Board().GetBall(6, 2), nullptr) << "the next shot burns the next row down";
    EXPECT_NE(Board().GetBall(6, 1), nullptr);
    EXPECT_NE(Board().GetBall(4, 2), nullptr);
}

TEST_F(ExplodingBallsTurnTest, TheTurnEndTurnsArrowsSwitchesLampsAndCountsBombsDown) {
    LevelInfo& level = Picture(1, {"RYRYRYR", "YRYRYR", "RYRYRYR", "YRYRYR", "GGGGGGG", "......", "......."}, 7);
    Put(level, 4, 2, BallType::Arrows, 0);
    Put(level, 4, 3, BallType::Lamp, 2);
    Put(level, 4, 4, BallType::TimedBomb);
    StartLevel(1);
    Run(0.8f);
    auto* arrows = dynamic_cast<ArrowsBall*>(Board().GetBall(4, 2));
    auto* lamp = dynamic_cast<LampBall*>(Board().GetBall(4, 3));
    auto* bomb = dynamic_cast<TimedBombBall*>(Board().GetBall(4, 4));
    ASSERT_TRUE(arrows && lamp && bomb);
    ASSERT_TRUE(lamp->LampSwitch) << "a lamp of parameter 2 starts on";

    Shoot(5, 0, BallColorType::Red);
    Run(0.5f);
    EXPECT_TRUE(layer->isTurnEndState);
    EXPECT_NE(arrows->currentArrowsBallDirection, ArrowsBallDirection::Left);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(arrows->ballImage->transform()->rotationZ(), arrows->GetAngle()), 0, 0.01f);
    EXPECT_FALSE(lamp->LampSwitch);
    auto* smoke =
        lamp->transform()->Find("Ball_Sprite/vrk_smoke_db")->gameObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(smoke->main.maxParticles, 0);
    EXPECT_EQ(bomb->Type, 2);
    EXPECT_EQ(bomb->NumImg->spritePath(), TimedBombBall::NumSpritePath(2));
    EXPECT_EQ(layer->anmCount, 0);
}

}  // namespace
}  // namespace game::testing
