// The gravity, black-hole, white-bubble, elf, air-bubble and cloud balls on a
// live board: what a landing shot or an eliminated neighbour does to them, the
// board's turn steps that call on them, and the delayed steps that must leave a
// reused ball alone.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "game/balls/AirBubbleBall.h"
#include "game/balls/BlackHoleBall.h"
#include "game/balls/ChangeBlackHoleBall.h"
#include "game/balls/CloudBall.h"
#include "game/balls/ColorBall.h"
#include "game/balls/ElfballBall.h"
#include "game/balls/GravityBall.h"
#include "game/balls/WhiteBubbleBall.h"
#include "game/board/GameLayerFixture.h"
#include "game/shooter/PlayerController.h"

namespace game::testing {
namespace {

using engine::Vector3;

// These tests run on a whole game layer, so a landing can go through the real turn steps. Begin
// starts a level, Land puts the shooter's ball on a tile, and the test then either calls one
// ball's hook itself or lets ResolveLandedBall do it. Run, Frames and Settle let the time pass.
// While layer->anmCount is above 0 a delayed step holds the turn, and each such step has to lower
// it again even if its ball is gone.
class HoleAndBubbleBallsTest : public GameLayerTest {
protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        // The flag sits on the one shared GameController, so it is set for each test, before any
        // level starts.
        GameController::Instance().skipAnimation = true;
    }
    PlayerController& Shooter() { return *layer->playerController->GetComponent<PlayerController>(); }
    // A picture with special tiles put in; started and settled.
    void Begin(const std::vector<std::string>& picture, std::vector<std::pair<TilePosition, TileInfo>> special,
               LevelMode mode = LevelMode::ClearAll, int columns = 5) {
        // Each call takes the next level number, so a test can begin several levels one after
        // another.
        LevelInfo& level = Picture(m_next, picture, columns, mode);
        // A special tile replaces the letter the picture has at that place, so that letter does
        // not matter. This has to be done before StartLevel, and the row and column must lie
        // inside the picture, as nothing checks them here.
        for (auto& [at, tile] : special)
            level.TileRows[static_cast<std::size_t>(at.row)].Tiles[static_cast<std::size_t>(at.column)] = tile;
        StartLevel(m_next++);
        Run(0.8f);
    }
    // Puts the shooter's current ball on a tile with no flight and no collision. Nothing reacts
    // until the test calls a hook or ResolveLandedBall.
    ColorBall* Land(int row, int column, BallColorType colour) {
        auto* shot = static_cast<ColorBall*>(Shooter().currentBall());
        shot->UpdateColor(colour);
        shot->transform()->SetParent(Board().GetTileNode(row, column), false);
        shot->transform()->SetLocalPosition({0, 0, 0});
        // The parent node gives the ball its place on screen, and the row and column give it its
        // place on the board, so both are set.
        shot->SetRowColumn(row, column);
        // Settle stops as soon as the turn has ended and the board is at rest. A flag left over
        // from the turn before could end it on its first look.
        layer->isTurnEndState = false;
        return shot;
    }
    // Steps one frame at a time until the turn is over, for at most the given seconds. Running out
    // of time is no failure in itself; the checks that follow have to notice it.
    void Settle(float most = 6) {
        for (float t = 0; t < most && !(layer->isTurnEndState && layer->IsBoardAtRest()); t += kDt) Frames(1);
    }
    // Gives null for an empty tile and also for a ball of another kind, so tests assert the result
    // before they use it.
    template <class T> T* At(int row, int column) { return dynamic_cast<T*>(Board().GetBall(row, column)); }
    static TilePosition P(int row, int column) { return {row, column, {}, {}}; }
    static TileInfo T(BallType kind, int param = 0, BallCoverType cover = BallCoverType::None) {
        return {kind, param, cover};
    }

private:
    int m_next = 1;
};

// --- black holes ------------------------------------------------------------------------------

TEST_F(HoleAndBubbleBallsTest, HolesSwallowTheShotThatLandsBesideThemAsTheirStateAndKindSay) {
    // For a change hole, parameter 1 is open and 2 is closed. Only the closed hole leaves the shot
    // on its tile. The black hole takes a skill shot off without drawing it in, while the open
    // change hole draws even a skill shot in.
    struct Case {
        const char* name;
        TileInfo hole;
        SkillType skill;
        bool swallowed;  // drawn into the hole; else a skill hitter is only taken off, or the shot stays
        bool onBoard;
    } cases[] = {
        {"black hole, plain shot", T(BallType::BlackHole), SkillType::None, true, false},
        {"open change hole, plain shot", T(BallType::ChangeBlackHole, 1), SkillType::None, true, false},
        {"closed change hole, plain shot", T(BallType::ChangeBlackHole, 2), SkillType::None, false, true},
        {"black hole, skill shot", T(BallType::BlackHole), SkillType::Bomb, false, false},
        {"open change hole, skill shot", T(BallType::ChangeBlackHole, 1), SkillType::Bomb, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin({"GYGYG", "....", "....."}, {{P(0, 2), c.hole}});
        ColorBall* shot = Land(1, 1, BallColorType::Blue);
        shot->SetSkill(c.skill);
        // The ball comes from a pool and may have been used before, so the test compares the
        // growth of the count and not its value.
        const uint32_t uses = shot->recycleCount;
        // The shot at (1, 1) touches (0, 1) and (0, 2), so the hole is a true neighbour, though
        // its hook is called directly here.
        Board().GetBall(0, 2)->OnHit(shot);
        // Only the closed hole leaves the counter at 0. A skill shot that is merely taken off
        // holds the turn as well.
        EXPECT_EQ(layer->anmCount > 0, c.swallowed || !c.onBoard) << "the hole holds the turn while it works";
        // After 0.2 s the swallow is still under way, so the scale can be caught between full size
        // and gone.
        Run(0.2f);
        if (c.swallowed) {
            EXPECT_LT(shot->transform()->localScale().x, 1.0f) << "drawn in, shrinking";
        }
        Run(1.0f);
        EXPECT_EQ(layer->anmCount, 0);
        EXPECT_EQ(Board().GetBall(1, 1) == shot, c.onBoard);
        EXPECT_EQ(shot->recycleCount - uses, c.onBoard ? 0u : 1u) << "a taken shot goes back to its pool";
        EXPECT_NE(Board().GetBall(0, 2), nullptr) << "the hole stays";
        EXPECT_EQ(Board().score, 0) << "a swallow scores nothing";
    }
}

TEST_F(HoleAndBubbleBallsTest, AShotTakenByOneHoleIsNotTakenByASecond) {
    // Both holes touch the landing tile (1, 1), so the layer has two holes that could claim the
    // same shot.
    Begin({"GBBGG", "....", "....."}, {{P(0, 1), T(BallType::BlackHole)}, {P(0, 2), T(BallType::BlackHole)}});
    ColorBall* shot = Land(1, 1, BallColorType::Red);
    const uint32_t uses = shot->recycleCount;
    layer->ResolveLandedBall(shot);
    Settle();
    EXPECT_EQ(shot->lastEliminateType, BallType::BlackHole);
    // If the second hole took the shot too, it would go back to its pool twice, and two later
    // users could be given one ball.
    EXPECT_EQ(shot->recycleCount - uses, 1u);
    EXPECT_EQ(layer->anmCount, 0);
}

TEST_F(HoleAndBubbleBallsTest, ASwallowWhoseBallWasReusedMeanwhileLeavesTheNewUseAlone) {
    Begin({"GYGYG", "....", "....."}, {{P(0, 2), T(BallType::BlackHole)}});
    ColorBall* shot = Land(1, 1, BallColorType::Blue);
    Board().GetBall(0, 2)->OnHit(shot);
    // The shot goes back to its pool and is put in play again before the hole's step.
    shot->SetRowColumn(-1, -1);
    shot->Recycle();
    ColorBall* again = Land(1, 3, BallColorType::Blue);
    ASSERT_EQ(again, Shooter().currentBall());
    // The same object is put back in play by hand: made active, set under the tile's node and
    // entered on the board.
    shot->gameObject()->SetActive(true);
    shot->transform()->SetParent(Board().GetTileNode(1, 1), false);
    shot->SetRowColumn(1, 1);
    // The count is read after the first recycle, so any growth from here would come from the
    // hole's old step.
    const uint32_t uses = shot->recycleCount;
    // This is as long as a whole swallow is given in the first hole test, so the pending step has
    // come due.
    Run(1.2f);
    EXPECT_EQ(layer->anmCount, 0) << "the counter it raised is lowered";
    EXPECT_EQ(Board().GetBall(1, 1), shot) << "the reused ball stays where its new use put it";
    EXPECT_EQ(shot->recycleCount, uses);
    // The shrinking belongs to the old use as well, so the reused ball must still be at full size.
    EXPECT_FLOAT_EQ(shot->transform()->localScale().x, 1.0f);
}

TEST_F(HoleAndBubbleBallsTest, TheChangeHoleFlipsAtEveryEndOfShotAndShowsItsLid) {
    // Parameter 7 is neither open (1) nor closed (2), so that hole falls back to open and says so
    // in the log.
    Begin({"GYGYG", "....", "....."},
          {{P(0, 2), T(BallType::ChangeBlackHole, 1)}, {P(0, 4), T(BallType::ChangeBlackHole, 7)}});
    EXPECT_TRUE(LogHas("row 0, column 4: ChangeBlackHole parameter 7")) << "a bad state is logged with its tile";
    EXPECT_TRUE(At<ChangeBlackHoleBall>(0, 4)->Switch) << "and the hole is open";
    auto* hole = At<ChangeBlackHoleBall>(0, 2);
    ASSERT_NE(hole, nullptr);
    engine::Transform* lid = hole->transform()->Find(ChangeBlackHoleBall::kClose);
    ASSERT_NE(lid, nullptr);
    // The hole begins open, so the first end of shot closes it, the second opens it and the third
    // closes it. The lid shows just when it is closed.
    for (bool open : {false, true, false}) {
        layer->ShootingFinishUpdateBallStatus();
        EXPECT_EQ(hole->Switch, open);
        EXPECT_EQ(lid->gameObject()->activeSelf(), !open);
    }
}

TEST_F(HoleAndBubbleBallsTest, TheChangeHoleGlowsFadeToItsStateAndAReusedHoleKeepsNoFadeOfItsLastUse) {
    Begin({"GYGYG", "....", "....."}, {{P(0, 2), T(BallType::ChangeBlackHole, 1)}});
    auto* hole = At<ChangeBlackHoleBall>(0, 2);
    ASSERT_NE(hole, nullptr);
    // A missing node or particle system gives -1, which no expected alpha matches. With 0 it would
    // pass for a glow that had faded out.
    auto glow = [](ChangeBlackHoleBall* h, const char* path) {
        engine::Transform* t = h->transform()->Find(path);
        auto* ps = t ? t->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
        return ps ? ps->main.startColor.color().a : -1.0f;
    };
    // An open hole has both glows at the given alpha and its star emitting at 35; a closed one has
    // the glows at 0 and the star at 5.
    auto expectLook = [&](ChangeBlackHoleBall* h, float alpha, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FLOAT_EQ(glow(h, ChangeBlackHoleBall::kOpen1), alpha);
        EXPECT_FLOAT_EQ(glow(h, ChangeBlackHoleBall::kOpen2), alpha);
        auto* star =
            h->transform()->Find(ChangeBlackHoleBall::kStar)->gameObject()->GetComponent<engine::ParticleSystem>();
        EXPECT_EQ(star->emission.rateOverTime.constantMax, alpha > 0 ? 35.0f : 5.0f);
    };
    // Switch is set first because ChangeState only brings the look in line with it.
    auto flip = [](ChangeBlackHoleBall* h, bool open) {
        h->Switch = open;
        h->ChangeState();
    };
    expectLook(hole, 1, "made open");
    flip(hole, false);
    // This is the middle of the half-second fade. The limits of 0.1 and 0.9 are wide, so the frame
    // step does not matter.
    Run(0.25f);
    const float half = glow(hole, ChangeBlackHoleBall::kOpen1);
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, 0.9f) << "fading over half a second";
    // The closing fade is cut off half way. If it ran on beside the new one, it would pull the
    // alpha towards 0 and the look would not end at 1.
    flip(hole, true);
    Run(0.6f);
    expectLook(hole, 1, "turned back mid-fade: the first fade ended");
    flip(hole, false);
    Run(0.6f);
    expectLook(hole, 0, "closed");

    // Back to its pool while fading open, then made again closed.
    flip(hole, true);
    // After 0.1 s the opening fade still has most of its way to go when the hole is recycled.
    Run(0.1f);
    hole->Recycle();
    TileInfo closed = T(BallType::ChangeBlackHole, 2);
    engine::GameObject* again = BallFactory::CreateBall(closed);
    ASSERT_EQ(again, hole->gameObject()) << "the pool hands the same hole back";
    // This outlasts what was left of the old fade, which would have brought the glows of the
    // closed hole up to 1.
    Run(0.6f);
    expectLook(hole, 0, "reused closed");
}

// --- white bubbles ----------------------------------------------------------------------------

TEST_F(HoleAndBubbleBallsTest, AWhiteBubbleBesideAnEliminatedGroupBecomesItsColourWithItsCover) {
    // The shot at (1, 0) makes three reds with (0, 0) and (0, 1). It does not touch the bubble at
    // (0, 2), which therefore changes only because its neighbour (0, 1) is eliminated.
    for (BallType kind : {BallType::WhiteBubble, BallType::WhiteBubble2}) {
        SCOPED_TRACE(BallTypeName(kind));
        // The red pair and the shot go; the bubble at (0,2) is beside (0,1).
        Begin({"RR.YY", "....", "....."}, {{P(0, 2), T(kind, 0, BallCoverType::Ice)}});
        ColorBall* shot = Land(1, 0, BallColorType::Red);
        layer->ResolveLandedBall(shot);
        // The tile is looked at early, while the second kind still holds the turn; after Settle
        // that hold would be gone.
        Run(0.15f);
        BaseBall* made = Board().GetBall(0, 2);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ballType, BallType::BaseColor);
        EXPECT_EQ(made->ballColorType, BallColorType::Red);
        // The cover sits on the tile's ball, so the change has to carry it over to the new one.
        EXPECT_EQ(made->ballCoverType, BallCoverType::Ice);
        if (kind == BallType::WhiteBubble2) {
            EXPECT_GT(layer->anmCount, 0) << "held for the board's match";
        }
        Settle();
        EXPECT_EQ(layer->anmCount, 0);
    }
}

