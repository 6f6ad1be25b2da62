// The runtime board: slots, neighbours, ball lists, the shooter's colour bag and the goal checks.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/board/BoardState.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameState.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

using engine::Vector2Int;
using Positions = std::vector<Vector2Int>;

// Checks the board's queries and counters against small drawn boards. Play returns the running
// board, and At reads its balls by row and column, whereas positions in lists are column first.
// Some calls have effects beyond their result: drawing a colour changes the bag and the order
// index, and goal checks and even ball lists can post events. Tests of the latter call Listen
// first and clear the recorded events between parts.
class BoardStateTest : public BallsTest {};

struct NeighbourCase {
    const char* name;
    int row, column, radius;
    // True asks for the tiles at exactly the radius, false for those up to it.
    bool ringOnly;
    // Whether row 0 is a long row; the others alternate from there, which decides which way
    // diagonal neighbours shift.
    bool longHead;
    Positions expected;  // empty: only the count is checked
    int count;
};

TEST_F(BoardStateTest, NeighbourPositionsFollowTheOffsetGrid) {
    // In a long row, column c touches c - 1 and c in the rows above and below; in a short row it
    // touches c and c + 1. So (2, 2) reaches columns 1 and 2 of row 1 when row 2 is long, and
    // columns 2 and 3 when the head row is short. Lists run row by row, left to right, and that
    // order is compared too.
    const NeighbourCase cases[] = {
        {"inner tile of a long row", 2, 2, 1, false, true, {{1, 1}, {2, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}}, 6},
        {"inner tile of a short row", 3, 2, 1, false, true, {{2, 2}, {3, 2}, {1, 3}, {3, 3}, {2, 4}, {3, 4}}, 6},
        {"top left corner", 0, 0, 1, false, true, {{1, 0}, {0, 1}}, 2},
        {"short row's last tile: the padding tile beside it is no tile",
         1,
         4,
         1,
         false,
         true,
         {{4, 0}, {5, 0}, {3, 1}, {4, 2}, {5, 2}},
         5},
        {"head row short", 2, 2, 1, false, false, {{2, 1}, {3, 1}, {1, 2}, {3, 2}, {2, 3}, {3, 3}}, 6},
        {"radius 2 around an inner tile", 4, 2, 2, false, true, {}, 18},
        {"radius 2 ring only: the twelve at distance 2", 4, 2, 2, true, true, {}, 12},
        {"radius 2 ring only, short row", 3, 2, 2, true, true, {}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardState& board =
            Play({"......", ".....", "......", ".....", "......", ".....", "......", "....."}, 6, c.longHead, true);
        auto got = board.GetNeighbourCoords(c.row, c.column, c.radius, c.ringOnly);
        EXPECT_EQ(static_cast<int>(got.size()), c.count);
        if (!c.expected.empty()) {
            EXPECT_EQ(got, c.expected);
        }
        for (Vector2Int p : got) {
            // Short rows have one tile less: with 6 columns, column 5 of such a row is padding and
            // must not be returned.
            EXPECT_FALSE(!board.IsLongRow(p.y) && p.x == board.columns - 1) << "padding tile " << p.x;
            EXPECT_FALSE(p.y == c.row && p.x == c.column);
        }
    }
}

TEST_F(BoardStateTest, RingOnlyIsTheFullRangeWithoutTheInnerRing) {
    BoardState& board = Play({"......", ".....", "......", ".....", "......", ".....", "......"}, 6, true, true);
    auto all = board.GetNeighbourCoords(3, 2, 2, false);
    auto inner = board.GetNeighbourCoords(3, 2, 1, false);
    auto ring = board.GetNeighbourCoords(3, 2, 2, true);
    Positions expected;
    // Filtering keeps the order of the full list, so the ring has to come in that order as well:
    // 18 tiles less the inner 6 leave 12.
    for (Vector2Int p : all)
        if (std::find(inner.begin(), inner.end(), p) == inner.end()) expected.push_back(p);
    EXPECT_EQ(ring, expected);
}

TEST_F(BoardStateTest, SlotsReadNothingOutsideTheBoardAndSetBallChangesNothingOutside) {
    BoardState& board = Play({"RYGB", "RYG"}, 4);
    BaseBall* red = At(0, 0);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(board.GetRowBalls(1).size(), 3u);
    EXPECT_EQ(board.GetBall(1, 3), nullptr);  // the padding column of a short row
    EXPECT_EQ(board.GetBall(-1, 0), nullptr);
    EXPECT_EQ(board.GetBall(2, 0), nullptr);
    EXPECT_TRUE(board.GetRowBalls(5).empty());

    // A row outside the board is ignored without a log line. Both row and column are wrong here,
    // so the row has to be tested first.
    board.SetBall(-1, -1, red);
    board.SetBall(7, 0, red);
    EXPECT_FALSE(LogHas("SetBall"));
    // A column outside the row is logged and writes nothing (it used to end the frame).
    board.SetBall(1, 3, red);
    board.SetBall(0, -2, red);
    // One line for each of the two bad columns, past the end and negative.
    EXPECT_EQ(LogCount("BoardState.SetBall"), 2);
    EXPECT_EQ(board.GetBall(1, 3), nullptr);
    EXPECT_EQ(board.GetRowBalls(1).size(), 3u);
    // The failed writes must not have taken the ball out of its own slot.
    EXPECT_EQ(board.GetBall(0, 0), red);
}

TEST_F(BoardStateTest, UsedRowCountIsOneBelowTheLowestBall) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int expected;
    } cases[] = {
        {"empty board", {"...", "..", "...", ".."}, 1},
        {"only row 0", {"RRR", "..", "...", ".."}, 1},
        {"lowest ball in row 2", {"RRR", "R.", ".R.", ".."}, 3},
        {"a gap above the lowest ball", {"R..", "..", "...", ".G"}, 4},
        {"one row", {"..."}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardState& board = Play(c.picture, 3);
        // The result is the index of the lowest row with a ball plus one, and at least 1: a ball
        // in row 3 gives 4 even with empty rows above it.
        EXPECT_EQ(board.GetUsedRowCount(), c.expected);
        const auto& lowest = board.GetLowestRowBalls();
        // Addresses are compared, so the call must return the board's own row and not a copy. The
        // minimum of 1 keeps the index valid on an empty board.
        EXPECT_EQ(&lowest, &board.GetRowBalls(c.expected - 1));
    }
}

