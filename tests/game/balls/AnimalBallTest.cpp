// Animals: their tiles, what holds them at the end of a shot, the rescue run,
// the cage bars and the tiles an animal cannot take.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/balls/PoolManager.h"
#include "game/balls/special/AnimalBall.h"
#include "game/balls/special/SkeletonSteps.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

// Exercises animal balls on an otherwise empty board with a fake board controller plugged in. A
// case places an animal, triggers its release through CheckAnimalFall or straight through Fall,
// then reads the outcome from the board tiles, savingAnimalsAmount and the controller's
// fallChecks. Runners, cage bars and the broken cage change over time, so Frames must advance the
// clock before they are checked. Rejected animals and missing animations are checked through the
// captured log.
class AnimalBallTest : public BallsTest {
protected:
    // The missing-animation log is written once per animation name, so that memory is cleared
    // here; otherwise an earlier test could use up the message that the last test counts. The base
    // set-up has to run first.
    void SetUp() override {
        BallsTest::SetUp();
        SkeletonSteps::ResetForTests();
        PoolManager::Instance().OnInit();
        PlugBoard();
    }
    // A board 7 wide, 9 rows, empty, in a SavingAnimals level.
    BoardState& Empty() {
        // Rows alternate between 7 and 6 tiles, starting with 7 at row 0, so a column index sits
        // half a tile further right on odd rows.
        BoardState& board =
            Play({".......", "......", ".......", "......", ".......", "......", ".......", "......", "......."}, 7,
                 true, true);
        board.levelMode = LevelMode::SavingAnimals;
        return board;
    }
    // Gives null when placing fails, and also when the placed ball is not an AnimalBall, so
    // callers assert before using it.
    AnimalBall* Animal(int row, int column, int kind) {
        return dynamic_cast<AnimalBall*>(Place(row, column, BallType::Animal, kind));
    }
};

TEST_F(AnimalBallTest, AnAnimalTakesItsShapesTilesAndShowsOnlyItsPicture) {
    Empty();
    AnimalBall* rabbit = Animal(4, 3, 101);
    ASSERT_NE(rabbit, nullptr);
    EXPECT_EQ(rabbit->expandGrids.size(), 9u);
    // The grid points hold the column in x and the row in y. Each covered tile must lead back to
    // the same ball, not to a copy or a filler.
    for (auto p : rabbit->expandGrids) EXPECT_EQ(At(p.y, p.x), rabbit) << p.y << "," << p.x;
    ASSERT_TRUE(rabbit->animal);
    EXPECT_EQ(rabbit->animal->gameObject()->name(), "Animal_101");
    int shown = 0;
    // The prefix test picks out the animal pictures among the children; exactly one may be active,
    // whichever kinds the template carries.
    for (engine::Transform* child : rabbit->transform()->children())
        if (child->gameObject()->activeSelf() && child->gameObject()->name().rfind("Animal_", 0) == 0) ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(rabbit->cage->gameObject()->activeSelf()) << "a free animal has no cage";
    EXPECT_FALSE(rabbit->IsShowGun());
}

