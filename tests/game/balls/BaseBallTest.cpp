// The ball base class: scoring an elimination, falling and landing, tiles and
// extra tiles, colour matching, skills, the fixed-ball rule and the gauge points.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/BallFactory.h"
#include "game/balls/PoolManager.h"
#include "game/framework/GameEvents.h"
#include "game/framework/ObjectPool.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

// Flights land at once.
class FakeEffects : public BallEffectsLink {
public:
    // Keeps the colour alone, since the tests compare which colours burst and how often, not
    // where.
    void ShowColorBallEliminateEffect(float, float, BallColorType colour) override { bursts.push_back(colour); }
    void ShowLeafCoverEffect(float, float) override {}
    void ShowNetCoverEffect(float, float) override {}
    void ShowSpiderWebCoverEffect(float, float) override {}
    void ShowDarkCloudCoverEffect(float, float) override {}
    void ShowChainCoverEffect(float, float) override {}
    void ShowRudderCoverEffect(float, float) override {}
    // Notes the target first and then runs the callback inside the call, so a test can check both
    // the target and the events that follow an arrival without stepping a frame.
    void ShowEnergyBallEffectPool(Vector2, Vector2 to, std::function<void()> onEnd) override {
        flights.push_back(to);
        onEnd();
    }
    // Keeps the spark colour in place of the target; the callback again runs before the call
    // returns, so the rocket's points can be read at once.
    void ShowEnergyRocketBallEffectPool(Vector2, Vector2, std::function<void()> onEnd, engine::Color c) override {
        sparks.push_back(c);
        onEnd();
    }
    std::vector<BallColorType> bursts;
    std::vector<Vector2> flights;
    std::vector<engine::Color> sparks;
};

// Answers from plain public fields that are read at each call, so a test can change the shooter's
// state between two calls on the same ball. With the defaults no gauge is full and the rocket
// collects nothing.
class FakeShooter : public ShooterLink {
public:
    bool hasEnergyBall() override { return energyBall; }
    bool isBombFull() override { return bombFull; }
    Vector3 EnergyGaugePosition() override { return {1, -4, 0}; }
    // The gauge test expects a bomb point to fly to exactly this x and y.
    std::optional<Vector3> BombButtonPosition() override { return Vector3{-2, -5, 0}; }
    bool IsRocketCollecting() override { return rocket; }
    int RocketUseSkin() override { return useSkin; }
    Vector3 RocketTextPosition() override { return {2, 5, 0}; }
    void OnRocketPointArrived() override { ++rocketPoints; }
    bool energyBall = false, bombFull = false, rocket = false;
    int useSkin = 6, rocketPoints = 0;
};

// Plugs the fake effects and the fake shooter into BallLinks, so that what a ball shows or sends
// to a gauge ends up in fields the tests can read. The board controller is left out here: a test
// that wants scoring calls PlugBoard itself, and some tests depend on its absence.
class BaseBallTest : public BallsTest {
protected:
    void SetUp() override {
        BallsTest::SetUp();
        PoolManager::Instance().OnInit();
        m_owner = engine::GameObject::Create("Links");
        BallLinks::SetEffects(&effects, m_owner);
        BallLinks::SetShooter(&shooter, m_owner);
    }
    static int ActiveBaseColourBalls() {
        ObjectPool* pool = PoolManager::Instance().GetPool(BallType::BaseColor);
        int n = 0;
        // The list can hold empty entries and balls waiting in the pool, so only live, active
        // objects are counted.
        for (const auto& go : pool->generatedPrefabs())
            if (go && go->activeSelf()) ++n;
        return n;
    }
    FakeEffects effects;
    FakeShooter shooter;
    engine::GameObject* m_owner = nullptr;
};