TEST_F(BoardStateTest, BallsOnScreenFallBackToTheLowestRow) {
    BoardState& board = Play({"RRR", "GG", "B.B", ".."}, 3);
    // With the camera in its usual place all balls count: 3 + 2 + 2.
    EXPECT_EQ(board.GetBallsOnScreen(0).size(), 7u);
    // The camera looks far below the board: nothing is on screen.
    m_camera->transform()->SetPosition({0, -40, -10});
    auto fallback = board.GetBallsOnScreen(0);
    // Row 3 is empty, so the fallback is row 2, the lowest one that holds balls.
    ASSERT_EQ(fallback.size(), 2u);
    EXPECT_EQ(fallback[0], At(2, 0));
    EXPECT_EQ(fallback[1], At(2, 2));
}

TEST_F(BoardStateTest, TheBannerMovesTheTopEdgeDown) {
    BoardState& board = Play({"RRR", "GG", "BBB"}, 3);
    const float top = GameScreenLayout::GetTopLeftWorld(0).y;
    GameScreenLayout::bannerHeight = 128;  // a tenth of the 1280-pixel screen
    // The view is 11 units high, so a tenth of the screen lowers the edge by 1.1.
    EXPECT_NEAR(GameScreenLayout::GetTopLeftWorld(0).y, top - 1.1f, 1e-4f);
    // A banner reaching down to y 3.3: rows 0 and 1 (y 4.0 and 3.55) are above the top edge.
    GameScreenLayout::bannerHeight = 1280 * (5.5f - 3.3f) / 11.0f;
    auto onScreen = board.GetBallsOnScreen(0);
    EXPECT_EQ(onScreen.size(), 3u);
    for (BaseBall* b : onScreen) EXPECT_EQ(b->row, 2);
}

