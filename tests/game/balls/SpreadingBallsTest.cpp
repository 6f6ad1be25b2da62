// The lava, slime, snowman, snowball and rune balls: their choices, their
// turn-end steps, and the delayed steps that hold the animation counter.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/balls/BallFactory.h"
#include "game/balls/PoolManager.h"
#include "game/balls/special/LavaBall.h"
#include "game/balls/special/RuneBall.h"
#include "game/balls/special/SlimeBall.h"
#include "game/balls/special/SnowmanBall.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

using Colour = BallColorType;

// Sets off balls that act on other tiles and checks where each ball ends up. The board's tiles
// change as soon as a step begins, while the animation catches up over the next frames. In
// between, anmCount stands for the pieces still moving, and it must be back at 0 once they are
// done. The tests therefore look at the tiles directly after the call, then run frames and look at
// the counter again. Choices made at random are either repeated many times or forced by a board
// with a single possible outcome.
class SpreadingBallsTest : public BallsTest {
protected:
    void SetUp() override {
        BallsTest::SetUp();
        PoolManager::Instance().OnInit();
        PlugBoard();
    }
    // Inactive is the whole test, so a slime's new ball that stands hidden in its tile reads as
    // pooled too. Look at the tile as well to tell the two apart.
    static bool InPool(const BaseBall* ball) { return !ball->gameObject()->activeSelf(); }
    // Direction 1 faces right and 0 faces left. The result is null if the factory made some other
    // kind.
    SlimeBall* PlaceSlime(int row, int column, int direction) {
        return dynamic_cast<SlimeBall*>(Place(row, column, BallType::Slime, direction));
    }
    // Counts occupied tiles, whatever they hold: hidden balls and the special ball under test are
    // included.
    static int Balls() {
        int n = 0;
        for (const auto& row : Board().allBallTiles)
            for (const auto& slot : row)
                if (slot) ++n;
        return n;
    }
};

// --- lava --------------------------------------------------------------------------------------

TEST_F(SpreadingBallsTest, ALavaBallByTwoAdjacentBallsThrowsOnceAndTheBlastTakesBoth) {
    Play({"RG..", "..."}, 4);
    // The lava lies apart from the pair. Its targets must be at least three steps apart, so of the
    // adjacent R and G just one can be chosen, and the blast around it reaches the other.
    BaseBall* lava = Place(1, 2, BallType::Lava);
    ASSERT_NE(dynamic_cast<LavaBall*>(lava), nullptr);
    lava->EliminateEffect(nullptr);
    EXPECT_EQ(m_board->anmCount, 1) << "one throw: the second finds no candidate and an empty reserve";
    EXPECT_NE(At(0, 0), nullptr) << "the lava is still in flight";
    Frames(40);
    EXPECT_EQ(m_board->anmCount, 0);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(At(0, 1), nullptr);
}

TEST_F(SpreadingBallsTest, LavaTargetsLieAtLeastThreeStepsApart) {
    Play({"RYGBRYGBRY", "GBRYGBRYG", "RYGBRYGBRY", "GBRYGBRYG", "RYGBRYGBRY", "GBRYGBRYG"}, 10);
    // The choice is random, so one lucky round would prove little.
    for (int round = 0; round < 30; ++round) {
        const std::vector<BaseBall*> chosen = LavaBall::ChooseTargets(Board().GetBallsOnScreen(0));
        ASSERT_EQ(chosen.size(), 3u);
        for (BaseBall* a : chosen) {
            // Lists the balls within two steps of a target. Another target in that list would be
            // closer than the required three.
            const auto near = Board().GetNeighbourBalls(a->row, a->column, 2);
            for (BaseBall* b : chosen)
                EXPECT_TRUE(a == b || std::find(near.begin(), near.end(), b) == near.end())
                    << a->row << "," << a->column << " and " << b->row << "," << b->column;
        }
    }
}

TEST_F(SpreadingBallsTest, ALavaBlastTakesItsTargetsNeighboursAndSetsOffALavaBallAmongThem) {
    Play({"....", "...", "...."}, 4, true, true);
    BaseBall* second = Place(0, 0, BallType::Lava);
    Place(0, 1, BallType::BaseColor, 0);
    // Its candidates are the lava at (0, 0) and the ball at (0, 1).
    BaseBall* first = Place(2, 3, BallType::Lava);
    // One throw (the two are adjacent): whichever it hits, the blast takes the other.
    first->EliminateEffect(nullptr);
    EXPECT_EQ(m_board->anmCount, 1);
    // More frames than for a single throw, since the lava ball caught in the blast goes off in its
    // turn. The counter must come back to 0 after that as well.
    Frames(80);
    EXPECT_EQ(m_board->anmCount, 0);
    EXPECT_TRUE(InPool(second));
    EXPECT_EQ(Balls(), 0);
}

