// The fight screen with the lava, slime, snowman, snowball and rune balls, drawn
// by the software renderer at 720 x 1280 (see FightScreenFixture.h): the kinds at
// rest, lava arcs and rune trails in flight. Also what the real board controller
// does with them: the turn-end pass steps the slime and the snowman, and a
// restart ends the old attempt's throws.

#include <gtest/gtest.h>

#include "engine/render/PixelImage.h"
#include "game/balls/special/SlimeBall.h"
#include "game/balls/special/SnowmanBall.h"
#include "game/board/FightScreenFixture.h"

namespace game::testing {
namespace {

// Gives the tests one plain board to place special balls on, and fills the layer's on-screen list
// for those that call the turn-end pass themselves.
class SpreadingBallsFightShowTest : public FightScreenTest {
protected:
    struct Placed {
        int row, column;
        BallType kind;
        int param;
    };
    // Writes over the plain ball at each place; BallType::None empties the tile instead. Has to be
    // called before StartLevel(900) to have an effect.
    LevelInfo& Board900(std::initializer_list<Placed> placed) {
        LevelInfo& level = Picture(
            900, {"RRRGGGBBB", "RRGGGBBB", "YYYRRRGGG", "YYRRRGGG", "BBBYYYRRR", "BBYYYRRR", "GGGBBBYYY", "GGBBBYYY"},
            9);
        for (const auto& p : placed)
            level.TileRows[static_cast<std::size_t>(p.row)].Tiles[static_cast<std::size_t>(p.column)] = {
                p.kind, p.param, BallCoverType::None};
        return level;
    }
    // Replaces the list with the balls on screen at this moment, so call it once the level has
    // settled and right before the turn-end pass.
    static void ListOnScreen(GameLayer& layer) {
        layer.ScrollScreenBalls.clear();
        for (BaseBall* b : Board().GetBallsOnScreen(0)) layer.ScrollScreenBalls.emplace_back(b);
    }
};

TEST_F(SpreadingBallsFightShowTest, TheKindsAtRest) {
    Board900({{2, 1, BallType::Lava, 0},
              {2, 4, BallType::Slime, 1},
              {2, 7, BallType::Slime, 0},
              {4, 1, BallType::Snowman, 0},
              {4, 4, BallType::Snowball, 0},
              {4, 7, BallType::Rune, 0},
              {6, 2, BallType::Lava, 0},
              {6, 5, BallType::Rune, 0},
              {7, 3, BallType::Snowball, 0}});
    StartLevel(900);
    Run(2.5f);
    // Checks one ball of each kind; the second ones on the board are there for the picture only.
    for (auto [r, c, kind] : {std::tuple{2, 1, BallType::Lava},
                              {2, 4, BallType::Slime},
                              {4, 1, BallType::Snowman},
                              {4, 4, BallType::Snowball},
                              {4, 7, BallType::Rune}}) {
        const BaseBall* ball = Board().GetBall(r, c);
        ASSERT_NE(ball, nullptr) << BallTypeName(kind);
        EXPECT_EQ(ball->ballType, kind);
    }
    Save(Render(), "bubble_fight_spreading_balls.png");
}

TEST_F(SpreadingBallsFightShowTest, LavaArcsAndRuneTrailsInFlight) {
    Board900({{3, 4, BallType::Lava, 0}, {5, 2, BallType::Rune, 0}});
    StartLevel(900);
    Run(2.5f);
    // Sets the lava off directly, without a shot, and 0.3 seconds later its arcs are still in
    // flight.
    Board().GetBall(3, 4)->EliminateEffect(nullptr);
    Run(0.3f);
    EXPECT_GT(layer->getAnmCount(), 0);
    Save(Render(), "bubble_fight_lava_arcs.png");
    Run(3);
    // Fetched only after the lava's throws have ended, because a pointer taken earlier could be
    // out of date if they changed this tile.
    BaseBall* rune = Board().GetBall(5, 2);
    ASSERT_NE(rune, nullptr);
    rune->EliminateEffect(nullptr);
    Run(0.4f);
    Save(Render(), "bubble_fight_rune_trails.png");
    Run(4);
    // An animation that was counted at its start but not at its end would keep this above 0.
    EXPECT_EQ(layer->getAnmCount(), 0);
}

TEST_F(SpreadingBallsFightShowTest, TheTurnEndPassStepsTheSlimeAndTheSnowman) {
    // The empty tile at (4,4), right beside the slime at (4,3), is where the new ball is expected.
    Board900({{4, 3, BallType::Slime, 1}, {4, 4, BallType::None, 0}, {6, 1, BallType::Snowman, 0}});
    StartLevel(900);
    Run(2.5f);
    auto* snowman = dynamic_cast<SnowmanBall*>(Board().GetBall(6, 1));
    ASSERT_NE(snowman, nullptr);
    ListOnScreen(*layer);
    layer->ShootingFinishUpdateBallStatus();
    // Checked before any time runs: the pass itself steps the counter and takes the snowman off
    // its tile, while the jump is still to come.
    EXPECT_EQ(snowman->CreateBallTime, 2);
    EXPECT_NE(Board().GetBall(6, 1), snowman) << "it jumped";
    Save(Render(), "bubble_fight_slime_and_snowman_mid_step.png");
    Run(2);
    EXPECT_EQ(layer->getAnmCount(), 0);
    ASSERT_NE(Board().GetBall(4, 4), nullptr) << "the slime's new ball";
    EXPECT_TRUE(Board().GetBall(4, 4)->gameObject()->activeSelf());
    ASSERT_NE(Board().GetBall(6, 1), nullptr);
    // Once the jump is over, the tile the snowman left holds a snowball.
    EXPECT_EQ(Board().GetBall(6, 1)->ballType, BallType::Snowball);
    EXPECT_FALSE(LogHas("SlimeBall.CreatBall"));
    EXPECT_FALSE(LogHas("SnowmanBall.SnowmanSkill"));
}

TEST_F(SpreadingBallsFightShowTest, ARestartEndsTheOldAttemptsThrowsAndJumps) {
    Board900({{3, 4, BallType::Lava, 0}, {6, 1, BallType::Snowman, 0}});
    StartLevel(900);
    Run(2.5f);
    ListOnScreen(*layer);
    layer->ShootingFinishUpdateBallStatus();  // the snowman jumps
    Board().GetBall(3, 4)->EliminateEffect(nullptr);
    // So short that the jump and the lava's throws are still under way when the level restarts; a
    // longer run would let them finish and test nothing.
    Run(0.1f);
    StartLevel(900);
    Run(2.5f);
    // Counted once the new attempt has settled. Anything landing late from the old one would
    // change the number in the 3 seconds that follow.
    const int balls = BallCount(Board());
    Run(3);
    EXPECT_EQ(BallCount(Board()), balls) << "nothing of the old attempt lands in the new one";
    EXPECT_EQ(layer->getAnmCount(), 0);
    ASSERT_NE(Board().GetBall(6, 1), nullptr);
    // The snowman is back on its first tile, and no snowball has taken its place.
    EXPECT_EQ(Board().GetBall(6, 1)->ballType, BallType::Snowman);
}

}  // namespace
}  // namespace game::testing
