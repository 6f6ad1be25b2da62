// Pictures at 720 x 1280 of a board holding the gravity-free kinds of the
// holes-and-bubbles family (both hole states), a shot mid-swallow and a white
// bubble mid-change, and a rotating board around its gravity ball. Written to
// BUBBLE_FIGHT_SHOTS_OUT when set (to look at), else to the temp folder.

#include <gtest/gtest.h>

#include "game/balls/ColorBall.h"
#include "game/board/FightScreenFixture.h"
#include "game/shooter/PlayerController.h"

namespace game::testing {
namespace {

class HoleAndBubbleShowTest : public FightScreenTest {
protected:
    PlayerController& Shooter() { return *layer->playerController->GetComponent<PlayerController>(); }
    static void Put(LevelInfo& l, int row, int column, BallType kind, int param = 0,
                    BallCoverType cover = BallCoverType::None) {
        l.TileRows[static_cast<std::size_t>(row)].Tiles[static_cast<std::size_t>(column)] = {kind, param, cover};
    }
    ColorBall* Land(int row, int column, BallColorType colour) {
        auto* shot = static_cast<ColorBall*>(Shooter().currentBall());
        shot->UpdateColor(colour);
        shot->transform()->SetParent(Board().GetTileNode(row, column), false);
        shot->transform()->SetLocalPosition({0, 0, 0});
        shot->SetRowColumn(row, column);
        layer->isTurnEndState = false;
        return shot;
    }
};

TEST_F(HoleAndBubbleShowTest, EveryKindThenASwallowAndAWhiteBubbleChange) {
    LevelInfo& level = Picture(
        1, {"RRYYGGBBRRY", "RYYGGBBRRY", "YYGGBBRRYYG", "YGGBBRRYYG", "GGBBRRYYGGB", "..........", "..........."}, 11);
    Put(level, 1, 2, BallType::BlackHole);
    Put(level, 1, 5, BallType::ChangeBlackHole, 1);
    Put(level, 1, 8, BallType::ChangeBlackHole, 2);
    Put(level, 2, 1, BallType::WhiteBubble);
    Put(level, 2, 4, BallType::WhiteBubble2);
    Put(level, 2, 7, BallType::WhiteBubble, 0, BallCoverType::Ice);
    Put(level, 3, 1, BallType::Elfball, 0);
    Put(level, 3, 4, BallType::Elfball, 3);
    Put(level, 3, 7, BallType::AirBubble);
    Put(level, 4, 2, BallType::Cloud);
    Put(level, 4, 8, BallType::Cloud);
    Put(level, 4, 5, BallType::AirBubble);
    StartLevel(1);
    Run(5);
    Save(Render(), "bubble_holes_bubbles_board.png");
    EXPECT_NE(Board().GetBall(1, 2), nullptr);

    // A blue shot under the black hole: drawn into it.
    ColorBall* shot = Land(2, 2, BallColorType::Blue);
    Board().GetBall(1, 2)->OnHit(shot);
    Run(0.35f);
    Save(Render(), "bubble_holes_mid_swallow.png");
    Run(1);
    EXPECT_NE(Board().GetBall(2, 2), shot);

    // The reds beside the first white bubble go: it turns red.
    BaseBall* bubble = Board().GetBall(2, 1);
    ASSERT_NE(bubble, nullptr);
    layer->PlayEliminateBallAnimation(std::vector<BaseBall*>{Board().GetBall(1, 0), Board().GetBall(1, 1)}, nullptr,
                                      0.03f);
    Run(0.12f);
    Save(Render(), "bubble_holes_mid_white_change.png");
    ASSERT_NE(Board().GetBall(2, 1), nullptr);
    EXPECT_EQ(Board().GetBall(2, 1)->ballType, BallType::BaseColor);
}

TEST_F(HoleAndBubbleShowTest, ARotatingBoardAroundItsGravityBall) {
    StartLevel(36);
    Run(2.5f);
    Save(Render(), "bubble_gravity_level_36_spinning.png");
    ASSERT_NE(layer->gravityBall.get(), nullptr);
}

}  // namespace
}  // namespace game::testing
