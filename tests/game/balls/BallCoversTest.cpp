// Covers: hits they absorb, side reactions, placeholders and locks, invisibility, bats and spiders.

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/balls/BallFactory.h"
#include "game/balls/ColorBall.h"
#include "game/balls/PoolManager.h"
#include "game/framework/ObjectPool.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

using Cover = BallCoverType;

// Checks how a cover changes what happens to the ball beneath it, driving small boards by hand
// through SetBallCover, EliminateEffect, OnHit and Fall. Results are read from the cover type, the
// board tile, the active cover display and whether the ball went back to its pool. Covers that
// move between balls also raise the controller's anmCount while they travel, so those tests check
// the state once in flight and again after enough frames have passed.
class BallCoversTest : public BallsTest {
protected:
    void SetUp() override {
        BallsTest::SetUp();
        PoolManager::Instance().OnInit();
    }
    // Uses the active state of the whole parent chain, so a child under a hidden parent counts as
    // not shown. No cover object or no such child also gives false.
    static bool Shown(const BaseBall* ball, const char* child) {
        engine::Transform* t = ball->coverTran ? ball->coverTran->FindDeep(child) : nullptr;
        return t && t->gameObject()->activeInHierarchy();
    }
    // Takes an inactive object as recycled; the pool itself is not consulted.
    static bool InPool(const BaseBall* ball) { return !ball->gameObject()->activeSelf(); }
};

TEST_F(BallCoversTest, AbsorbingCoversTakeHitsBeforeTheBall) {
    // The list holds one entry per absorbed hit, and one more hit then removes the ball. Chain2
    // goes to Chain, then None, and falls to the third hit; with no cover the first hit is enough.
    struct Case {
        Cover cover;
        std::vector<Cover> afterEachHit;  // the ball's cover after each absorbed hit
    } cases[] = {
        {Cover::Leaf, {Cover::None}},
        {Cover::Chain2, {Cover::Chain, Cover::None}},
        {Cover::Chain, {Cover::None}},
        {Cover::SpiderWeb, {Cover::None}},
        {Cover::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BallCoverName(c.cover));
        Play({"RGR"}, 3);
        BaseBall* ball = At(0, 1);
        ball->SetBallCover(c.cover);
        for (Cover after : c.afterEachHit) {
            ball->EliminateEffect(nullptr);
            EXPECT_FALSE(ball->isEliminate);
            EXPECT_EQ(ball->ballCoverType, after);
            // An absorbed hit must leave the ball on its tile, not just unmarked.
            EXPECT_EQ(At(0, 1), ball);
        }
        ball->EliminateEffect(nullptr);
        EXPECT_TRUE(ball->isEliminate);
        EXPECT_EQ(At(0, 1), nullptr);
        EXPECT_TRUE(InPool(ball));
    }
}

TEST_F(BallCoversTest, ALandingShotTakesOnlyTheLeaf) {
    Play({"RG"}, 2);
    BaseBall* ball = At(0, 0);
    ball->SetBallCover(Cover::Leaf);
    EXPECT_TRUE(Shown(ball, "Leaf"));
    // OnHit is the touch of a landing ball, a weaker event than EliminateEffect: it strips the
    // leaf but does not eliminate the ball.
    ball->OnHit(At(0, 1));
    EXPECT_EQ(ball->ballCoverType, Cover::None);
    EXPECT_FALSE(Shown(ball, "Leaf"));
    ball->OnHit(At(0, 1));  // a plain colour ball does not react to touches
    EXPECT_FALSE(ball->isEliminate);
}

TEST_F(BallCoversTest, GrassAndDarkCloudGoWhenAnyNeighbourIsEliminated) {
    Play({"RGB", "YY"}, 3);
    // All four are next to the green ball; none of them is green.
    At(0, 0)->SetBallCover(Cover::Grass);
    At(0, 2)->SetBallCover(Cover::Grass);
    At(1, 1)->SetBallCover(Cover::DarkCloud);
    // Ice is the counterexample: it sits next to the eliminated ball as well, yet must stay.
    At(1, 0)->SetBallCover(Cover::Ice);
    At(0, 1)->EliminateEffect(nullptr);
    EXPECT_EQ(At(0, 0)->ballCoverType, Cover::None);
    EXPECT_EQ(At(1, 1)->ballCoverType, Cover::None);
    EXPECT_EQ(At(0, 2)->ballCoverType, Cover::None);
    EXPECT_EQ(At(1, 0)->ballCoverType, Cover::Ice);
}

