// The exploding and ray kinds: the timed bomb's count and pop, the firework's
// sparks, the arrows ray, the bangalore and thunderbolt blasts, the candle's
// burn and the lamp's states, with the delayed steps that hold the turn.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/balls/special/ArrowsBall.h"
#include "game/balls/special/CandleBall.h"
#include "game/balls/special/FireworkBall.h"
#include "game/balls/special/LampBall.h"
#include "game/balls/special/SkeletonSteps.h"
#include "game/balls/special/TimedBombBall.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

using Tile = std::pair<int, int>;

// A test draws the rows as letters with Play, puts special balls in with Place, calls the ball's
// own method, then steps frames before it looks at the tiles. Long and short rows alternate: a
// ball in a long row at column c touches columns c-1 and c of the rows above and below, one in a
// short row touches c and c+1. m_board->anmCount counts the delayed steps that still hold the
// turn, and it has to be back at 0 once they end.
class ExplodingBallsTest : public BallsTest {
protected:
    // SkeletonSteps and the PoolManager are reached through statics, so what one test left there
    // could reach the next without these calls. The base set-up comes first and the board is
    // plugged in last.
    void SetUp() override {
        BallsTest::SetUp();
        SkeletonSteps::ResetForTests();
        PoolManager::Instance().OnInit();
        PlugBoard();
    }
    // A ball back in its pool is told by its inactive object, so its pointer can still be read
    // after it left the board. Once Place hands the same object out again, the answer is about the
    // new use.
    static bool InPool(const BaseBall* ball) { return !ball->gameObject()->activeSelf(); }
    static void ExpectGone(std::initializer_list<Tile> tiles) {
        // The message names the tile because all the tiles in a list share this one line.
        for (auto [r, c] : tiles) EXPECT_EQ(At(r, c), nullptr) << "(" << r << ", " << c << ") should be gone";
    }
    // This asks only that some ball is on the tile, not that it is the same one. A test that needs
    // the very same ball compares pointers.
    static void ExpectKept(std::initializer_list<Tile> tiles) {
        for (auto [r, c] : tiles) EXPECT_NE(At(r, c), nullptr) << "(" << r << ", " << c << ") should stay";
    }
    // A wall collider left of the board, as the fight layer has.
    static void LeftWall() {
        auto* wall = engine::GameObject::Create("LeftWall");
        wall->SetTag("Wall");
        // With a width of 0.2 the wall spans x from -3.3 to -3.1, and its height of 20 reaches
        // from -10 to 10, past the rows at both ends.
        wall->transform()->SetPosition({-3.2f, 0, 0});
        wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 20});
    }
};

// --- timed bomb ----------------------------------------------------------------------------