TEST_F(HoleAndBubbleBallsTest, TwoNeighboursWithinATenthOfASecondChangeABubbleOnce) {
    Begin({"RWY..", "....", "....."}, {{P(0, 1), T(BallType::WhiteBubble)}});
    auto* bubble = At<WhiteBubbleBall>(0, 1);
    ASSERT_NE(bubble, nullptr);
    BaseBall* red = Board().GetBall(0, 0);
    BaseBall* yellow = Board().GetBall(0, 2);
    // Both neighbours report in the same frame, as when two groups go together. The first one
    // decides the colour, so the order of these two calls is what makes the result red.
    bubble->OnSideEliminate(red);
    bubble->OnSideEliminate(yellow);  // blocked: the first change has started
    Frames(3);
    BaseBall* made = Board().GetBall(0, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ballColorType, BallColorType::Red);
    EXPECT_FALSE(bubble->gameObject()->activeSelf()) << "the bubble went back to its pool once";
}

TEST_F(HoleAndBubbleBallsTest, ABombRemovesABubbleWithScoreAndNoColourChange) {
    Begin({"GWY..", "....", "....."}, {{P(0, 1), T(BallType::WhiteBubble2)}});
    // Eliminating the bubble itself is a different path from eliminating a neighbour: it is
    // removed and scored and takes no colour.
    Board().GetBall(0, 1)->EliminateEffect(nullptr);
    Frames(3);
    EXPECT_EQ(Board().GetBall(0, 1), nullptr) << "no colour ball takes its place";
    EXPECT_GT(Board().score, 0);
    // A leftover entry here would point at a bubble that is already gone.
    EXPECT_TRUE(layer->whiteToColorBalls.empty());
}