TEST_F(BallCoversTest, NoneOnAPlaceholderRecyclesIt) {
    Play({"R.", "."}, 2, true, false);
    BaseBall* holder = Place(0, 1, BallType::Placeholder);
    ASSERT_NE(holder, nullptr);
    holder->SetBallCover(Cover::Lock);
    EXPECT_TRUE(Shown(holder, "Lock"));
    // A placeholder has no look of its own and stands in an empty tile to carry the lock, so
    // losing the lock gives the tile back.
    holder->SetBallCover(Cover::None);
    EXPECT_TRUE(InPool(holder));
    EXPECT_EQ(At(0, 1), nullptr);
    // A placeholder without a cover keeps being one.
    BaseBall* bare = Place(0, 1, BallType::Placeholder);
    // Here the cover was None already. Recycling depends on a cover being taken off, not on None
    // being set, or a new placeholder could vanish while it is set up.
    bare->SetBallCover(Cover::None);
    EXPECT_FALSE(InPool(bare));
}

TEST_F(BallCoversTest, ALockCentreLocksItsNeighboursAndFreesThemWhenItFalls) {
    PlugBoard();
    Play({"RGB", "Y.", "RRR"}, 3);
    BaseBall* centre = At(1, 0);
    // Set before the locking so there is an earlier cover to save and later restore.
    At(0, 0)->SetBallCover(Cover::Leaf);
    centre->SetBallCover(Cover::Lock1);
    // The centre at row 1, column 0 touches (0,0), (0,1), (1,1), (2,0) and (2,1). Four hold balls,
    // and the empty (1,1) gets a placeholder to carry its lock.
    centre->LockRoundBall();
    EXPECT_EQ(At(0, 0)->ballCoverType, Cover::Lock);
    EXPECT_EQ(At(0, 0)->saveCoverType, Cover::Leaf);
    EXPECT_EQ(At(0, 1)->ballCoverType, Cover::Lock);
    BaseBall* holder = At(1, 1);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->ballType, BallType::Placeholder);
    EXPECT_EQ(holder->ballCoverType, Cover::Lock);
    EXPECT_EQ(holder->transform()->parent(), Board().GetTileNode(1, 1));
    // The name is row_column, as for a ball placed on that tile.
    EXPECT_EQ(holder->gameObject()->name(), "1_1");

    // Losing the centre undoes the locking: saved covers come back, balls without one return to
    // None, and the placeholder is recycled so its tile is empty again.
    centre->Fall(false);
    EXPECT_EQ(At(0, 0)->ballCoverType, Cover::Leaf);
    EXPECT_EQ(At(0, 1)->ballCoverType, Cover::None);
    EXPECT_EQ(At(2, 0)->ballCoverType, Cover::None);
    EXPECT_EQ(At(1, 1), nullptr);
    EXPECT_TRUE(InPool(holder));
    EXPECT_EQ(At(1, 0), nullptr);
    // The lock displays drop off and are gone after their two seconds.
    EXPECT_EQ(m_board->transform()->childCount(), 5);  // four locked balls and the placeholder
    // 110 frames of 0.02 s make 2.2 s, just past the two seconds the displays last.
    Frames(110, 0.02f);
    EXPECT_EQ(m_board->transform()->childCount(), 0);
}

TEST_F(BallCoversTest, AnAirBubbleIsSolidOnlyUnderTheHardCovers) {
    Play({"R"}, 2);
    BaseBall* bubble = At(0, 0);
    // The type is overwritten on a colour ball, as the rule under test depends on the type and the
    // cover.
    bubble->ballType = BallType::AirBubble;
    // Solid and non-solid covers take turns, so IsEntity has to switch at each step; a value left
    // from the previous cover would fail.
    for (Cover cover : {Cover::Ice, Cover::Bat, Cover::Lock, Cover::Leaf, Cover::SwitchClose, Cover::None}) {
        SCOPED_TRACE(BallCoverName(cover));
        bubble->SetBallCover(cover);
        const bool solid = cover == Cover::Ice || cover == Cover::Lock || cover == Cover::SwitchClose;
        EXPECT_EQ(bubble->IsEntity, solid);
    }
}