// --- slime -------------------------------------------------------------------------------------

TEST_F(SpreadingBallsTest, ASlimeWithNoRoomInItsWayDoesNothing) {
    // Three ways to have no room: no tile to the right of column 3, a right side filled by R and G
    // up to the edge with no gap to push them into, and no tile to the left of column 0.
    const struct {
        const char* name;
        std::vector<std::string> picture;
        int column, direction;
    } cases[] = {
        {"right at the row's end", {"RG.."}, 3, 1},
        {"right with a full row", {"..RG"}, 1, 1},
        {"left at the row's start", {"..RG"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.picture, 4);
        SlimeBall* slime = PlaceSlime(0, c.column, c.direction);
        ASSERT_NE(slime, nullptr);
        // Taken after the slime is placed, so the slime is part of both counts.
        const int before = Balls();
        slime->CreatBall();
        EXPECT_EQ(m_board->anmCount, 0);
        EXPECT_FALSE(slime->SplashPending());
        EXPECT_EQ(Balls(), before);
        slime->Recycle();
    }
}

TEST_F(SpreadingBallsTest, ASlimeShiftsThreeBallsAndShowsItsNewBallAtTheBoom) {
    Play({".RGB.."}, 6);
    BaseBall* r = At(0, 1);
    BaseBall* g = At(0, 2);
    BaseBall* b = At(0, 3);
    SlimeBall* slime = PlaceSlime(0, 4, 0);  // facing left
    ASSERT_TRUE(slime->skeleton1 && slime->skeleton2);
    EXPECT_LT(slime->skeleton1->transform()->localScale().x, 0) << "it faces its way";
    // The gap at column 0 takes up the push: R moves from 1 to 0, G from 2 to 1 and B from 3 to 2.
    // That frees column 3, beside the slime, for the new ball.
    slime->CreatBall();
    EXPECT_EQ(At(0, 0), r);
    EXPECT_EQ(At(0, 1), g);
    EXPECT_EQ(At(0, 2), b);
    BaseBall* born = At(0, 3);
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(born->ballType, BallType::BaseColor);
    EXPECT_FALSE(born->gameObject()->activeSelf()) << "hidden until the splash";
    EXPECT_EQ(m_board->anmCount, 4) << "the splash and three moves";
    // The new ball appears on the splash's own event, not when the moves end, so it is checked
    // before the counter reaches 0.
    Frames(20);  // the splash's boom at 0.35 s
    EXPECT_TRUE(born->gameObject()->activeSelf());
    Frames(10);
    EXPECT_EQ(m_board->anmCount, 0);
    EXPECT_EQ(At(0, 4), slime);
}

TEST_F(SpreadingBallsTest, ASlimeLeavingMidSplashFinishesItOnce) {
    const struct {
        const char* name;
        bool dropped, tileTaken;
    } cases[] = {{"eliminated", false, false}, {"dropped", true, false}, {"eliminated, its tile taken", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play({"R...."}, 5);
        m_board->anmCount = 0;
        SlimeBall* slime = PlaceSlime(0, 1, 1);
        // Nothing stands to the right, so no ball is moved and the splash alone is pending, with
        // its new ball hidden at (0, 2).
        slime->CreatBall();
        BaseBall* born = At(0, 2);
        ASSERT_NE(born, nullptr);
        BaseBall* other = nullptr;
        // Another ball now holds the tile that the hidden one was meant to appear in.
        if (c.tileTaken) other = Place(0, 2, BallType::BaseColor, 3);
        // With the slime gone its splash can no longer bring the event, so leaving has to finish
        // the job at once: show the new ball and lower the counter.
        if (c.dropped) slime->Fall(false);
        else slime->EliminateEffect(nullptr);
        EXPECT_FALSE(slime->SplashPending());
        EXPECT_EQ(m_board->anmCount, 0) << "lowered once, at the leaving";
        if (c.tileTaken) {
            // The new ball gives way and is pooled, because showing it would put two balls in one
            // tile.
            EXPECT_TRUE(InPool(born));
            EXPECT_EQ(At(0, 2), other);
        } else {
            EXPECT_TRUE(born->gameObject()->activeSelf());
            EXPECT_EQ(At(0, 2), born);
        }
        // Long enough for the splash's event to have come. If it still counted, the counter would
        // drop to -1.
        Frames(40);
        EXPECT_EQ(m_board->anmCount, 0) << "no second lowering from a late boom";
    }
}

TEST_F(SpreadingBallsTest, ASplashWithoutItsBoomCompletesAtOnceAndIsLoggedOnce) {
    // A skeleton that has the "skill" animation but no "boom" event. Waiting for that event would
    // leave the ball hidden and the turn held.
    const auto noBoom = engine::SkeletonData::FromJson(
        nlohmann::json::parse(R"({"bones": [{"name": "root"}], "animations": {"skill": {"duration": 0.5}}})"),
        "NoBoom");
    ASSERT_TRUE(noBoom);
    Play({"....."}, 5);
    // Slimes at columns 0 and 2 put their balls at 1 and 3. Two splashes show that the missing
    // event is logged once per skeleton, not once per splash.
    for (int i = 0; i < 2; ++i) {
        SlimeBall* slime = PlaceSlime(0, 2 * i, 1);
        // Must come before CreatBall, which starts the splash with the data set at that moment.
        slime->skeleton2->skeletonInstance().SetData(noBoom);
        slime->CreatBall();
        BaseBall* born = At(0, 2 * i + 1);
        ASSERT_NE(born, nullptr);
        EXPECT_TRUE(born->gameObject()->activeSelf());
        // No frame has run since CreatBall, so the splash was completed inside the call.
        EXPECT_EQ(m_board->anmCount, 0);
    }
    EXPECT_EQ(LogCount("Skeleton \"NoBoom\" has no event \"boom\""), 1);
}

// --- snowman and snowball ------------------------------------------------------------------------

TEST_F(SpreadingBallsTest, ASnowmanAmongSnowCountsDownAndTurnsIntoASnowball) {
    Play({"...."}, 4, true, true);
    auto* snowman = dynamic_cast<SnowmanBall*>(Place(0, 1, BallType::Snowman));
    ASSERT_NE(snowman, nullptr);
    // Snow on both sides is no target and the last tile is empty, so the snowman has nowhere to go
    // and its countdown can be watched alone.
    Place(0, 0, BallType::Snowball);
    Place(0, 2, BallType::Snowman);
    for (int expected : {2, 1}) {
        snowman->SnowmanSkill();
        EXPECT_EQ(snowman->CreateBallTime, expected);
        EXPECT_EQ(At(0, 1), snowman) << "nothing to jump onto";
        EXPECT_EQ(m_board->anmCount, 0);
    }
    // The third call uses up the count, after 2 and 1, and starts the change, which holds the turn
    // until the snowball stands in the tile.
    snowman->SnowmanSkill();
    EXPECT_EQ(m_board->anmCount, 1);
    Frames(40);
    EXPECT_EQ(m_board->anmCount, 0);
    ASSERT_NE(At(0, 1), nullptr);
    EXPECT_EQ(At(0, 1)->ballType, BallType::Snowball);
    EXPECT_EQ(m_board->scores.size(), 1u) << "the snowman leaves with points";
}

TEST_F(SpreadingBallsTest, ASnowmanJumpsOntoAPlainBallWhichLeavesWithoutPoints) {
    Play({"..R."}, 4);
    BaseBall* target = At(0, 2);
    auto* snowman = dynamic_cast<SnowmanBall*>(Place(0, 0, BallType::Snowman));
    snowman->SnowmanSkill();
    // The snowman owns the target's tile from the start of the jump, while the target is still
    // waiting to leave.
    EXPECT_EQ(At(0, 2), snowman);
    EXPECT_EQ(m_board->anmCount, 1);
    Frames(40);
    EXPECT_EQ(m_board->anmCount, 0);
    EXPECT_TRUE(InPool(target));
    // The target leaves after the snowman has taken over (0, 2), so it may clear the tile only if
    // it still holds it.
    EXPECT_EQ(At(0, 2), snowman) << "the target's leaving keeps the snowman's tile";
    ASSERT_NE(At(0, 0), nullptr);
    EXPECT_EQ(At(0, 0)->ballType, BallType::Snowball);
    EXPECT_TRUE(m_board->scores.empty());
}

TEST_F(SpreadingBallsTest, ASnowmanNeverTakesABallWhoseLossBreaksTheLevel) {
    const struct {
        BallType kind;
        int param;
    } kept[] = {{BallType::Gem, 0}, {BallType::DragonBaby, 2}, {BallType::Key, 1}, {BallType::Placeholder, 0}};
    for (const auto& k : kept) {
        SCOPED_TRACE(BallTypeName(k.kind));
        Play({"...."}, 4, true, true);
        // The one other ball on the board. A snowman with any target would jump, so the countdown
        // to 2 shows that this kind was refused.
        BaseBall* precious = Place(0, 3, k.kind, k.param);
        ASSERT_NE(precious, nullptr);
        auto* snowman = dynamic_cast<SnowmanBall*>(Place(0, 0, BallType::Snowman));
        snowman->SnowmanSkill();
        EXPECT_EQ(snowman->CreateBallTime, 2);
        EXPECT_EQ(At(0, 0), snowman);
        EXPECT_EQ(At(0, 3), precious);
        EXPECT_EQ(m_board->anmCount, 0);
    }
}

TEST_F(SpreadingBallsTest, ASnowballHitByAPlainShotTakesTheShotWithIt) {
    Play({"...."}, 4, true, true);
    BaseBall* snowball = Place(0, 0, BallType::Snowball);
    BaseBall* shot = Place(0, 1, BallType::BaseColor, 0);
    // The shot goes to the pool with the snowball but brings no points and needs no colour match.
    snowball->EliminateEffect(shot);
    EXPECT_TRUE(InPool(snowball));
    EXPECT_TRUE(InPool(shot));
    EXPECT_EQ(m_board->scores.size(), 1u) << "only the snowball scores";
}

// --- rune ----------------------------------------------------------------------------------------

TEST_F(SpreadingBallsTest, ABlueRuneTakesEveryBlueBallAndEveryDoubleColourWithBlue) {
    Play({"BRBY", "GBG", "...."}, 4);
    BaseBall* bluePurple = Place(2, 0, BallType::DoubleColor, 10);  // Blue and Purple
    // Packed as first times 100 plus second: 2 is 0 and 2, so Red and Green. Without Blue in it,
    // this ball has to stay.
    BaseBall* redGreen = Place(2, 3, BallType::DoubleColor2, 2);    // Red and Green
    ASSERT_EQ(bluePurple->ballColorType, Colour::Blue);
    BaseBall* rune = Place(2, 1, BallType::Rune);
    ASSERT_NE(dynamic_cast<RuneBall*>(rune), nullptr);
    BaseBall* shot = Place(2, 2, BallType::BaseColor, static_cast<int>(Colour::Blue));
    // The rune takes its colour from the hitter, here Blue, and clears the board within this call,
    // so no frames are needed before the checks.
    rune->EliminateEffect(shot);
    EXPECT_EQ(m_board->anmCount, 0);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(At(0, 2), nullptr);
    EXPECT_EQ(At(1, 1), nullptr);
    EXPECT_EQ(At(2, 2), nullptr) << "the blue shot itself";
    // A two-coloured ball may leave its Purple half behind, so the tile need not be empty. It is
    // enough that the old ball is marked as eliminated or no longer stands there.
    EXPECT_TRUE(bluePurple->isEliminate || At(2, 0) != bluePurple);
    EXPECT_NE(At(0, 1), nullptr);
    EXPECT_NE(At(0, 3), nullptr);
    EXPECT_NE(At(1, 0), nullptr);
    EXPECT_EQ(At(2, 3), redGreen);
}

TEST_F(SpreadingBallsTest, ARuneSetOffWithoutAColouredHitterTakesAColourOfTheBoard) {
    Play({"YYY.", "..."}, 4);
    BaseBall* rune = Place(1, 0, BallType::Rune);
    // With no hitter the colour comes from the board. Yellow is the only one there, so the random
    // pick is certain and the count drops to 0, rune included.
    rune->EliminateEffect(nullptr);
    EXPECT_EQ(Balls(), 0);
    // Relies on the board just emptied: with no colour left to pick from, the choice falls back to
    // a fixed one.
    EXPECT_EQ(RuneBall::RuneColour(nullptr), Colour::Red) << "an empty board: Red";
}

}  // namespace
}  // namespace game::testing
