// The same-colour group of a landed ball and the balls that no longer hang.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/board/BoardSearch.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

using engine::Vector2Int;

// Draws small boards as rows of letters with Play, alters single balls through At(row, column),
// and compares what BoardSearch returns with lists worked out by hand. One search grows a colour
// group from a start ball and leaves the step count in eliminateOrder; the other scans the whole
// board for balls joined to nothing fixed. The fall scan takes no board argument, so Play and,
// where row 0 should hold, PlugBoard must run first.
class BoardSearchTest : public BallsTest {
protected:
    // Keeps the order of the input, so a comparison also pins the order of the search. Tiles come
    // out column first, while At takes the row first.
    static std::vector<Vector2Int> TilesOf(const std::vector<BaseBall*>& balls) {
        std::vector<Vector2Int> out;
        for (const BaseBall* b : balls) out.push_back({b->column, b->row});
        return out;
    }
};

TEST_F(BoardSearchTest, AnIcedBallIsLeftOutOfTheGroup) {
    Play({"RRRR", "R.."}, 4);
    At(0, 2)->SetBallCover(BallCoverType::Ice);
    auto group = BoardSearch::GetSameColourGroup(At(1, 0));
    auto tiles = TilesOf(group);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0], (Vector2Int{0, 1}));
    // The start ball must come first, but its two neighbours are both one step away and their
    // order is left open, so only the tail is sorted before comparing.
    std::sort(tiles.begin() + 1, tiles.end(), [](auto a, auto b) { return a.x < b.x; });
    EXPECT_EQ(tiles[1], (Vector2Int{0, 0}));
    EXPECT_EQ(tiles[2], (Vector2Int{1, 0}));
    EXPECT_EQ(group[1]->eliminateOrder, 1);
    // Behind the ice the red ball is out of reach.
    EXPECT_EQ(std::count(group.begin(), group.end(), At(0, 3)), 0);
}

TEST_F(BoardSearchTest, DistancesAreTheShortestPathsNearestFirst) {
    // A U: from the bottom left up, along the top and down the right side.
    Play({"RRRRR", "R..R", "R...R"}, 5);
    // The short row 1 is shifted half a tile, so (1, 0) touches both (0, 0) and (0, 1): both get
    // distance 2, and the top row then counts on to 5 at (0, 4). (1, 3) touches (0, 3) at 4, hence
    // 5, and (2, 4) gets 6.
    auto group = BoardSearch::GetSameColourGroup(At(2, 0));
    const std::map<std::pair<int, int>, int> expected = {{{2, 0}, 0}, {{1, 0}, 1}, {{0, 0}, 2},
                                                         {{0, 1}, 2}, {{0, 2}, 3}, {{0, 3}, 4},
                                                         {{0, 4}, 5}, {{1, 3}, 5}, {{2, 4}, 6}};
    ASSERT_EQ(group.size(), expected.size());
    int last = 0;
    for (const BaseBall* b : group) {
        SCOPED_TRACE(BaseBall::TileName(b->row, b->column));
        EXPECT_EQ(b->eliminateOrder, expected.at({b->row, b->column}));
        EXPECT_GE(b->eliminateOrder, last);
        last = b->eliminateOrder;
    }
}

TEST_F(BoardSearchTest, AStartThatCannotJoinIsAGroupOfItself) {
    Play({"RRR", "R."}, 3);
    At(0, 0)->SetBallCover(BallCoverType::Snow);
    // A covered start still returns itself, so a caller gets an empty group only for a null start.
    EXPECT_EQ(BoardSearch::GetSameColourGroup(At(0, 0)), std::vector<BaseBall*>{At(0, 0)});
    EXPECT_TRUE(BoardSearch::GetSameColourGroup(nullptr).empty());
}

TEST_F(BoardSearchTest, ADoubleColourBallJoinsAGroupOfEitherColour) {
    Play({"RR.", "B."}, 3);
    TwoColourBall* two = PlaceTwoColour(0, 2, BallColorType::Blue, BallColorType::Red);
    auto group = BoardSearch::GetSameColourGroup(At(0, 0));
    EXPECT_EQ(group.size(), 3u);
    EXPECT_NE(std::find(group.begin(), group.end(), two), group.end());
    // The search writes to the ball: joining a red group turns the two-colour ball red, and it
    // stays red afterwards.
    EXPECT_EQ(two->ballColorType, BallColorType::Red);
    // A blue ball's group takes it as blue again.
    EXPECT_EQ(BoardSearch::GetSameColourGroup(At(1, 0)).size(), 1u);
    EXPECT_EQ(two->ballColorType, BallColorType::Red);  // not its neighbour: (1, 0) touches (0, 0) and (0, 1)
}