// Rabbit2 at row 4, column 3 rests on row 5: (5,2), (5,3), (5,4) below its lowest tiles.
TEST_F(AnimalBallTest, WhatHoldsAnAnimalAtTheEndOfTheShot) {
    // The cases separate support from mere contact: a plain ball on row 5 holds the animal, while
    // one beside it or another animal below does not. A cage holds it with nothing below at all.
    const struct {
        const char* name;
        int kind;
        std::vector<std::pair<int, int>> balls;  // plain balls placed first
        bool animalBelow;
        bool rescued;
    } cases[] = {
        {"nothing below", 101, {}, false, true},
        {"one ball diagonally below", 101, {{5, 2}}, false, false},
        {"one ball directly below", 101, {{5, 4}}, false, false},
        {"a ball beside, none below", 101, {{4, 5}}, false, true},
        {"only another animal below", 101, {}, true, true},
        {"caged, nothing below", 201, {}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardState& board = Empty();
        // The controller is plugged in once for the whole test, so its counter would carry over
        // from the previous case. The rescue count belongs to the board that Empty has just set
        // up.
        m_board->fallChecks = 0;
        for (auto [r, col] : c.balls) Place(r, col, BallType::BaseColor, 0);
        if (c.animalBelow) {
            ASSERT_NE(Animal(6, 3, 201), nullptr);
        }
        AnimalBall* animal = Animal(4, 3, c.kind);
        ASSERT_NE(animal, nullptr);
        animal->CheckAnimalFall();
        EXPECT_EQ(board.savingAnimalsAmount, c.rescued ? 1 : 0);
        EXPECT_EQ(m_board->fallChecks, c.rescued ? 1 : 0);
        EXPECT_EQ(At(4, 3) == nullptr, c.rescued);
        EXPECT_EQ(At(3, 2) == nullptr, c.rescued) << "the extra tiles are freed with it";
        Frames(300);  // the runners leave
    }
}

TEST_F(AnimalBallTest, TheRescuedRabbitsStayAtTheirXAndTheOthersRunOffToTheLeft) {
    const struct {
        int kind;
        bool stays;
    } cases[] = {{1, true}, {101, true}, {102, false}, {12, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A tall board for the big silhouettes.
        Play(std::vector<std::string>(12, "..........."), 11, true, true);
        AnimalBall* animal = Animal(9, 5, c.kind);
        ASSERT_NE(animal, nullptr);
        // Taken before the fall, as the reference for how far the runner has moved sideways.
        const float x = animal->animal->position().x;
        animal->Fall(false);
        // The reference turns false once its object is destroyed, so this one variable shows both
        // that the runner exists mid-run and that it is gone afterwards.
        engine::Ref<engine::GameObject> runner = animal->lastRunner;
        ASSERT_TRUE(runner);
        Frames(100);  // up in at most 1 s, then 1 s of the run
        ASSERT_TRUE(runner) << "mid-run";
        if (c.stays) EXPECT_NEAR(runner->transform()->position().x, x, 0.01f);
        else EXPECT_LT(runner->transform()->position().x, x - 0.3f);
        Frames(200);
        EXPECT_FALSE(runner) << "gone at the end of its run";
        EXPECT_EQ(Board().savingAnimalsAmount, 1);
    }
}

TEST_F(AnimalBallTest, ABadAnimalIsLoggedByItsTileAndNotPlaced) {
    // Rabbit2 reaches three rows above its own tile: from row 1 that is 1 - 3 = -2, off the top.
    // From row 4 it ends at row 1, where column 0 leads to column -1.
    const struct {
        const char* name;
        int row, column, kind;
        const char* log;
    } cases[] = {
        {"a kind with no shape", 4, 3, 50, "row 4, column 3: animal kind 50 has no shape"},
        {"tiles above the top", 1, 3, 101, "row 1, column 3: Rabbit2 reaches row -2, column 3, off the board"},
        {"tiles off the side", 4, 0, 101, "row 4, column 0: Rabbit2 reaches row 1, column -1, off the board"},
        {"tiles on a ball", 4, 3, 101, "row 4, column 3: Rabbit2 overlaps row 2, column 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message from an earlier case could satisfy the check below.
        engine::Log::ClearCaptured();
        Empty();
        // Row 2, column 4 is one of the extra tiles, not the animal's own, so the whole shape has
        // to be tested before placing.
        if (std::string(c.name) == "tiles on a ball") Place(2, 4, BallType::BaseColor, 0);
        EXPECT_EQ(Place(c.row, c.column, BallType::Animal, c.kind), nullptr);
        EXPECT_TRUE(LogHas(c.log));
        EXPECT_EQ(At(c.row, c.column), nullptr);
    }
}

TEST_F(AnimalBallTest, ACagedAnimalsBarsSpanItsTilesOneFrameAfterItIsPlaced) {
    Empty();
    AnimalBall* pig = Animal(3, 3, 212);
    ASSERT_NE(pig, nullptr);
    EXPECT_TRUE(pig->IsShowGun());
    ASSERT_TRUE(pig->cage);
    EXPECT_TRUE(pig->cage->gameObject()->activeSelf());
    EXPECT_FALSE(pig->cage->Find("outline")->gameObject()->activeSelf());
    // The bars are laid out one frame after placing, so their positions and scales mean nothing
    // before this.
    Frames(2);
    float lastX = -100;
    for (int i = 1; i <= 5; ++i) {
        engine::Transform* bar = pig->cage->Find("gun_" + std::to_string(i));
        ASSERT_NE(bar, nullptr);
        EXPECT_GT(bar->position().x, lastX) << "bars left to right";
        lastX = bar->position().x;
        // Three rows of tiles under the middle bars, fewer at the sides.
        EXPECT_GE(bar->localScale().y, 0.4f);
        EXPECT_NEAR(bar->position().y, Board().GetTileNode(3, 3)->position().y, 0.3f);
    }
    // The middle bar crosses the three rows of the cage.
    EXPECT_NEAR(pig->cage->Find("gun_3")->localScale().y, 2 * 0.4488f / 1.76f + 0.4f, 0.01f);
    // The middle bar was just measured at 2 * 0.4488 / 1.76 + 0.4 = 0.91, two row steps for three
    // rows. The 0.4 is also the lower bound used in the loop.
    EXPECT_LE(pig->cage->Find("gun_1")->localScale().y, pig->cage->Find("gun_3")->localScale().y);
}

TEST_F(AnimalBallTest, ACagedAnimalThatDropsIsRescuedWithItsCageBroken) {
    Empty();
    AnimalBall* pig = Animal(3, 3, 212);
    ASSERT_NE(pig, nullptr);
    // Called directly because CheckAnimalFall leaves a caged animal where it is, even with nothing
    // below.
    pig->Fall(false);
    EXPECT_EQ(Board().savingAnimalsAmount, 1);
    EXPECT_NE(m_board->transform()->Find("CageBreak"), nullptr);
    Frames(150);
    EXPECT_EQ(m_board->transform()->Find("CageBreak"), nullptr) << "the broken cage is gone after 2 s";
}

TEST_F(AnimalBallTest, AMissingAnimationLetsTheStepCompleteAndIsLoggedOnce) {
    // A null skeleton counts as lacking the animation. False tells the caller there is nothing to
    // wait for, and the repeated call must not log again.
    EXPECT_FALSE(SkeletonSteps::Play(nullptr, "run", true));
    EXPECT_FALSE(SkeletonSteps::Play(nullptr, "run", true));
    EXPECT_EQ(SkeletonSteps::Duration(nullptr, "idle2"), 0.0f);
    EXPECT_EQ(LogCount("has no animation \"run\""), 1);
    EXPECT_EQ(LogCount("has no animation \"idle2\""), 1);
}

}  // namespace
}  // namespace game::testing