TEST_F(BoardStateTest, TheBagHandsOutEachColourOnceBeforeRefilling) {
    BoardState& board = Play({"RGB", "RG", "BRG"}, 3);
    std::vector<BallColorType> first;
    for (int i = 0; i < 3; ++i) first.push_back(board.GetNextOrderColour());
    // The order of the draws is random, so only the set of colours is compared.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<BallColorType>{BallColorType::Red, BallColorType::Green, BallColorType::Blue}));
    EXPECT_TRUE(board.nextBallBag.empty());

    // Refilled from the board; a colour that leaves the board stays in the bag until drawn.
    const BallColorType drawn = board.GetNextOrderColour();
    // The fourth draw found the bag empty, refilled it with three colours and took one.
    ASSERT_EQ(board.nextBallBag.size(), 2u);
    // The test relies on draws taking the front of the bag, so this is the colour due next.
    const BallColorType leaving = board.nextBallBag.front();
    for (int r = 0; r < board.rows; ++r)
        for (const auto& slot : board.GetRowBalls(r))
            if (slot && slot->ballColorType == leaving) slot->Recycle();
    EXPECT_EQ(board.GetNextOrderColour(), leaving);
    EXPECT_NE(drawn, leaving);
}

TEST_F(BoardStateTest, NoColourOnBoardGivesRedAndLeavesTheBag) {
    BoardState& board = Play({"...", ".."}, 3);
    board.nextBallBag = {BallColorType::Blue};
    EXPECT_EQ(board.GetNextOrderColour(), BallColorType::Red);
    // Red is only a fallback here: the waiting blue is neither drawn nor thrown away.
    EXPECT_EQ(board.nextBallBag, std::vector<BallColorType>{BallColorType::Blue});
}

