// Pictures of the shooter drawn by the software renderer at 720 x 1280: level 5
// mid-aim on a bank shot (the aim line bouncing off a wall in the ball's colour,
// the target marker, the select markers, the queue, the moves counter), then a
// second after the shot arrived. Written to BUBBLE_FIGHT_SHOTS_OUT when set (to
// look at), else to the temp folder.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/balls/ColorBall.h"
#include "game/board/FightScreenFixture.h"
#include "game/shooter/PlayerController.h"

namespace game::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

class ShooterShowTest : public FightScreenTest {
protected:
    static void Mouse(engine::InputEvent::Kind kind, Vector3 world) {
        const Vector3 p = UILayers::GameFightCamera->WorldToScreenPoint(world);
        engine::InputEvent e;
        e.kind = kind;
        e.position = {p.x, p.y};
        engine::Input::QueueEvent(e);
        Frames(1);
    }
};

TEST_F(ShooterShowTest, Level5MidAimOnABankShotAndAfterTheShot) {
    StartLevel(5);
    Run(5);  // the entry move, the shooter's rise, the target tip
    PlayerController& s = *layer->playerController->GetComponent<PlayerController>();
    ASSERT_TRUE(s.CheckInputState());
    const Vector3 ball = s.currentBall()->transform()->position();
    // Towards the left wall low down: the path bounces once into the board.
    const Vector3 aim{Board().widthLeftMargin, ball.y + 1.6f, 0};
    Mouse(engine::InputEvent::Kind::MouseDown, aim);
    Frames(2);
    ASSERT_GE(s._renderPoints.size(), 3u) << "a bank shot";
    EXPECT_NEAR(s._renderPoints[1].x, Board().widthLeftMargin, 1e-3f);
    ASSERT_TRUE(s.targetTileInfo.has_value());
    Save(Render(), "bubble_shooter_level_5_aim.png");

    const TilePosition tile = *s.targetTileInfo;
    Mouse(engine::InputEvent::Kind::MouseUp, aim);
    ColorBall* shot = Board().lastFireBall->gameObject()->GetComponent<ColorBall>();
    for (int i = 0; i < 100 && shot->move; ++i) Frames(1);
    EXPECT_FALSE(shot->move);
    EXPECT_NEAR(shot->transform()->position().x, tile.position.x, 1e-4f);
    EXPECT_NEAR(shot->transform()->position().y, tile.position.y, 1e-4f);
    Run(1);  // the turn resolves: the board may scroll by a row
    Save(Render(), "bubble_shooter_level_5_after.png");
}

}  // namespace
}  // namespace game::testing
