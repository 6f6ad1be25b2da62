// Pictures of a turn on level 8 at 720 x 1280: mid-elimination with the score
// popups, the unsupported balls falling, the board after its scroll, then a
// second eliminating shot's doubled popups; and a block that falls and bounces
// once the row it hung from is popped. Written to BUBBLE_FIGHT_SHOTS_OUT
// when set (to look at), else to the temp folder.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "game/balls/ColorBall.h"
#include "game/board/BoardSearch.h"
#include "game/board/FightScreenFixture.h"
#include "game/shooter/PlayerController.h"

namespace game::testing {
namespace {

using engine::Vector3;

class TurnShowTest : public FightScreenTest {
protected:
    static void Mouse(engine::InputEvent::Kind kind, Vector3 world) {
        const Vector3 p = UILayers::GameFightCamera->WorldToScreenPoint(world);
        engine::InputEvent e;
        e.kind = kind;
        e.position = {p.x, p.y};
        engine::Input::QueueEvent(e);
        Frames(1);
    }
    PlayerController& Shooter() { return *layer->playerController->GetComponent<PlayerController>(); }

    // Aims until the target tile touches a group of two or more, takes its colour and fires.
    // Returns the size of the group the shot makes.
    int FireIntoAGroup() {
        PlayerController& s = Shooter();
        const Vector3 ball = s.currentBall()->transform()->position();
        for (int step = 0; step < 140; ++step) {
            const float angle = (20.0f + static_cast<float>(step)) * 3.14159265f / 180;
            const Vector3 aim{ball.x + std::cos(angle) * 3, ball.y + std::sin(angle) * 3, 0};
            Mouse(engine::InputEvent::Kind::MouseDown, aim);
            if (!s.targetTileInfo) continue;
            const TilePosition t = *s.targetTileInfo;
            for (BaseBall* n : Board().GetNeighbourBalls(t.row, t.column, 1)) {
                if (n->ballType != BallType::BaseColor) continue;
                const auto group = BoardSearch::GetSameColourGroup(n);
                if (group.size() < 2) continue;
                s.currentBall()->UpdateColor(n->ballColorType);
                Mouse(engine::InputEvent::Kind::MouseUp, aim);
                return static_cast<int>(group.size()) + 1;
            }
        }
        return 0;
    }
    void Settle(float most) {
        for (float t = 0; t < most && !(layer->isTurnEndState && layer->IsBoardAtRest()); t += kDt) Frames(1);
    }
};

TEST_F(TurnShowTest, Level8TurnPopsAGroupDropsWhatHungFromItAndScrolls) {
    StartLevel(8);
    Run(5);
    ASSERT_TRUE(Shooter().CheckInputState());
    const int before = BallCount(Board());
    ASSERT_GE(FireIntoAGroup(), 3);
    Run(0.55f);
    Save(Render(), "bubble_turn_level_8_eliminating.png");
    Run(0.35f);
    Save(Render(), "bubble_turn_level_8_falling.png");
    Settle(8);
    EXPECT_TRUE(layer->isTurnEndState);
    EXPECT_LT(BallCount(Board()), before - 2);
    EXPECT_GT(Board().score, 0);
    Run(1.5f);
    Save(Render(), "bubble_turn_level_8_after_scroll.png");

    // The next shot that eliminates scores twice as much per ball.
    ASSERT_TRUE(Shooter().CheckInputState());
    ASSERT_EQ(GameLayer::GetComboCount(), 2);
    ASSERT_GE(FireIntoAGroup(), 3);
    Run(0.55f);
    Save(Render(), "bubble_turn_level_8_second_shot_doubled.png");
    Settle(8);
    EXPECT_TRUE(layer->isTurnEndState);
}

// A block that hangs from the top row alone: a yellow shot under that row pops
// it, and the block falls and bounces at the bottom of the screen.
TEST_F(TurnShowTest, ABlockThatHungFromAPoppedRowFallsAndBounces) {
    Picture(1, {"YYYYYYYYYYY", "RGBRGB", "BRGBRG", "GBRGBR", "RGBRGB", "BRGBRG"}, 11);
    StartLevel(1);
    Run(5);
    PlayerController& s = Shooter();
    ASSERT_TRUE(s.CheckInputState());
    const int before = BallCount(Board());
    const Vector3 under = Board().GetTileNode(1, 8)->position();
    Mouse(engine::InputEvent::Kind::MouseDown, under);
    ASSERT_TRUE(s.targetTileInfo);
    ASSERT_EQ(s.targetTileInfo->row, 1);
    s.currentBall()->UpdateColor(BallColorType::Yellow);
    Mouse(engine::InputEvent::Kind::MouseUp, under);
    // The 12 yellow balls go by 1.5 s, then the fall check drops the block.
    Run(1.75f);
    Save(Render(), "bubble_turn_block_falling.png");
    Run(0.5f);
    Save(Render(), "bubble_turn_block_bouncing.png");
    Settle(8);
    EXPECT_TRUE(layer->isTurnEndState);
    EXPECT_EQ(BallCount(Board()), 0) << "of " << before;
}

}  // namespace
}  // namespace game::testing
