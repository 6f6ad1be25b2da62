/*
 * Checks LevelDataUtils on small boards drawn as text, from row parity and neighbours through
 * trimming, group counting and random recolouring to shape placement and the conversions that
 * prepare a level. Where a board is needed, MakeLevel builds it, a utility changes or reads it,
 * and the fields or the Picture of the result are compared. Positions hold the column in x and the
 * row in y. Random tests fix their seed, and since engine::Random is shared, the test that seeds
 * it sets another seed before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "LevelBuilder.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelFile.h"

using engine::Vector2Int;
using game::BallColorType;
using game::BallType;
using game::LevelDataUtils;
using game::LevelInfo;
using game::LevelMode;
using testlevels::MakeLevel;
using testlevels::Picture;

namespace {

using Positions = std::vector<Vector2Int>;

TEST(LevelDataUtils, RowParityFollowsTheHeadRow) {
    LevelInfo level;
    for (int row : {0, 1, 2, 3, -1, -2}) {
        level.isLongLineHead = true;
        // In C++ -1 % 2 is -1, so oddness is tested against 0 and not against 1. With a long head,
        // rows -2, 0 and 2 are long and row -1 is short.
        EXPECT_EQ(LevelDataUtils::IsLongRow(level, row), row % 2 == 0) << row;
        level.isLongLineHead = false;
        EXPECT_EQ(LevelDataUtils::IsLongRow(level, row), row % 2 != 0) << row;
    }
}

TEST(LevelDataUtils, NeighboursFollowTheOffsetGrid) {
    LevelInfo level = MakeLevel({"RRRR", "RRR", "RRRR", "RRR"}, 4);
    // Long row 2: the short rows above and below touch columns c-1 and c.
    EXPECT_EQ(LevelDataUtils::GetNeighbours(level, 1, 2), (Positions{{0, 1}, {1, 1}, {0, 2}, {2, 2}, {0, 3}, {1, 3}}));
    // Short row 1: the long rows touch columns c and c+1.
    EXPECT_EQ(LevelDataUtils::GetNeighbours(level, 1, 1), (Positions{{1, 0}, {2, 0}, {0, 1}, {2, 1}, {1, 2}, {2, 2}}));
    // Corner: only what exists; the padding tile of a short row counts as a tile.
    EXPECT_EQ(LevelDataUtils::GetNeighbours(level, 3, 0), (Positions{{2, 0}, {2, 1}, {3, 1}}));
    EXPECT_EQ(LevelDataUtils::GetNeighbours(level, 9, 9), Positions{});
    EXPECT_EQ(LevelDataUtils::GetTile(level, -1, 0), nullptr);
    EXPECT_EQ(LevelDataUtils::GetTile(level, 4, 0), nullptr);
    EXPECT_EQ(LevelDataUtils::GetTile(level, 0, 4), nullptr);

    // Parity depends on this flag, so flipping it moves the contacts of the same tile in the rows
    // above and below from columns 0 and 1 to columns 1 and 2.
    level.isLongLineHead = false;  // row 2 is now short
    EXPECT_EQ(LevelDataUtils::GetNeighbours(level, 1, 2), (Positions{{1, 1}, {2, 1}, {0, 2}, {2, 2}, {1, 3}, {2, 3}}));
}

struct NormaliseCase {
    const char* name;
    LevelMode mode;
    std::vector<std::string> rows;
    bool changed;
    int rowsAfter;
};

// Empty rows are dropped from the end, but row 0 stays. GuideWayFinding must end with one empty
// row, so {"RR", "G"} grows to 3 rows, and the same board with three empty rows shrinks to 3.
// PolygonRotate leaves the rows alone. The return value tells whether anything changed.
TEST(LevelDataUtils, NormaliseRowsTrimsTrailingRowsByMode) {
    const NormaliseCase cases[] = {
        {"three empty rows go", LevelMode::ClearAll, {"RR", "G", "..", ".", ".."}, true, 2},
        {"one is kept for way finding", LevelMode::GuideWayFinding, {"RR", "G", "..", ".", ".."}, true, 3},
        {"way finding gets one", LevelMode::GuideWayFinding, {"RR", "G"}, true, 3},
        {"way finding with one already", LevelMode::GuideWayFinding, {"RR", "."}, false, 2},
        {"polygon levels stay", LevelMode::PolygonRotate, {"RR", "G", "..", "."}, false, 4},
        {"nothing to trim", LevelMode::Collect, {"RR", "G"}, false, 2},
        {"row 0 is never examined", LevelMode::ClearAll, {"..", ".", ".."}, true, 1},
        {"a single row", LevelMode::ClearAll, {".."}, false, 1},
    };
    for (const auto& c : cases) {
        LevelInfo level = MakeLevel(c.rows, 2);
        level.Mode = c.mode;
        EXPECT_EQ(LevelDataUtils::NormaliseRows(level), c.changed) << c.name;
        EXPECT_EQ(level.Rows, c.rowsAfter) << c.name;
        EXPECT_EQ(level.TileRows.size(), static_cast<std::size_t>(c.rowsAfter)) << c.name;
        for (const auto& row : level.TileRows) EXPECT_EQ(row.Tiles.size(), 2u) << c.name;
    }
    EXPECT_EQ(LevelDataUtils::CountEmptyTrailingRows(MakeLevel({"R", ".", ".", "."}, 2)), 3);
}

TEST(LevelDataUtils, CountConnectedFollowsSameGroupTiles) {
    LevelInfo level = MakeLevel({"RRQQ", "RB?", "GBRR", "?Q."}, 4);
    EXPECT_EQ(LevelDataUtils::CountConnected(level, 0, 0), 3);  // (0,0) (1,0) (0,1)
    EXPECT_EQ(LevelDataUtils::CountConnected(level, 2, 2), 2);  // not joined to the top group
    EXPECT_EQ(LevelDataUtils::CountConnected(level, 2, 0), 1);  // a question ball never joins another
    EXPECT_EQ(LevelDataUtils::CountConnected(level, 2, 1), 1);  // nor does a colourless random ball
    EXPECT_EQ(LevelDataUtils::CountConnected(level, 2, 3), 0);  // empty
    EXPECT_EQ(LevelDataUtils::CountConnected(level, 7, 7), 0);  // missing

    // FloodFill adds to the marks it is given, so one Marks object can serve several calls.
    // IsMarked takes the column first: (3,2) is the right-hand ball of the Red pair.
    LevelDataUtils::Marks marks(level.Rows, level.Columns);
    LevelDataUtils::FloodFill(level, marks, {2, 2});
    LevelDataUtils::FloodFill(level, marks, {2, 2});  // already marked: nothing more
    EXPECT_EQ(marks.Count(), 2);
    EXPECT_TRUE(marks.IsMarked(3, 2));
}

TEST(LevelDataUtils, ColourHelpers) {
    // The pair is packed as first * 100 + second. Integer division truncates towards zero and the
    // remainder follows its sign, so both halves of -203 are negative.
    EXPECT_EQ(LevelDataUtils::SplitColourPair(203), std::make_pair(2, 3));
    EXPECT_EQ(LevelDataUtils::SplitColourPair(5), std::make_pair(0, 5));
    EXPECT_EQ(LevelDataUtils::SplitColourPair(-203), std::make_pair(-2, -3));
    const std::vector<BallColorType> all{BallColorType::Red,  BallColorType::Yellow, BallColorType::Green,
                                         BallColorType::Blue, BallColorType::Purple, BallColorType::Color6};
    EXPECT_EQ(LevelDataUtils::FilterColours(all, BallType::BaseColor), all);
    EXPECT_EQ(LevelDataUtils::FilterColours(all, BallType::Gem),
              std::vector<BallColorType>(all.begin(), all.end() - 1));
}

TEST(LevelDataUtils, RandomChangeWithAFixedSeedGivesAFixedBoard) {
    const std::vector<std::string> picture{"RR??BB??", "?G??Y?B", "YY?RR??G", "??BB?Y?"};
    auto run = [&](uint64_t seed, int tier) {
        LevelInfo level = MakeLevel(picture, 8);
        level.RandomColors = {BallColorType::Red, BallColorType::Yellow, BallColorType::Green, BallColorType::Blue};
        engine::RandomStream rng(seed);
        LevelDataUtils::ApplyRandomChange(level, tier, false, rng);
        return Picture(level);
    };
    // The exact board is compared at the end of this block, so adding, dropping or reordering
    // random draws in ApplyRandomChange can fail the test even when the new board is just as
    // playable.
    const std::vector<std::string> expected = run(42, 6);
    EXPECT_EQ(run(42, 6), expected);  // a seed replays the level
    for (const auto& row : expected) EXPECT_EQ(row.find('?'), std::string::npos);
    // Placed colour balls are kept when not every tile may change.
    for (std::size_t r = 0; r < picture.size(); ++r) {
        for (std::size_t c = 0; c < picture[r].size(); ++c) {
            if (picture[r][c] != '?') {
                EXPECT_EQ(expected[r][c], picture[r][c]) << r << "," << c;
            }
        }
    }
    // The board that seed 42 and tier 6 give.
    EXPECT_EQ(expected, (std::vector<std::string>{"RRGGBBYB", "YGRYYYB.", "YYBRRYBG", "YBBBRYG."}));

    // Without a stream argument the draws come from engine::Random, whose state runs on between
    // calls. It has to be seeded again before the second level, or b would continue where a
    // stopped.
    engine::Random::SetMasterSeed(7);
    LevelInfo a = MakeLevel(picture, 8);
    LevelDataUtils::ApplyRandomChange(a, 0, true);
    engine::Random::SetMasterSeed(7);
    LevelInfo b = MakeLevel(picture, 8);
    LevelDataUtils::ApplyRandomChange(b, 0, true);
    EXPECT_EQ(Picture(a), Picture(b));
    // Leaves the shared generator on a set seed, so later tests do not depend on what this one
    // drew.
    engine::Random::SetMasterSeed(20261230);
}

TEST(LevelDataUtils, TierOneOnlyGivesColourlessTilesAColour) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        LevelInfo level = MakeLevel({"R?GB", "Y?G", "?BRY"}, 4);
        // With a single colour to choose from, each draw gives Purple, so twenty seeds must agree
        // on one board, and a placed ball recoloured by mistake would show.
        level.RandomColors = {BallColorType::Purple};
        engine::RandomStream rng(seed);
        LevelDataUtils::ApplyRandomChange(level, 1, true, rng);
        // Count 0 leaves no neighbour group small enough to copy from.
        EXPECT_EQ(Picture(level), (std::vector<std::string>{"RPGB", "YPG.", "PBRY"})) << seed;
    }
    LevelInfo noColours = MakeLevel({"?"}, 2);
    engine::RandomStream rng(3);
    LevelDataUtils::ApplyRandomChange(noColours, 1, false, rng);
    EXPECT_EQ(Picture(noColours)[0], "R.");  // Red when the level lists no colours
}

TEST(LevelDataUtils, ChangedTileCopiesTheSmallestNeighbourGroup) {
    // The drawn Red tile at (1,1) touches a lone Blue, a Green pair, two Yellow groups of three and a lone Purple.
    LevelInfo level = MakeLevel({"YBGG", "Y?Y", "YPYY"}, 4);
    // There is no Red on the board and no other colour to draw, so a Blue result can only come
    // from copying a neighbour. Neighbours are listed from the row above downwards, so Blue at
    // (1,0) is met before Purple at (1,2); letting a tie replace the winner would give "YPY.".
    level.RandomColors = {BallColorType::Red};
    engine::RandomStream rng(5);
    LevelDataUtils::RandomChangeTile(level, level.TileRows[1].Tiles[1], 1, 1, 3, 100, false, rng);
    // Threshold 2*3 - 1 = 5: Blue (1) wins; Purple, also 1, comes later and ties.
    EXPECT_EQ(Picture(level)[1], "YBY.");
}

TEST(LevelDataUtils, ShapeTableSizesAndRanges) {
    struct Shape {
        int number, count, dyMin, dyMax, dxMin, dxMax;
    };
    // Numbers 7, 50 and 99 have the same size and bounds. Numbers without a shape of their own,
    // here 0, 100, 113, 500 and -3, fall back to the six direct neighbours instead of an empty
    // list.
    const Shape shapes[] = {
        {1, 24, 0, 6, -2, 2},   {2, 48, 0, 8, -4, 4},   {3, 36, 0, 7, -4, 1},   {4, 57, 0, 8, -5, 4},
        {5, 82, 0, 8, -7, 4},   {6, 54, 0, 7, -5, 3},   {7, 18, -2, 2, -2, 2},  {50, 18, -2, 2, -2, 2},
        {99, 18, -2, 2, -2, 2}, {101, 9, 0, 3, -1, 1},  {102, 23, 0, 5, -3, 2}, {103, 16, 0, 4, -3, 1},
        {104, 21, 0, 4, -3, 2}, {105, 30, 0, 4, -4, 2}, {106, 24, 0, 4, -3, 2}, {107, 24, 0, 6, -3, 2},
        {108, 20, 0, 6, -1, 2}, {109, 18, 0, 4, -3, 2}, {110, 25, 0, 4, -3, 3}, {111, 24, 0, 6, -2, 2},
        {112, 24, 0, 5, -3, 2}, {0, 6, -1, 1, -1, 1},   {100, 6, -1, 1, -1, 1}, {113, 6, -1, 1, -1, 1},
        {500, 6, -1, 1, -1, 1}, {-3, 6, -1, 1, -1, 1},
    };
    for (const auto& s : shapes) {
        auto offsets = LevelDataUtils::GetShapeOffsets(s.number);
        // This must stop the test on a mismatch: for an empty list minmax_element returns end
        // iterators, and reading them below would be undefined.
        ASSERT_EQ(static_cast<int>(offsets.size()), s.count) << s.number;
        auto [dyLo, dyHi] =
            std::minmax_element(offsets.begin(), offsets.end(), [](auto a, auto b) { return a.y < b.y; });
        auto [dxLo, dxHi] =
            std::minmax_element(offsets.begin(), offsets.end(), [](auto a, auto b) { return a.x < b.x; });
        EXPECT_EQ(dyLo->y, s.dyMin) << s.number;
        EXPECT_EQ(dyHi->y, s.dyMax) << s.number;
        EXPECT_EQ(dxLo->x, s.dxMin) << s.number;
        EXPECT_EQ(dxHi->x, s.dxMax) << s.number;
        EXPECT_EQ(std::count(offsets.begin(), offsets.end(), Vector2Int{0, 0}), 0) << s.number;
        auto sorted = offsets;
        // Sorting by row and then column puts equal offsets side by side, so adjacent_find sees a
        // duplicate wherever it stood in the list.
        std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << s.number;
    }
    EXPECT_EQ(LevelDataUtils::GetShapeOffsets(7), LevelDataUtils::GetShapeOffsets(99));
}

TEST(LevelDataUtils, PlaceShapeHonoursRowParity) {
    // PlaceShape takes the row before the column, unlike GetNeighbours. Positive dy goes towards
    // lower row numbers, so shape 101 with dy 0 to 3 at row 5 fills rows 2 to 5. This level has no
    // tiles and still nine positions come back, so PlaceShape does not clip to the board.
    LevelInfo level;  // row 0 long
    EXPECT_EQ(LevelDataUtils::PlaceShape(level, 101, 5, 3),
              (Positions{{3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}, {3, 4}, {4, 4}, {2, 5}, {4, 5}}));
    // Row 4 is long, so rows at an odd distance sit one column further left than above: dy 1 gives
    // columns 2 and 3, where short row 5 gave 3 and 4. Rows at an even distance keep their
    // columns.
    EXPECT_EQ(LevelDataUtils::PlaceShape(level, 101, 4, 3),
              (Positions{{2, 1}, {3, 1}, {2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {2, 4}, {4, 4}}));

    // The six-neighbour shape covers exactly the neighbours, whichever row is long.
    LevelInfo board = MakeLevel({"RRRRR", "RRRR", "RRRRR", "RRRR", "RRRRR"}, 5);
    for (bool head : {true, false}) {
        board.isLongLineHead = head;
        // These rows and column 2 have all six neighbours on the board. At an edge GetNeighbours
        // would leave some out, and the lists would differ.
        for (int row : {1, 2, 3}) {
            auto placed = LevelDataUtils::PlaceShape(board, 0, row, 2);
            auto around = LevelDataUtils::GetNeighbours(board, 2, row);
            auto key = [](Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
            std::sort(placed.begin(), placed.end(), key);
            std::sort(around.begin(), around.end(), key);
            EXPECT_EQ(placed, around) << "head " << head << " row " << row;
        }
    }
}

TEST(LevelDataUtils, LevelPreparationConversions) {
    // A leading space marks a short row, blank lines are skipped and the carriage return is
    // dropped. Long and short rows must alternate, so " 5 6" after another short row gets a row of
    // eleven zeros before it and becomes row 3. Two spaces in a row leave an empty cell between
    // them.
    auto rows = LevelDataUtils::ParseLegacyRows("1 2 0\n\n 3 4\r\n 5 6\n1  2\n");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "2", "0"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(rows[2], std::vector<std::string>(11, "0"));  // filler before the out-of-step short row
    EXPECT_EQ(rows[3], (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"1", "", "2"}));

    // Legacy colours count from 1, so "4" becomes colour 3. "0" means empty even when a fallback
    // tile is passed, while the unreadable "x" takes the fallback.
    EXPECT_EQ(LevelDataUtils::ParseLegacyCell("4").specialParam, 3);
    EXPECT_EQ(LevelDataUtils::ParseLegacyCell("4").ballType, BallType::BaseColor);
    game::TileInfo gem{BallType::Gem, 2, game::BallCoverType::None};
    EXPECT_EQ(LevelDataUtils::ParseLegacyCell("x", gem).ballType, BallType::Gem);
    EXPECT_EQ(LevelDataUtils::ParseLegacyCell("0", gem).ballType, BallType::None);

    LevelInfo level = MakeLevel({"gRg", "Rg"}, 3);
    level.TileRows[1].Tiles[2] = {BallType::Gem, 0, game::BallCoverType::None};  // padding: not counted
    LevelDataUtils::DeriveGoals(level);
    ASSERT_EQ(level.Goals.size(), 1u);
    EXPECT_EQ(level.Goals[0].ToString(), "Collect 3 Gem");

    LevelInfo one = MakeLevel({"GG?"}, 3);
    one.RandomColors = {BallColorType::Blue, BallColorType::Purple};
    LevelDataUtils::DeriveRandomColors(one);  // one colour and random tiles: the level's own list stays
    EXPECT_EQ(one.RandomColors, (std::vector<BallColorType>{BallColorType::Blue, BallColorType::Purple}));
    LevelInfo pairs = MakeLevel({"Y"}, 3);
    pairs.TileRows[0].Tiles[1] = {BallType::DoubleColor, 8, game::BallCoverType::None};     // Green_Blue
    pairs.TileRows[0].Tiles[2] = {BallType::DoubleColor2, 409, game::BallCoverType::None};  // Purple, 9 is no colour
    LevelDataUtils::DeriveRandomColors(pairs);
    EXPECT_EQ(pairs.RandomColors, (std::vector<BallColorType>{BallColorType::Yellow, BallColorType::Green,
                                                              BallColorType::Blue, BallColorType::Purple}));
}

}  // namespace

namespace {

TEST(LevelDataUtils, ShapelessLevelsDoNotBreakTheUtilities) {
    // Levels read without the consistency pass: declared sizes that do not match the rows.
    LevelInfo level = MakeLevel({"RRRR", "RR"}, 4);
    // Adds Red tiles at columns 4 to 6. Columns 2 and 3 stay empty and row 0 ends at column 3, so
    // these three are cut off from the other Reds.
    level.TileRows[1].Tiles.resize(7, game::TileInfo{BallType::BaseColor, 0, game::BallCoverType::None});
    level.Columns = 2;
    EXPECT_EQ(LevelDataUtils::CountConnected(level, 6, 1), 3);  // tiles beyond the declared width still count
    // At this value a step such as Columns - 1 would overflow, and 99 rows would reach past the
    // two that exist. The utilities must go by the real tiles, 4 + 7 = 11.
    level.Columns = std::numeric_limits<int32_t>::min();
    level.Rows = 99;
    LevelDataUtils::DeriveGoals(level);
    EXPECT_EQ(LevelDataUtils::SelectTiles(level, [](game::TileInfo&, int, int) { return true; }).size(), 11u);
    // The last row holds balls, so GuideWayFinding has to append an empty one. Its width is capped
    // at MaxColumns; the declared width would ask for over two billion tiles.
    level.Columns = std::numeric_limits<int32_t>::max();
    level.Mode = LevelMode::GuideWayFinding;
    EXPECT_TRUE(LevelDataUtils::NormaliseRows(level));
    EXPECT_EQ(level.TileRows.back().Tiles.size(), static_cast<std::size_t>(game::LevelFile::MaxColumns));
}

}  // namespace