TEST_F(ExplodingBallsTest, ATimedBombBlastsAsManyRingsAsItsCount) {
    // The bomb sits at (4, 4). At a count of 3 the ball three tiles away at (4, 1) goes and the
    // one four away at (4, 0) stays. After two turn ends the count is 1, so (4, 3) goes and (4, 2)
    // stays.
    struct Case {
        const char* name;
        int turnEnds;
        std::initializer_list<Tile> gone, kept;
    } cases[] = {
        {"shot at 3", 0, {{4, 1}, {1, 4}, {7, 4}, {4, 7}}, {{4, 0}, {0, 4}, {8, 4}, {4, 8}}},
        {"shot at 1", 2, {{4, 3}, {3, 4}, {5, 4}, {4, 5}}, {{4, 2}, {2, 4}, {6, 4}, {4, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play({"RRRRRRRRR", "YYYYYYYY", "RRRRRRRRR", "YYYYYYYY", "RRRR.RRRR", "YYYYYYYY", "RRRRRRRRR", "YYYYYYYY",
              "RRRRRRRRR"},
             9);
        auto* bomb = static_cast<TimedBombBall*>(Place(4, 4, BallType::TimedBomb));
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->Type, 3);
        // Each count-down gets 20 frames to finish its flip before the next one starts, so the
        // number shown has caught up with the count when the bomb is hit.
        for (int i = 0; i < c.turnEnds; ++i) {
            bomb->SubNum();
            Frames(20);
        }
        EXPECT_EQ(m_board->anmCount, 0);
        EXPECT_EQ(bomb->NumImg->spritePath(), TimedBombBall::NumSpritePath(3 - c.turnEnds));
        // The ball at (4, 3) plays the landed shot. It touches the bomb, so it lies within the
        // first ring in both cases.
        BaseBall* shot = At(4, 3);
        bomb->OnHit(shot);
        EXPECT_TRUE(InPool(bomb));
        ExpectGone(c.gone);
        ExpectKept(c.kept);
    }
}

TEST_F(ExplodingBallsTest, ATimedBombLeftAlonePopsAtTheThirdTurnEndShowingZero) {
    Play({"RRRRRRR", "YYYYYY", "RRR.RRR", "YYYYYY", "RRRRRRR"}, 7);
    auto* bomb = static_cast<TimedBombBall*>(Place(2, 3, BallType::TimedBomb));
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        bomb->SubNum();
        // The counter is read before any frame has run, so SubNum itself must raise it. If it rose
        // later, the turn could go on under the flip.
        EXPECT_EQ(m_board->anmCount, 1) << "the flip holds the turn";
        Frames(20);
        EXPECT_EQ(m_board->anmCount, 0);
        EXPECT_EQ(bomb->NumImg->spritePath(), TimedBombBall::NumSpritePath(3 - turn));
        // The pop belongs to the same 20 frames as the third flip. The number is still compared
        // after the bomb is in its pool, which works because pooling leaves the object alive.
        EXPECT_EQ(InPool(bomb), turn == 3);
    }
    // These are the six tiles that touch (2, 3), and the kept ones are two away: a bomb that has
    // run down to 0 still blasts one ring.
    ExpectGone({{2, 2}, {2, 4}, {1, 2}, {1, 3}, {3, 2}, {3, 3}});
    ExpectKept({{2, 1}, {2, 5}, {0, 3}, {4, 3}});
}

// The third count-down is left pending while the bomb is hit and its object is put in play
// elsewhere. When the old step comes due it may lower the counter it raised, but it must not touch
// the new bomb.
TEST_F(ExplodingBallsTest, ABombTakenOffDuringItsLastFlipPopsOnceAndItsReusedObjectNever) {
    Play({"RRRRRRR", "YYYYYY", "RRR.RRR", "YYYYYY", "RRRRRRR"}, 7);
    auto* bomb = static_cast<TimedBombBall*>(Place(2, 3, BallType::TimedBomb));
    bomb->SubNum();
    Frames(20);
    bomb->SubNum();
    Frames(20);
    bomb->SubNum();                  // its count is 0 from here; the number still shows 1
    bomb->EliminateEffect(nullptr);  // hit meanwhile: the ring it shows goes
    ExpectGone({{2, 2}, {2, 4}});
    ExpectKept({{2, 1}, {0, 3}});
    // The pool hands the same object out again, far from the first.
    auto* again = static_cast<TimedBombBall*>(Place(4, 6, BallType::TimedBomb));
    // The test rests on this: with a different object in hand, the checks below would say nothing
    // about a stale step.
    EXPECT_EQ(again, bomb);
    // 20 frames are enough for a whole flip, so the old step's time has passed by the end of them.
    Frames(20);
    EXPECT_FALSE(InPool(again)) << "the old count-down does not pop the new bomb";
    EXPECT_EQ(again->Type, 3);
    // Both tiles touch (4, 6), so a pop of the new bomb would have emptied them.
    ExpectKept({{4, 5}, {3, 5}});
    EXPECT_EQ(m_board->anmCount, 0);
}

// --- firework ------------------------------------------------------------------------------

TEST_F(ExplodingBallsTest, AFireworkSparksAtUpToThreeColourNeighboursAndEachClearsItsGroup) {
    // Around (1,1): five colour balls, each in a group of its own, and a stone.
    Play({"RYG.", "B..", "RYGB", "RYG"}, 4);
    BaseBall* fw = Place(1, 1, BallType::Firework);
    // The stone takes the sixth neighbouring tile. It has no colour, so no spark may choose it,
    // and the pointer check at the end shows it was left alone.
    BaseBall* stone = Place(1, 2, BallType::Stone);
    fw->EliminateEffect(nullptr);
    EXPECT_EQ(m_board->anmCount, 3) << "three sparks fly at once";
    Frames(30);
    EXPECT_EQ(m_board->anmCount, 0);
    int groupsGone = 0;
    // The test does not fix which neighbours are picked, so it counts the empty tiles. Each of the
    // five is a group of its own, so one spark empties exactly one of them.
    for (Tile t : std::initializer_list<Tile>{{0, 1}, {0, 2}, {1, 0}, {2, 1}, {2, 2}})
        if (!At(t.first, t.second)) ++groupsGone;
    EXPECT_EQ(groupsGone, 3) << "three of the five colour neighbours";
    EXPECT_EQ(At(1, 2), stone);

    // No colour ball around: no spark.
    Play({"...", "..", "..."}, 3);
    Place(1, 0, BallType::Firework)->EliminateEffect(nullptr);
    EXPECT_EQ(m_board->anmCount, 0);
}

TEST_F(ExplodingBallsTest, ASparkWhoseTargetLeftOnlyEndsItsFlight) {
    // The firework's one colour neighbour (0,1) is in a red group with (0,0) and (1,0).
    Play({"RR..", "R..", "...."}, 4);
    BaseBall* target = At(0, 1);
    BaseBall* fw = Place(0, 2, BallType::Firework);
    fw->EliminateEffect(nullptr);
    ASSERT_EQ(m_board->anmCount, 1);
    // The target is taken off by hand while the spark is still flying towards it.
    target->SetBallEliminate(false, true);
    target->Recycle();
    Frames(30);
    // A spark that finds its target gone must still lower the counter, or the turn would stay
    // held.
    EXPECT_EQ(m_board->anmCount, 0);
    // These two belonged to the target's group. They stay, because the spark clears a group only
    // through a target that is still there.
    ExpectKept({{0, 0}, {1, 0}});
}

// --- arrows --------------------------------------------------------------------------------

TEST_F(ExplodingBallsTest, AnArrowsRayTakesWhatItCrossesAndTheWallStopsNothing) {
    // From (2, 0) the RightUp ray crosses (1, 0) and then (0, 1). The first is the hitter, which
    // is checked apart, so only (0, 1) is listed; its loss shows that the ray goes on past the
    // first ball. Leftwards there is only the wall, and no listed ball may go.
    struct Case {
        const char* name;
        int direction;
        std::initializer_list<Tile> gone, kept;
    } cases[] = {
        {"Left at the wall", 0, {}, {{2, 1}, {2, 2}, {2, 3}, {1, 1}, {0, 0}}},
        {"Right along the row", 1, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}, {{1, 1}, {0, 0}}},
        {"RightUp", 3, {{0, 1}}, {{2, 1}, {1, 1}, {0, 0}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play({"RYGBP", "GBRY", ".RYGB"}, 5);
        LeftWall();
        auto* arrows = static_cast<ArrowsBall*>(Place(2, 0, BallType::Arrows, c.direction));
        BaseBall* hitter = At(1, 0);  // the shot that touched it
        arrows->OnHit(hitter);
        EXPECT_TRUE(InPool(arrows));
        EXPECT_TRUE(InPool(hitter)) << "the hitter goes with the arrows ball";
        ExpectGone(c.gone);
        ExpectKept(c.kept);
    }
}

TEST_F(ExplodingBallsTest, ArrowsDirectionsFromTilesAndTurnEnds) {
    Play({"....", "..."}, 4, true, true);
    // Parameters 0 to 3 are the four directions. One above the range (4) and one below it (-2)
    // both fall back to Left and leave a message in the log.
    struct Case {
        int param;
        ArrowsBallDirection direction;
        float angle;
        bool logged;
    } cases[] = {
        {0, ArrowsBallDirection::Left, -180, false},  {1, ArrowsBallDirection::Right, 0, false},
        {2, ArrowsBallDirection::LeftUp, 125, false}, {3, ArrowsBallDirection::RightUp, 60, false},
        {4, ArrowsBallDirection::Left, -180, true},   {-2, ArrowsBallDirection::Left, -180, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // The log is emptied for each case, so a message from an earlier parameter cannot answer
        // for this one.
        engine::Log::ClearCaptured();
        auto* arrows = static_cast<ArrowsBall*>(Place(0, 1, BallType::Arrows, c.param));
        EXPECT_EQ(arrows->currentArrowsBallDirection, c.direction);
        // The angles are compared by their difference around the circle, since -180 and 180 are
        // the same direction and the rotation may be read back as either.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(arrows->ballImage->transform()->rotationZ(), c.angle), 0, 0.01f);
        EXPECT_EQ(LogHas("arrows direction"), c.logged);
        // The ball goes back so that the next case finds the tile free.
        arrows->Recycle();
    }
    auto* arrows = static_cast<ArrowsBall*>(Place(0, 1, BallType::Arrows, 2));
    std::set<ArrowsBallDirection> seen;
    // No draw may repeat the direction before it, and over 40 draws all four have to turn up.
    // LeftUp, the starting one, counts only once it is drawn again.
    for (int i = 0; i < 40; ++i) {
        const ArrowsBallDirection before = arrows->currentArrowsBallDirection;
        arrows->SetRandomDirection();
        EXPECT_NE(arrows->currentArrowsBallDirection, before);
        seen.insert(arrows->currentArrowsBallDirection);
    }
    EXPECT_EQ(seen.size(), 4u);
}

// --- blasts --------------------------------------------------------------------------------

TEST_F(ExplodingBallsTest, AThunderboltRowWithGapsSetsOffTheSpecialBallsInIt) {
    // Both dots in row 0 are filled below, by the thunderbolt at (0, 1) and the bangalore at (0,
    // 4).
    Play({"R.GB.Y", "YYYYY", "PPPPPP", "GGGGG", "BBBBBB"}, 6);
    BaseBall* bolt = Place(0, 1, BallType::Thunderbolt);
    Place(0, 4, BallType::Bangalore);  // its own two rings go too
    bolt->EliminateEffect(nullptr);
    // The tiles (1, 3) and (2, 4) lie one and two rings from the bangalore, outside the bolt's
    // row. They are gone only if the bangalore went off rather than just being removed.
    ExpectGone({{0, 0}, {0, 2}, {0, 3}, {0, 5}, {1, 3}, {2, 4}});
    // The tile (1, 0) touches the bolt itself and still stays, so the bolt clears its row and not
    // a ring.
    ExpectKept({{1, 0}, {2, 0}, {2, 1}, {3, 0}, {4, 4}});
}

// --- candle --------------------------------------------------------------------------------

TEST_F(ExplodingBallsTest, ACandleBurnsTheFirstRowBelowThatHoldsBalls) {
    // The candle stands at (0, 1). With row 1 filled it burns (1, 0) and (1, 1); with rows 1 and 2
    // empty it goes down to (3, 0) and (3, 1). With nothing below, the counter must still rise and
    // fall.
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::initializer_list<Tile> gone, kept;
    } cases[] = {
        // Over a short row both tiles under it burn at once.
        {"over a short row", {"....", "RYG", "BGRY"}, {{1, 0}, {1, 1}}, {{1, 2}, {2, 0}, {2, 1}}},
        {"over gaps", {"....", "...", "....", "RYG", "GRBY"}, {{3, 0}, {3, 1}}, {{3, 2}, {4, 0}, {4, 1}}},
        {"nothing below", {"....", "...", "...."}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.picture, 4);
        auto* candle = static_cast<CandleBall*>(Place(0, 1, BallType::Candle));
        ASSERT_NE(candle, nullptr);
        candle->CandleSkill(candle, CandleBall::kBurnDelay);
        EXPECT_EQ(m_board->anmCount, 1);
        Frames(30);  // 0.6 s: not yet
        // The tiles that are to burn are first checked as still there, which pins the delay
        // between 30 and 40 frames.
        ExpectKept(c.gone);
        Frames(10);
        EXPECT_EQ(m_board->anmCount, 0);
        ExpectGone(c.gone);
        ExpectKept(c.kept);
        // The burn does not use the candle up.
        EXPECT_EQ(At(0, 1), candle);
    }
}

TEST_F(ExplodingBallsTest, ACandleGoneBeforeItsBurnBurnsNothing) {
    Play({"....", "RYG"}, 4);
    auto* candle = static_cast<CandleBall*>(Place(0, 1, BallType::Candle));
    candle->CandleSkill(candle, CandleBall::kBurnDelay);
    // The candle leaves while its burn is pending. The step must then spare the row below and
    // still lower the counter.
    candle->EliminateEffect(nullptr);
    Frames(40);
    EXPECT_EQ(m_board->anmCount, 0);
    ExpectKept({{1, 0}, {1, 1}});
}

TEST_F(ExplodingBallsTest, ACandleWithoutItsSkillAnimationBurnsAtOnceLoggedOnce) {
    Play({"....", "RYG", "GRBY"}, 4);
    auto* candle = static_cast<CandleBall*>(Place(0, 1, BallType::Candle));
    ASSERT_TRUE(candle->skeletonAnimation);
    // The skeleton data is swapped for one that has no "skill" animation, which leaves the burn no
    // animation to wait for.
    candle->skeletonAnimation->skeletonInstance().SetData(
        engine::Resources::Load<engine::SkeletonData>("Prefabs/Ball/Spine/Question"));
    candle->CandleSkill(candle, CandleBall::kBurnDelay);
    // Two frames are far less than the burn delay, so the tiles can be gone only if the burn did
    // not wait.
    Frames(2);
    EXPECT_EQ(m_board->anmCount, 0);
    ExpectGone({{1, 0}, {1, 1}});
    candle->CandleSkill(candle, CandleBall::kBurnDelay);
    Frames(2);
    // The two tiles under the candle are empty by now, so the second burn goes on down to row 2,
    // where (2, 1) lies straight below (0, 1).
    ExpectGone({{2, 1}});
    // Two burns without the animation leave one message, so a candle that burns turn after turn
    // does not fill the log.
    EXPECT_EQ(LogCount("has no animation \"skill\""), 1);
}

// --- lamp ----------------------------------------------------------------------------------

TEST_F(ExplodingBallsTest, ALampStartsInItsTilesStateAndShowsItAtEachSwitch) {
    Play({"....", "..."}, 4, true, true);
    // The smoke is switched by its particle limit, 200 when on and 0 when off, so the test reads
    // the limit and not whether the object is active.
    auto smoke = [](LampBall* lamp) {
        return lamp->transform()
            ->Find("Ball_Sprite/vrk_smoke_db")
            ->gameObject()
            ->GetComponent<engine::ParticleSystem>();
    };
    auto bulb = [](LampBall* lamp) { return lamp->transform()->Find("Ball_Sprite/Light")->gameObject()->activeSelf(); };
    // The parameter serves as the column too, so the lamp that starts on stays at (0, 2), where
    // the pool check below finds it.
    for (int param : {2, 1}) {
        SCOPED_TRACE(param);
        auto* lamp = static_cast<LampBall*>(Place(0, param, BallType::Lamp, param));
        ASSERT_NE(lamp, nullptr);
        const bool on = param == 2;
        EXPECT_EQ(lamp->LampSwitch, on);
        EXPECT_EQ(smoke(lamp)->main.maxParticles, on ? 200 : 0);
        EXPECT_EQ(bulb(lamp), on);
        ASSERT_TRUE(lamp->effect);
        EXPECT_FALSE(lamp->effect->gameObject()->activeSelf()) << "no puff until a switch";

        // The field is changed first because ChangeDrop shows the state that LampSwitch already
        // holds.
        lamp->LampSwitch = !lamp->LampSwitch;  // the turn end's toggle
        lamp->ChangeDrop(true);
        EXPECT_EQ(smoke(lamp)->main.maxParticles, on ? 0 : 200);
        EXPECT_EQ(bulb(lamp), !on);
        EXPECT_TRUE(lamp->effect->gameObject()->activeSelf());
        // The puff has two parts: smoke_T shows after a switch on, smoke_X after a switch off. For
        // the lamp that started on, the new state is off, so smoke_X is the active one.
        EXPECT_EQ(lamp->effect->Find("smoke_T")->gameObject()->activeSelf(), !on);
        EXPECT_EQ(lamp->effect->Find("smoke_X")->gameObject()->activeSelf(), on);
    }
    // A lamp taken from its pool again keeps its one puff copy.
    auto* lamp = static_cast<LampBall*>(At(0, 2));
    lamp->EliminateEffect(nullptr);
    EXPECT_TRUE(InPool(lamp));
    auto* again = static_cast<LampBall*>(Place(0, 2, BallType::Lamp, 2));
    ASSERT_EQ(again, lamp);
    int copies = 0;
    // The puffs are counted by name under the spine node. If each use added its own, a lamp used
    // twice would hold two.
    for (engine::Transform* child : again->transform()->Find("Ball_Sprite/Spine")->children())
        if (child->gameObject()->name() == "smoke_TX") ++copies;
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace game::testing