TEST_F(BoardStateTest, OrderColourEntriesComeFirst) {
    struct Case {
        const char* name;
        std::string order;
        std::vector<std::string> draws;  // "R", "G", "B" or "bag"
        // How many entries have been used up. A number out of range or a 0 still counts; an entry
        // that is not a number does not, so the index stays on it and later draws go to the bag.
        int indexAfter;
    } cases[] = {
        {"fixed colours in order", "1/4/3", {"R", "B", "G"}, 3},
        {"0 hands that shot to the bag, then 3 is Green", "0/3", {"bag", "G"}, 2},
        {"a colour not on the board is drawn from the board", "2", {"any"}, 1},
        {"a non-number ends the sequence", "1/x/3", {"R", "bag", "bag", "bag"}, 1},
        {"an entry outside 0..6 goes to the bag", "9/1", {"bag", "R"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardState& board = Play({"RGB", "RG"}, 3);
        board.level().OrderColor = c.order;
        for (const auto& want : c.draws) {
            const std::size_t bagBefore = board.nextBallBag.size();
            const BallColorType got = board.GetNextOrderColour();
            const std::size_t bagAfter = board.nextBallBag.size();
            // Tells a bag draw by its effect on the size. The board has three colours, so an empty
            // bag is filled to 3 and left at 2; otherwise the size drops by one. For "1/x/3" the
            // three bag draws go 0 to 2, 2 to 1 and 1 to 0.
            const bool fromBag = bagBefore == 0 ? bagAfter == 2 : bagAfter == bagBefore - 1;
            if (want == "bag") {
                EXPECT_TRUE(fromBag) << want;
            } else if (want == "any") {
                EXPECT_FALSE(fromBag);
                // Entry 2 is Yellow, which this board lacks, so the draw must give another colour
                // without touching the bag.
                EXPECT_NE(got, BallColorType::Yellow);
            } else {
                EXPECT_FALSE(fromBag) << want;
                EXPECT_EQ(BallColorName(got)[0], want[0]);
            }
        }
        EXPECT_EQ(board.currentSendBallIndex, c.indexAfter);
    }
    // Counted over all the cases: only the 9 is logged, not the 0 and not the x.
    EXPECT_EQ(LogCount("is not a colour 0..6"), 1);
}

TEST_F(BoardStateTest, GoalChecksPostTheWin) {
    Listen({GameEvents::UpdateGameState, GameEvents::InputLockState, GameEvents::GameUIUpdateTargetCount});
    // Counts the wins recorded since the last clear, so the numbers below add up within a part.
    auto wins = [this] {
        int n = 0;
        for (auto& [name, args] : events)
            if (name == GameEvents::UpdateGameState && args.Get<GameState>(0) == GameState::Win) ++n;
        return n;
    };

    BoardState& collect = Play({"RRR"}, 3);
    collect.levelMode = LevelMode::Collect;
    collect.level().Goals = {{BallType::Gem, 2}, {BallType::DragonBaby, 1}};
    // The goal amounts are summed, 2 + 1 = 3, so two collected are not enough.
    collect.AddCollectAmount(2);
    collect.CheckGoalReached();
    EXPECT_EQ(wins(), 0);
    collect.AddCollectAmount(1);
    // Adding the last one runs the check itself; no separate call is needed.
    EXPECT_EQ(wins(), 1);
    collect.CheckGoalReached();
    // A repeated check posts the win again, but the input lock below is posted only once.
    EXPECT_EQ(wins(), 2);
    EXPECT_EQ(EventCount(GameEvents::InputLockState), 1);

    events.clear();
    auto animals = std::make_shared<LevelInfo>(testlevels::MakeLevel({"RRR", ".."}, 3));
    animals->TileRows[0].Tiles[1] = TileInfo(BallType::Animal, 0, BallCoverType::None);
    animals->TileRows[1].Tiles[0] = TileInfo(BallType::Animal, 0, BallCoverType::None);
    BoardState& saving = Play(animals, true);
    saving.levelMode = LevelMode::SavingAnimals;
    // The goal is counted from the level's tiles, here the two set to Animal above.
    EXPECT_EQ(saving.CountAnimalTiles(), 2);
    saving.AddSavingAnimalsAmount(1);
    EXPECT_EQ(wins(), 0);
    saving.AddSavingAnimalsAmount(1);
    EXPECT_EQ(wins(), 1);

    events.clear();
    BoardState& rotate = Play({"RRR"}, 3);
    rotate.levelMode = LevelMode::PolygonRotate;
    rotate.CheckGoalReached();
    EXPECT_EQ(wins(), 1);
    ASSERT_EQ(EventCount(GameEvents::GameUIUpdateTargetCount), 1);
    // The first recorded event is read as the target count, so it must be posted ahead of the win.
    EXPECT_EQ(events[0].second.Get<int>(0), 1);

    // ClearAll: the check itself posts nothing; an empty board does.
    events.clear();
    BoardState& clear = Play({"R.."}, 3);
    clear.CheckGoalReached();
    EXPECT_EQ(clear.GetAllBalls().size(), 1u);
    EXPECT_EQ(wins(), 0);
    At(0, 0)->Recycle();
    EXPECT_TRUE(clear.GetRemainingBalls().empty());
    EXPECT_TRUE(clear.GetAllBalls().empty());
    // Both list queries post a win when they find the board empty, so calling them is not free of
    // effects: one call each makes two.
    EXPECT_EQ(wins(), 2);
}

TEST_F(BoardStateTest, MovesPostTheirChangeBeforeCounting) {
    Listen({GameEvents::UpdatePlayerActionnumText});
    BoardState& board = Play({"R"}, 2);
    board.AddActionNum(25, true);
    board.AddActionNum(-1, false);
    // 25 - 1 = 24, while the second, unflagged change leaves UseActionNum at 25.
    EXPECT_EQ(board.ActionNum, 24);
    EXPECT_EQ(board.UseActionNum, 25);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].second.Get<int>(0), -1);
    EXPECT_FALSE(events[1].second.Get<bool>(1));
}