TEST_F(BaseBallTest, AnEliminationScoresOnceAndOnlyWithoutASkill) {
    struct Case {
        const char* name;
        SkillType skill;
        bool withScore;
        int times;
        std::vector<int> scores;
        int combos;
    } cases[] = {
        {"plain ball", SkillType::None, true, 1, {30}, 1},
        {"eliminated twice", SkillType::None, true, 2, {30}, 1},
        {"with a skill", SkillType::Rocket, true, 1, {}, 0},
        {"without score", SkillType::None, false, 1, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeBoardController& board = PlugBoard();
        // The multiplier for the case. A colour ball is worth 10, so a scored elimination gives 10
        // x 3 = 30.
        board.comboCount = 3;
        BoardState& state = Play({"RG"}, 2);
        BaseBall* red = At(0, 0);
        red->SetSkill(c.skill);
        // The second pass hits a ball that is already eliminated and has left its tile. It must
        // add no score, no combo and no task count, which is why the expected values match those
        // of a single pass.
        for (int i = 0; i < c.times; ++i) red->SetBallEliminate(false, c.withScore);
        EXPECT_EQ(board.scores, c.scores);
        EXPECT_EQ(board.combos, c.combos);
        // The tile empties in all four cases, scored or not.
        EXPECT_EQ(At(0, 0), nullptr);
        EXPECT_EQ(state.taskCollectCount, 1);  // a red colour ball counts for tasks however it goes
    }
}

TEST_F(BaseBallTest, WithoutABoardControllerNothingIsScored) {
    Play({"R"}, 2);
    At(0, 0)->SetBallEliminate(false, true);
    // No controller is plugged in this test, so the calls that would reach it leave a line in the
    // log instead.
    EXPECT_TRUE(LogHas("[stand-in] GameLayer.AddCombo"));
    EXPECT_EQ(LogCount("[stand-in] GameLayer"), 2);  // AddCombo and GetComboCount, once each
    Play({"R"}, 2);
    At(0, 0)->SetBallEliminate(false, true);
    // The count is still 2 after a second ball goes the same way: each missing call is logged the
    // first time only.
    EXPECT_EQ(LogCount("[stand-in] GameLayer"), 2);
}

TEST_F(BaseBallTest, AFallingBallBouncesFiveTimesThenLandsAndScoresTwice) {
    Listen({GameEvents::CheckEnergyExp});
    FakeBoardController& board = PlugBoard();
    board.comboCount = 2;
    Play({"RG"}, 2);
    BaseBall* green = At(0, 1);
    // Taken before the fall, so the ball that goes back to the pool and the copy that comes out of
    // it can be seen to cancel out.
    const int activeBefore = ActiveBaseColourBalls();
    green->Fall(false);
    // The combo is fed as the ball lets go, before any frame has run.
    EXPECT_EQ(board.combos, 1);
    board.comboCount = 5;  // the turn ends while the copy falls: it keeps the multiplier it fell with
    EXPECT_EQ(At(0, 1), nullptr);
    EXPECT_FALSE(green->gameObject()->activeSelf());
    EXPECT_EQ(ActiveBaseColourBalls(), activeBefore);  // one went back, its falling copy came out

    BaseBall* copy = nullptr;
    // The red ball is active too, so the falling flag is what tells the copy apart.
    for (const auto& go : PoolManager::Instance().GetPool(BallType::BaseColor)->generatedPrefabs())
        if (go && go->activeSelf() && go->GetComponent<BaseBall>()->IsFall) copy = go->GetComponent<BaseBall>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ballColorType, BallColorType::Green);
    EXPECT_EQ(copy->ballCoverType, BallCoverType::None);
    EXPECT_FALSE(copy->IsEntity);
    EXPECT_EQ(copy->ballRigidbody->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_NEAR(copy->transform()->position().x, Board().GetTileNode(0, 1)->position().x, 1e-4f);
    // The landing height varies within a band of 62% to 68% of the screen bottom's y. That y is
    // negative, so the larger factor is the lower limit: a bottom at -6 would allow -4.08 to
    // -3.72.
    EXPECT_GE(copy->fallY, GameScreenLayout::GetLeftWorldAtHeight(0).y * 0.68f);
    EXPECT_LE(copy->fallY, GameScreenLayout::GetLeftWorldAtHeight(0).y * 0.62f);

    int maxBounce = 0;
    // The cap of 1000 frames, about 16.7 seconds, makes a ball that never lands fail the test
    // instead of hanging it. The highest bounce count is kept, so the check does not depend on
    // what the field holds after landing.
    for (int f = 0; f < 1000 && copy->IsFall; ++f) {
        Frames(1, 1.0f / 60);
        maxBounce = std::max(maxBounce, copy->bounceCount);
    }
    EXPECT_FALSE(copy->IsFall);
    EXPECT_EQ(maxBounce, 5);
    EXPECT_EQ(copy->ballRigidbody->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_EQ(effects.bursts, std::vector<BallColorType>{});  // the burst waits for the delayed call
    // Eight frames are about 0.13 seconds, enough for the delayed burst to run.
    Frames(8, 1.0f / 60);
    EXPECT_EQ(effects.bursts, std::vector<BallColorType>{BallColorType::Green});
    // Twice its kind's score x the multiplier, once, as it lands; the combo fed once.
    EXPECT_EQ(board.scores, (std::vector<int>{40}));
    EXPECT_EQ(board.combos, 1);
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    EXPECT_EQ(EventCount(GameEvents::CheckEnergyExp), 1);
}

TEST_F(BaseBallTest, AFallingStoneBouncesWithNoHeight) {
    PlugBoard();
    Play({"R"}, 2);
    BaseBall* stone = At(0, 0);
    // Only the kind is changed, on an ordinary colour ball. BeginFall is then called on the ball
    // itself, so there is no copy to look for as there is with Fall.
    stone->ballType = BallType::Stone;
    stone->BeginFall();
    EXPECT_EQ(stone->bounceDamping, 0.0f);
    float floor = 0;
    bool rose = false;
    for (int f = 0; f < 1000 && stone->IsFall; ++f) {
        Frames(1, 1.0f / 60);
        // Zero means not yet noted; the floor is taken once, while the first bounce is being
        // counted.
        if (stone->bounceCount == 1 && floor == 0) floor = stone->fallY;
        // From the first bounce on, any height above the floor counts as a rise. The small margin
        // absorbs rounding.
        if (floor != 0 && stone->transform()->position().y > floor + 1e-3f) rose = true;
    }
    EXPECT_FALSE(rose);
    EXPECT_FALSE(stone->IsFall);
}

TEST_F(BaseBallTest, LeavingATileNeverTakesAnotherBallOff) {
    Play({"RG", "."}, 2);
    BaseBall* red = At(0, 0);
    BaseBall* green = At(0, 1);
    green->SetRowColumn(0, 0);  // moved onto the red ball's tile
    EXPECT_EQ(At(0, 0), green);
    // The red ball still stores tile (0, 0), but green holds it now. Leaving may clear a tile only
    // if the ball on it is the one that leaves, or green would vanish from the board.
    red->SetRowColumn(-1, -1);
    EXPECT_EQ(At(0, 0), green);
    EXPECT_EQ(red->row, 0);  // the stored tile stays
    // The name follows the values passed in, while the stored row keeps the old tile.
    EXPECT_EQ(red->gameObject()->name(), "-1_-1");
    EXPECT_EQ(green->gameObject()->name(), "0_0");
}

TEST_F(BaseBallTest, ExtraTilesGetTheBallAndAHitAreaOnTheGrid) {
    struct Case {
        const char* name;
        bool longHead;
        Vector2Int extra;  // x = column, y = row; the ball sits at row 2, column 2
        // Columns are 0.51 apart and rows 0.4488, and a short row is shifted right by half a
        // column. From a long row, the same column one row up is therefore at (0.255, 0.4488);
        // from a short row the shift turns to -0.255. Two rows below have the same shift, which
        // leaves (0, -2 x 0.4488) = (0, -0.8976).
        Vector2 local;
    } cases[] = {
        {"same row", true, {3, 2}, {0.51f, 0}},
        {"short row above a long row", true, {2, 1}, {0.255f, 0.4488f}},
        {"long row above a short row", false, {2, 1}, {-0.255f, 0.4488f}},
        {"two rows below", true, {2, 4}, {0, -0.8976f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play({"....", "...", "....", "...", "...."}, 4, c.longHead, true);
        BaseBall* big = Place(2, 2, BallType::BaseColor, 0);
        // Must be set before SetRowColumn, the call that puts the ball on its extra tiles and
        // places their hit areas.
        big->expandGrids = {c.extra};
        big->SetRowColumn(2, 2);
        EXPECT_EQ(At(c.extra.y, c.extra.x), big);
        engine::Transform* hit = big->transform()->Find("ExpandCollider");
        ASSERT_NE(hit, nullptr);
        EXPECT_NEAR(hit->localPosition().x, c.local.x, 1e-4f);
        EXPECT_NEAR(hit->localPosition().y, c.local.y, 1e-4f);
        EXPECT_NEAR(hit->gameObject()->GetComponent<engine::CircleCollider2D>()->radius(), 0.27f, 1e-6f);
        // The neighbours of both tiles are merged: neither of the ball's own tiles may appear, and
        // a tile that touches both is listed once.
        auto around = big->GetNeighborTilePos();
        EXPECT_EQ(std::count(around.begin(), around.end(), c.extra), 0);
        EXPECT_EQ(std::count(around.begin(), around.end(), Vector2Int{2, 2}), 0);
        for (auto p : around) EXPECT_EQ(std::count(around.begin(), around.end(), p), 1);
        // Recycling has to free the extra tile as well as the main one, or the board would keep
        // pointing at a pooled ball.
        big->Recycle();
        EXPECT_EQ(At(c.extra.y, c.extra.x), nullptr);
        EXPECT_EQ(At(2, 2), nullptr);
    }
}

TEST_F(BaseBallTest, ColoursMatchWhenTheirColourSetsShareOne) {
    Play({"RBG", "R."}, 3);
    TwoColourBall* two = PlaceTwoColour(1, 1, BallColorType::Red, BallColorType::Blue);
    EXPECT_TRUE(two->IsColorEqual(At(0, 1)));  // blue
    EXPECT_TRUE(At(0, 0)->IsColorEqual(two));  // red
    EXPECT_FALSE(two->IsColorEqual(At(0, 2)));
    EXPECT_TRUE(At(0, 0)->IsColorEqual(At(1, 0)));
    EXPECT_FALSE(At(0, 0)->IsColorEqual(At(0, 1)));
    // A missing ball is a plain mismatch, so callers may pass an empty tile.
    EXPECT_FALSE(At(0, 0)->IsColorEqual(nullptr));
    // Both of its colours are on the board; it is counted by the colours it was made with.
    EXPECT_EQ(Board().CountBallsOfColour(BallColorType::Blue), 2);
    // Red is the two R cells plus the two-colour ball, 3 in all; blue is the one B cell plus that
    // same ball, 2.
    EXPECT_EQ(Board().CountBallsOfColour(BallColorType::Red), 3);
}

TEST_F(BaseBallTest, ADoubleColourBallWhoseFirstColourIsListedAddsNothing) {
    Play({"RG"}, 3);
    PlaceTwoColour(0, 2, BallColorType::Green, BallColorType::Purple);
    EXPECT_EQ(Board().GetBoardColours(), (std::vector<BallColorType>{BallColorType::Red, BallColorType::Green}));
    // With the green ball gone, the double ball's first colour is no longer listed, so it now adds
    // both of its colours, in its own order.
    Board().GetBall(0, 1)->Recycle();
    EXPECT_EQ(Board().GetBoardColours(),
              (std::vector<BallColorType>{BallColorType::Red, BallColorType::Green, BallColorType::Purple}));
}

TEST_F(BaseBallTest, ASkillReplacesThePicture) {
    Play({"R"}, 2);
    BaseBall* ball = At(0, 0);
    ball->SetSkill(SkillType::Rainbow);
    ASSERT_TRUE(ball->skillTransform);
    EXPECT_FALSE(ball->ballImage->gameObject()->activeSelf());
    EXPECT_TRUE(ball->skillTransform->Find("Rainbow")->gameObject()->activeSelf());
    EXPECT_FALSE(ball->skillTransform->Find("Bomb")->gameObject()->activeSelf());
    // Held to show that a change of skill switches pictures inside the same display object and
    // does not build a second one.
    auto* display = ball->skillTransform.get();
    ball->SetSkill(SkillType::Bomb);
    EXPECT_EQ(ball->skillTransform.get(), display);
    EXPECT_FALSE(ball->skillTransform->Find("Rainbow")->gameObject()->activeSelf());
    EXPECT_TRUE(ball->skillTransform->Find("Bomb")->gameObject()->activeSelf());
    // Going back to no skill must both hide the last skill picture and bring the ball's own
    // picture back.
    ball->SetSkill(SkillType::None);
    EXPECT_TRUE(ball->ballImage->gameObject()->activeSelf());
    EXPECT_FALSE(ball->skillTransform->Find("Bomb")->gameObject()->activeSelf());
}

TEST_F(BaseBallTest, WhatHoldsTheBoardUp) {
    struct Case {
        const char* name;
        int row;
        bool boardController;
        LevelMode mode;
        BallType kind;
        BallCoverType cover;
        bool fixed;
    } cases[] = {
        {"top row", 0, true, LevelMode::ClearAll, BallType::BaseColor, BallCoverType::None, true},
        {"top row in mode 2", 0, true, LevelMode::PolygonRotate, BallType::BaseColor, BallCoverType::None, false},
        {"top row without a board controller", 0, false, LevelMode::ClearAll, BallType::BaseColor, BallCoverType::None,
         false},
        {"second row", 1, true, LevelMode::ClearAll, BallType::BaseColor, BallCoverType::None, false},
        {"a net", 1, false, LevelMode::PolygonRotate, BallType::BaseColor, BallCoverType::Net, true},
        {"a rudder", 1, true, LevelMode::ClearAll, BallType::BaseColor, BallCoverType::Rudder, true},
        {"a cloud", 1, true, LevelMode::ClearAll, BallType::Cloud, BallCoverType::None, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the controller an earlier case plugged in, so that the rows without one really run
        // without one.
        BallLinks::ResetForTests();
        if (c.boardController) PlugBoard();
        BoardState& board = Play({"R", "R"}, 2);
        // Set after the board is built, because the rule looks at the level's mode when it is
        // asked.
        board.level().Mode = c.mode;
        BaseBall* ball = At(c.row, 0);
        ball->ballType = c.kind;
        ball->SetBallCover(c.cover);
        // The top row holds only with a controller and outside the rotating mode. A net, a rudder
        // or a cloud holds in the second row too, and the net does so with neither condition met.
        EXPECT_EQ(ball->IsFixedBall(), c.fixed);
    }
}

TEST_F(BaseBallTest, GaugePointsFlyOnlyWhenTheirFeatureCollects) {
    Listen({GameEvents::AddBombSkill, GameEvents::AddEnergySkill, GameEvents::AddEnergyRocketBallSkill});
    PlugBoard();
    // Sending points does not take a ball off the board, so this one picture serves the whole
    // test.
    Play({"RGBY"}, 4);
    auto& level = LevelManager::Instance();

    level.currentLevel = 10;  // below the bomb skill's level
    At(0, 0)->SendBombExp(true);
    EXPECT_EQ(EventCount(GameEvents::AddBombSkill), 0);
    level.currentLevel = 11;
    // The level is high enough now, so it is the false argument alone that stops the point.
    At(0, 0)->SendBombExp(false);
    EXPECT_EQ(EventCount(GameEvents::AddBombSkill), 0);
    At(0, 0)->SendBombExp(true);
    // Stops the test here if no point was sent, since back() on an empty list is undefined.
    ASSERT_EQ(EventCount(GameEvents::AddBombSkill), 1);
    EXPECT_EQ(effects.flights.back(), (Vector2{-2, -5}));
    // A full bomb takes no more points: the count stays at 1.
    shooter.bombFull = true;
    At(0, 0)->SendBombExp(true);
    EXPECT_EQ(EventCount(GameEvents::AddBombSkill), 1);

    // The energy gauge never opens in a real level.
    At(0, 1)->SendEnergyExp(true);
    EXPECT_EQ(EventCount(GameEvents::AddEnergySkill), 0);
    // Only the level number changes, and the same call that sent nothing now sends its point.
    level.currentLevel = 9999999;
    At(0, 1)->SendEnergyExp(true);
    EXPECT_EQ(EventCount(GameEvents::AddEnergySkill), 1);

    // The rocket takes balls of its skin's colour (6: any) eliminated in place.
    shooter.rocket = true;
    shooter.useSkin = 3;  // Green
    // Two refusals: the red ball has the wrong colour for this skin, and the green one has the
    // right colour but is not eliminated in place.
    At(0, 0)->SkillBallAddExp(false);
    At(0, 1)->SkillBallAddExp(true);
    EXPECT_EQ(shooter.rocketPoints, 0);
    At(0, 1)->SkillBallAddExp(false);
    EXPECT_EQ(shooter.rocketPoints, 1);
    ASSERT_EQ(effects.sparks.size(), 1u);
    EXPECT_NEAR(effects.sparks[0].g, 1.0f, 1e-6f);
    EXPECT_NEAR(effects.sparks[0].r, 0.5137255f, 1e-6f);
    shooter.useSkin = 6;
    // Two balls are handed in but only one point is added, 1 + 1 = 2: a ball that carries a skill
    // gives the rocket nothing, even when any colour will do.
    At(0, 3)->SetSkill(SkillType::Bomb);
    At(0, 3)->SkillBallAddExp(false);
    At(0, 2)->SkillBallAddExp(false);
    EXPECT_EQ(shooter.rocketPoints, 2);
    EXPECT_EQ(EventCount(GameEvents::AddEnergyRocketBallSkill), 2);
}

}  // namespace
}  // namespace game::testing