TEST_F(BallCoversTest, InvisibleBallsAreHiddenAndNotSolidThenSwapEachTurn) {
    Play({"RB"}, 2);
    BaseBall* ball = At(0, 1);
    ball->SetBallCover(Cover::InvisibilityOpen);
    Frames(1);
    EXPECT_FALSE(ball->IsEntity);
    EXPECT_TRUE(ball->invisibility);
    EXPECT_EQ(ball->ballImage->spritePath(), "Sprites/Atlas/Ball/Invisibility/Ball_Blue_1");
    // IsTileFree takes the column first: {1, 0} is the tile At(0, 1) reads. A hidden ball still
    // occupies its board slot but counts as free for a shot.
    EXPECT_TRUE(Board().IsTileFree({1, 0}));
    ball->ChangeShowHide();
    Frames(1);
    EXPECT_EQ(ball->ballCoverType, Cover::InvisibilityClose);
    EXPECT_TRUE(ball->IsEntity);
    EXPECT_FALSE(Board().IsTileFree({1, 0}));
    // Reused from the pool the ball is plain again.
    ball->Recycle();
    Frames(1);
    BaseBall* reused = nullptr;
    // The pool need not hand back the ball just recycled, so balls are drawn until this one turns
    // up. The limit of 300 is more than the 202 balls warmed at launch.
    for (int i = 0; i < 300 && reused != ball; ++i)
        reused = BallFactory::CreateBall(BallType::BaseColor)->GetComponent<BaseBall>();
    ASSERT_EQ(reused, ball);
    EXPECT_FALSE(ball->invisibility);
    // The blue invisible picture must not survive reuse.
    EXPECT_EQ(ball->ballImage->spritePath(), "Sprites/Atlas/Ball/Ball_Red");
    EXPECT_TRUE(ball->IsEntity);
}

TEST_F(BallCoversTest, AHiddenBallComesBackWithItsOwnKind) {
    struct Case {
        BallType kind;
        BallType restoredAs;
    } cases[] = {{BallType::BaseColor, BallType::BaseColor}, {BallType::Placeholder, BallType::Placeholder}};
    for (const auto& c : cases) {
        SCOPED_TRACE(BallTypeName(c.kind));
        Play({"RR", "."}, 2);
        BaseBall* shot = At(0, 1);
        // The three covered fields describe a second ball hidden under this one. Eliminating the
        // outer ball builds that ball on the same tile.
        shot->coveredBallType = c.kind;
        shot->coveredBallColorType = BallColorType::Purple;
        shot->coveredBallCoverType = Cover::InvisibilityOpen;
        shot->EliminateEffect(nullptr);
        BaseBall* back = At(0, 1);
        ASSERT_NE(back, nullptr);
        // The hidden ball has to be a different object, since the shot one is on its way out.
        ASSERT_NE(back, shot);
        EXPECT_EQ(back->ballType, c.restoredAs);
        EXPECT_EQ(back->ballColorType, BallColorType::Purple);
        EXPECT_EQ(back->ballCoverType, Cover::InvisibilityOpen);
        EXPECT_EQ(back->transform()->parent(), Board().GetTileNode(0, 1));
        // Cleared so that the outer ball does not release the same hidden ball again when it is
        // reused.
        EXPECT_EQ(shot->coveredBallType, BallType::None);
    }
}