struct SupportCase {
    const char* name;
    std::vector<std::string> picture;
    LevelMode mode;
    // False skips PlugBoard, which leaves the scan without a controller to ask about row 0.
    bool boardController;
    std::vector<Vector2Int> fixedInTheMiddle;  // made Gravity balls
    std::vector<Vector2Int> netted;            // given a Net
    std::vector<Vector2Int> falling;           // x = column, y = row, in board order
};

TEST_F(BoardSearchTest, BallsJoinedToNothingFixedFall) {
    const SupportCase cases[] = {
        {"row 0 holds the board", {"RRR", "G.", "...", "B."}, LevelMode::ClearAll, true, {}, {}, {{0, 3}}},
        {"support passes any colour and cover", {"R..", "G.", "B..", ".."}, LevelMode::ClearAll, true, {}, {}, {}},
        {"in mode 2 row 0 holds nothing",
         {"RRR", "G.", "...", "B."},
         LevelMode::PolygonRotate,
         true,
         {},
         {},
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 3}}},
        {"without a board controller row 0 holds nothing", {"R..", ".."}, LevelMode::ClearAll, false, {}, {}, {{0, 0}}},
        {"a gravity ball in the middle holds", {"...", "..", ".R.", "R."}, LevelMode::ClearAll, true, {{1, 2}}, {}, {}},
        {"a net holds", {"...", "..", ".R.", "R."}, LevelMode::ClearAll, true, {}, {{1, 2}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Links left by the previous case would otherwise give the case without a controller a
        // plugged board.
        BallLinks::ResetForTests();
        if (c.boardController) PlugBoard();
        BoardState& board = Play(c.picture, 3);
        // Set on the running board after Play, since the scan reads the mode when it is called.
        board.level().Mode = c.mode;
        for (Vector2Int p : c.fixedInTheMiddle) At(p.y, p.x)->ballType = BallType::Gravity;
        for (Vector2Int p : c.netted) At(p.y, p.x)->SetBallCover(BallCoverType::Net);
        // Null in the two cases whose top row is empty.
        if (BaseBall* corner = At(0, 0)) corner->SetBallCover(BallCoverType::Leaf);  // covers do not stop support
        EXPECT_EQ(TilesOf(BoardSearch::FindUnsupportedBalls()), c.falling);
    }
}

TEST_F(BoardSearchTest, ALargeBallIsListedOnce) {
    PlugBoard();
    Play({"...", "..", "..."}, 3);
    BaseBall* big = Place(2, 0, BallType::BaseColor, 1);
    // The extra tiles are column first, so {1, 2} is row 2, column 1. They are set before
    // SetRowColumn places the ball again with its full shape.
    big->expandGrids = {{1, 2}, {0, 1}};
    big->SetRowColumn(2, 0);
    EXPECT_EQ(BoardSearch::FindUnsupportedBalls(), std::vector<BaseBall*>{big});
    // Works on the result of the search just made and returns how many balls it handled: one,
    // although the ball spans several tiles.
    EXPECT_EQ(BoardSearch::ForEachSearchedBall(), 1);
    EXPECT_EQ(At(2, 0), nullptr);
    EXPECT_EQ(At(2, 1), nullptr);
}

TEST_F(BoardSearchTest, KindAndCoverClasses) {
    for (BallType kind : AllBallTypes()) {
        SCOPED_TRACE(BallTypeName(kind));
        const bool coloured = kind == BallType::BaseColor || kind == BallType::Gem || kind == BallType::DoubleColor ||
                              kind == BallType::DoubleColor2 || kind == BallType::ChangeColor ||
                              kind == BallType::Question || kind == BallType::DragonBaby || kind == BallType::Elfball;
        EXPECT_EQ(BoardSearch::IsColouredType(kind), coloured);
    }
    int blocking = 0;
    // The known-type test comes first, so numbers in 0..29 that name no cover are never passed on
    // as an enum value.
    for (int v = 0; v <= 29; ++v)
        if (IsKnownCoverType(v) && BoardSearch::IsCoverTypeInSet(static_cast<BallCoverType>(v))) ++blocking;
    EXPECT_EQ(blocking, 13);
    EXPECT_TRUE(BoardSearch::IsCoverTypeInSet(BallCoverType::HelmetClose));
    EXPECT_FALSE(BoardSearch::IsCoverTypeInSet(BallCoverType::HelmetOpen));
}

}  // namespace
}  // namespace game::testing