// --- gravity -----------------------------------------------------------------------------------

TEST(GravitySpin, AShotSpinsTheBallByHowFarItPassesBesideIt) {
    // The spin is 90 times the cross product of two unit vectors, centre to shot and direction of
    // flight. For a shot at (1, -2) flying up that is 90 x 1 / sqrt(5) = 40.2492. Lengths do not
    // count: a direction of (0, 2) gives the full 90. A zero direction must give 0 and not a
    // failed division.
    struct Case {
        const char* name;
        Vector3 shot, direction;
        float spin;
    } cases[] = {
        {"straight at the centre", {0, -2, 0}, {0, 1, 0}, 0},
        {"grazing, beside it flying up", {1, 0, 0}, {0, 2, 0}, 90},
        {"grazing, above it flying right", {0, 2, 0}, {1, 0, 0}, -90},
        {"grazing, above it flying left", {0, 2, 0}, {-1, 0, 0}, 90},
        {"below and aside, flying up: part across", {1, -2, 0}, {0, 1, 0}, 40.2492f},
        {"no direction", {1, -2, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(GravityBall::HitSpin({0, 0, 0}, c.shot, c.direction), c.spin, 0.01f);
    }
}

TEST(GravitySpin, TheStartingSpinBrakesToRestInAboutFiveSeconds) {
    float speed = GravityBall::kStartSpin, t = 0;
    // The loop ends only when the speed is exactly 0, so braking must land on it. The limit of 20
    // s turns a spin that never stops into a failed check instead of a hang.
    while (speed != 0 && t < 20) {
        speed = GravityBall::BrakeSpin(speed, 10, 1.0f / 60);
        t += 1.0f / 60;
    }
    EXPECT_NEAR(t, 4.87f, 0.1f);
    // A whole second of braking at 10 is far more than a speed of 1 needs, so an unclamped step
    // would turn the ball the other way.
    EXPECT_EQ(GravityBall::BrakeSpin(1, 10, 1), 0) << "it stops at 0 without changing sign";
    EXPECT_EQ(GravityBall::BrakeSpin(-1, 10, 1), 0);
}

// Adds the level kind in which the whole board spins around one large ball.
class GravityBoardTest : public HoleAndBubbleBallsTest {
protected:
    // The gravity ball at (2,2) of a five-row board, a ring of balls around its seven tiles.
    void BeginRotating() {
        // The dots around (2, 2) in rows 1 to 3 are the six tiles the gravity ball covers besides
        // its own, so the picture leaves them empty.
        Begin({"..R..", "Y..Y", "G...G", "B..B", "..R.."}, {{P(2, 2), T(BallType::Gravity)}}, LevelMode::PolygonRotate);
    }
    // Gives null when the level has no gravity ball, or when the layer holds a ball of another
    // class.
    GravityBall* Gravity() { return dynamic_cast<GravityBall*>(layer->gravityBall.get()); }
};

TEST_F(GravityBoardTest, TheBoardTurnsAroundTheGravityBallWhichCoversSevenTiles) {
    BeginRotating();
    GravityBall* g = Gravity();
    ASSERT_NE(g, nullptr);
    // All the covered tiles answer with the same ball, so a shot that lands beside any of them
    // meets the gravity ball. In these coordinates y is the row and x the column.
    for (engine::Vector2Int t : Board().GetNeighbourCoords(2, 2, 1)) EXPECT_EQ(Board().GetBall(t.y, t.x), g);
    const Vector3 before = g->transform()->position();
    EXPECT_LT(g->rotateSpeed, 0) << "the starting spin";
    Run(1);
    EXPECT_NE(layer->rotateNode->localRotationZ(), 0);
    EXPECT_NEAR((g->transform()->position() - before).magnitude(), 0, 0.01f) << "the board turns around the ball";
    // Six seconds have passed in all, more than the roughly 4.87 s the starting spin takes to
    // brake.
    Run(5);
    EXPECT_EQ(g->rotateSpeed, 0);
    EXPECT_TRUE(g->IsFixedBall());
}

TEST_F(GravityBoardTest, TheLastBallLeftFliesOffAndWinsButARestartMeanwhileWinsNothing) {
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restarted mid-collect" : "left to run");
        Begin({".....", "....", "....."}, {{P(1, 1), T(BallType::Gravity)}}, LevelMode::PolygonRotate);
        ASSERT_NE(Gravity(), nullptr);
        // The end of the shot finds no other ball left and starts the collecting, but the win
        // comes later, so the state is still Play on the next line.
        layer->ShootingFinishUpdateBallStatus();
        EXPECT_EQ(layer->GetGameState(), GameState::Play);
        if (restart) {
            Run(1.0f);
            // A new level begins while the ball of the old one is still being collected. This
            // board has colour balls left, so a win could come only from the old level's pending
            // step.
            BeginRotating();
        }
        Run(4);
        EXPECT_EQ(layer->GetGameState(), restart ? GameState::Play : GameState::Win);
    }
}

// --- elf, air bubble, cloud ---------------------------------------------------------------------

TEST_F(HoleAndBubbleBallsTest, AnElfBallMatchesInItsColourAndLeavesAnElfEffect) {
    // Colour 0 is red. Colour 9 is out of range, so that ball falls back to red and the log names
    // its tile.
    Begin({"RRYYG", "....", "....."}, {{P(0, 1), T(BallType::Elfball, 0)}, {P(0, 4), T(BallType::Elfball, 9)}});
    EXPECT_TRUE(LogHas("row 0, column 4: Elfball colour 9")) << "a bad colour is logged with its tile";
    EXPECT_EQ(Board().GetBall(0, 4)->ballColorType, BallColorType::Red);
    Board().GetBall(0, 4)->EliminateEffect(nullptr);
    EXPECT_EQ(layer->elfBallGos.size(), 1u) << "an elf effect waits for the fall check";
    // The shot touches (0, 0) and (0, 1). Only with the elf ball counted as red do they make a
    // group of three.
    ColorBall* shot = Land(1, 0, BallColorType::Red);
    layer->ResolveLandedBall(shot);
    Run(0.3f);
    EXPECT_EQ(Board().GetBall(0, 1), nullptr) << "matched with the reds";
}

TEST_F(HoleAndBubbleBallsTest, AnAirBubbleLetsShotsThroughUntilMadeSolid) {
    Begin({"RAYYG", "....", "....."}, {{P(0, 1), T(BallType::AirBubble)}});
    auto* bubble = At<AirBubbleBall>(0, 1);
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->IsEntity);
    // While the bubble is not solid its collider is off, which is how a shot can fly through it.
    EXPECT_FALSE(bubble->circleCollider->enabled());
    bubble->SetIsEntity(true);
    EXPECT_TRUE(bubble->circleCollider->enabled());
    // It is made passable again first, so the hit below tests a bubble in its usual state.
    bubble->SetIsEntity(false);
    bubble->OnHit(Board().GetBall(0, 0));
    EXPECT_EQ(Board().GetBall(0, 1), bubble) << "a landing shot leaves it";
    bubble->EliminateEffect(nullptr);
    EXPECT_EQ(Board().GetBall(0, 1), nullptr) << "an effect removes it";
}

TEST_F(HoleAndBubbleBallsTest, AShotBesideACloudVanishesWithItAndALoneCloudGoesByItself) {
    // The cloud at (1, 1) is beside the landing tile. The one at (2, 0) has no ball on any tile
    // next to it, so the shot cannot reach it and it goes only through the turn's end step.
    Begin({"YGYGY", "....", "C...."}, {{P(1, 1), T(BallType::Cloud)}, {P(2, 0), T(BallType::Cloud)}});
    // There is no other red on the board, so the shot cannot vanish through a match and the cloud
    // must be the cause.
    ColorBall* shot = Land(1, 2, BallColorType::Red);
    layer->ResolveLandedBall(shot);
    Settle();
    EXPECT_EQ(Board().GetBall(1, 1), nullptr);
    EXPECT_EQ(Board().GetBall(1, 2), nullptr);
    EXPECT_EQ(Board().GetBall(2, 0), nullptr) << "the cloud left alone went at the turn's end";
    EXPECT_EQ(layer->anmCount, 0);
}

}  // namespace
}  // namespace game::testing