TEST_F(BallCoversTest, ABatFliesToAFreeTileNextToItsColour) {
    FakeBoardController& board = PlugBoard();
    Play({"RGRG", "G..", "...."}, 4);
    BaseBall* bat = At(0, 1);
    bat->SetBallCover(Cover::Bat);
    bat->SetBatBallFly();
    EXPECT_EQ(board.anmCount, 1);
    EXPECT_TRUE(Shown(bat, "Fly"));
    // Free tiles next to green balls (the bat's colour) come first.
    auto isNextToGreen = [&](int r, int c) {
        // The bat is green itself and must not count as its own green neighbour.
        for (BaseBall* n : Board().GetNeighbourBalls(r, c, 1))
            if (n != bat && n->ballColorType == BallColorType::Green) return true;
        return false;
    };
    // The target is random, so the test checks the property instead of a fixed tile. Row, column
    // and board slot already name the target while the flight is still running, which keeps other
    // balls from taking it.
    EXPECT_TRUE(isNextToGreen(bat->row, bat->column));
    EXPECT_EQ(At(bat->row, bat->column), bat);
    Frames(45, 0.02f);
    EXPECT_EQ(board.anmCount, 0);
    EXPECT_EQ(bat->transform()->parent(), Board().GetTileNode(bat->row, bat->column));
    // Zero offset from the new parent means the ball has landed exactly on its tile.
    EXPECT_NEAR(bat->transform()->localPosition().x, 0, 1e-4f);
    EXPECT_TRUE(Shown(bat, "Idle"));
    EXPECT_FALSE(Shown(bat, "Fly"));
}

TEST_F(BallCoversTest, WithNoTileLeftTheLastResortIsAFreeTileOfTheTopRowOrNothing) {
    FakeBoardController& board = PlugBoard();
    // The banner hides rows 0 and 1; the balls on screen (row 2) have no free tile around them.
    GameScreenLayout::bannerHeight = 1280 * (5.5f - 3.3f) / 11.0f;
    // The banner is 1280 * 2.2 / 11 = 256 high. The one gap is at row 0, column 4, out of reach of
    // the visible row, so only the last resort can find it.
    Play({"RRRR.R", "RRRRR", "RRRRRR"}, 6);
    BaseBall* flyer = At(2, 3);
    // Repeated because the pick is random; one lucky draw would prove little.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        engine::Transform* tile = flyer->GetRandomNullTile();
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile, Board().GetTileNode(0, 4));
    }
    // With the top row full too, no tile: a bat coming from off the board is taken off without score.
    Place(0, 4, BallType::BaseColor, 1);
    EXPECT_EQ(flyer->GetRandomNullTile(), nullptr);
    // This bat was never placed on the board. With nowhere to land it is marked eliminated and
    // pooled at once, so no flight is counted and neither score nor combo changes.
    BaseBall* bat = BallFactory::CreateBall(BallType::BaseColor)->GetComponent<BaseBall>();
    bat->SetBallCover(Cover::Bat);
    bat->SetBatBallFly();
    EXPECT_TRUE(InPool(bat));
    EXPECT_TRUE(bat->isEliminate);
    EXPECT_EQ(board.anmCount, 0);
    EXPECT_TRUE(board.scores.empty());
    EXPECT_EQ(board.combos, 0);
}

TEST_F(BallCoversTest, ASpiderMovesToACoverableNeighbourLeavingAWeb) {
    FakeBoardController& board = PlugBoard();
    Play({"RGR", "BB"}, 3);
    // Icing three of the four neighbours leaves (1,1) as the one possible target, which makes the
    // random move predictable.
    for (auto [r, c] : {std::pair{0, 0}, {0, 2}, {1, 0}}) At(r, c)->SetBallCover(Cover::Ice);
    BaseBall* spider = At(0, 1);
    spider->SetBallCover(Cover::Spider);
    spider->StartCoroutine(spider->SpiderBallChangePos());
    Frames(2);
    EXPECT_EQ(spider->ballCoverType, Cover::SpiderWeb);
    EXPECT_EQ(At(1, 1)->ballCoverType, Cover::Spider);
    EXPECT_EQ(board.anmCount, 1);
    // The target has its new cover type at once, but its display stays hidden until the travelling
    // spider arrives.
    EXPECT_FALSE(Shown(At(1, 1), "Spider"));
    Frames(70, 0.02f);
    EXPECT_EQ(board.anmCount, 0);
    EXPECT_TRUE(Shown(At(1, 1), "Spider"));

    // Every neighbour covered: the spider stays.
    BaseBall* stuck = At(1, 1);
    // The web left behind is replaced by ice, so (0,1), (0,2) and (1,0) around the spider are now
    // iced and no neighbour can take it.
    spider->SetBallCover(Cover::Ice);
    stuck->StartCoroutine(stuck->SpiderBallChangePos());
    Frames(2);
    EXPECT_EQ(stuck->ballCoverType, Cover::Spider);
    EXPECT_EQ(board.anmCount, 0);
}

}  // namespace
}  // namespace game::testing