TEST_F(BoardStateTest, RangeKeepsTheMostRangeLeft) {
    BoardState& board = Play({"RRRRR", "RRRR", "RRRRR"}, 5);
    // Neighbours of the start get the full range 2 and the next ring gets 1. (0, 1) and (1, 0)
    // also touch each other, but being reached again with 1 must not lower their 2. The seven
    // entries are two at range 2, four in the second ring and the start itself.
    auto reached = board.GetBallsInRange(0, 0, 2);
    auto rangeOf = [&](BaseBall* b) {
        for (auto& [ball, k] : reached)
            if (ball == b) return k;
        // Zero stands for a ball that was not reached.
        return 0;
    };
    EXPECT_EQ(rangeOf(At(0, 1)), 2);
    EXPECT_EQ(rangeOf(At(1, 0)), 2);
    EXPECT_EQ(rangeOf(At(0, 2)), 1);
    EXPECT_EQ(rangeOf(At(2, 1)), 1);
    EXPECT_EQ(rangeOf(At(0, 0)), 1);  // reached back from its neighbours
    EXPECT_EQ(rangeOf(At(0, 3)), 0);
    EXPECT_EQ(reached.size(), 7u);
}

TEST_F(BoardStateTest, TileNodeQueriesTakeFreeTilesAndTheRowBelow) {
    BoardState& board = Play({"RGR", "B.", "RRR"}, 3);
    At(0, 0)->SetBallCover(BallCoverType::InvisibilityOpen);
    At(2, 0)->ballType = BallType::AirBubble;
    // Changing the type alone does not touch the collider, so it is closed by hand to make the
    // tile count as free.
    At(2, 0)->CloseCircleCollider();
    // Around the blue ball: the hidden ball's tile, the empty tile and the bubble that is not solid.
    EXPECT_EQ(
        board.GetFreeTileNodesAround(1, 0),
        (std::vector<engine::Transform*>{board.GetTileNode(0, 0), board.GetTileNode(1, 1), board.GetTileNode(2, 0)}));
    // Occupied tiles are returned as well: (1, 0) holds the blue ball.
    EXPECT_EQ(board.GetTileNodesInRowBelow(0, 1, 1),
              (std::vector<engine::Transform*>{board.GetTileNode(1, 0), board.GetTileNode(1, 1)}));
    EXPECT_EQ(board.GetTileNodesInRowBelow(1, 1, 1), std::vector<engine::Transform*>{board.GetTileNode(2, 1)});

    const auto coverable = board.PickCoverableBalls(10);
    EXPECT_EQ(coverable.size(), 5u);  // the hidden ball and the bubble cannot take a cover
    // Asking for none still picks one.
    EXPECT_EQ(board.PickCoverableBalls(0).size(), 1u);
    // Seven balls give four keys, so balls of the same kind share one; the order is compared as
    // well.
    EXPECT_EQ(board.GetBallKindKeys(), (std::vector<std::string>{"A1", "B10", "B0", "A125"}));
}

TEST_F(BoardStateTest, RandomChangeTierByEaseAndFailures) {
    engine::RandomStream rng(7);
    EXPECT_EQ(BoardState::RandomChangeTier(4, 0, true, rng), 4);
    // Capped at 10.
    EXPECT_EQ(BoardState::RandomChangeTier(15, 0, true, rng), 10);
    EXPECT_EQ(BoardState::RandomChangeTier(4, 3, true, rng), 4);
    // With the flag set, three failures change nothing and six raise 4 to 7; without it, six
    // failures leave it at 4.
    EXPECT_EQ(BoardState::RandomChangeTier(4, 6, true, rng), 7);
    EXPECT_EQ(BoardState::RandomChangeTier(4, 6, false, rng), 4);
    // An ease of 0 draws the tier at random, so the range is checked over many draws; the fixed
    // seed makes them repeatable.
    for (int i = 0; i < 50; ++i) {
        const int drawn = BoardState::RandomChangeTier(0, 0, false, rng);
        EXPECT_GE(drawn, 3);
        EXPECT_LE(drawn, 6);
    }
}

}  // namespace
}  // namespace game::testing
