/*
 * Checks LevelValidator by damaging a small valid level in one way at a time and comparing the
 * full text of what it reports, place included. ValidLevel and AnimalLevel supply the undamaged
 * boards, a table of faults edits a fresh copy for each case, and Errors drops the warnings before
 * the comparison. Separate tests cover warnings, accepted special forms, animal shapes, the
 * balloon's tile and the cap on a long list. Since messages are compared word for word, a changed
 * wording in the validator has to be changed here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "LevelBuilder.h"
#include "game/board/LevelValidator.h"

using game::BallCoverType;
using game::BallType;
using game::LevelInfo;
using game::LevelIssue;
using game::LevelValidator;

namespace {

// Rows hold 5 and 4 balls in turn, yet each row stores 5 tiles: the last tile of a short row is
// padding. Row 3 has a gap at column 1. The tests rely on these places, so a change to the picture
// shifts the rows and columns named in the messages.
LevelInfo ValidLevel() {
    LevelInfo level = testlevels::MakeLevel({"RRGGB", "YYBB", "RGRGR", "B.YP"}, 5);
    level.Star1Score = 100;
    level.Star2Score = 500;
    level.Star3Score = 900;
    return level;
}

// Keeps the validator's order, which matters because the fault test compares the first entry only.
std::vector<std::string> Errors(const LevelInfo& level) {
    std::vector<std::string> out;
    for (const auto& i : LevelValidator::Validate(level)) {
        if (i.severity == LevelIssue::Severity::Error) out.push_back(i.ToString());
    }
    return out;
}

TEST(LevelValidator, AcceptsAPlayableLevel) {
    auto issues = LevelValidator::Validate(ValidLevel());
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(issues.empty()) << issues.front().ToString();
}

// One case: apply damages a valid level in place, and message is the complete ToString() text
// expected for it.
struct Fault {
    const char* name;
    std::function<void(LevelInfo&)> apply;
    std::string message;
};

TEST(LevelValidator, NamesTheFaultAndItsPlace) {
    // The reference return type is needed: a plain auto return would hand back a copy, and the
    // edits would not reach the level.
    auto tile = [](LevelInfo& l, int row, int column) -> game::TileInfo& {
        return l.TileRows[static_cast<std::size_t>(row)].Tiles[static_cast<std::size_t>(column)];
    };
    const Fault faults[] = {
        {"unknown kind", [&](LevelInfo& l) { tile(l, 3, 2).ballType = static_cast<BallType>(555); },
         "row 3, column 2: unknown ball type 555"},
        {"unknown cover", [&](LevelInfo& l) { tile(l, 1, 0).ballCoverType = static_cast<BallCoverType>(14); },
         "row 1, column 0: unknown cover type 14"},
        {"colour out of range", [&](LevelInfo& l) { tile(l, 0, 4).specialParam = 6; },
         "row 0, column 4: BaseColor colour 6 is outside 0..5"},
        {"gem in Color6",
         [&](LevelInfo& l) {
             // Colour numbers start at 0, so 5 is Color6. It is inside 0..5 and passes as a plain
             // ball; it is the kind that rules it out.
             tile(l, 2, 1) = {BallType::Gem, 5, BallCoverType::None};
         },
         "row 2, column 1: Gem cannot take Color6, which is for plain colour balls only"},
        {"double colour pair",
         [&](LevelInfo& l) {
             // 11 is the first value past the range; 0 is inside it and stands for two random
             // colours, as a later test shows.
             tile(l, 2, 2) = {BallType::DoubleColor, 11, BallCoverType::None};
         },
         "row 2, column 2: DoubleColor pair 11 is outside 0..10"},
        {"packed pair",
         [&](LevelInfo& l) {
             // Unpacks as 307 / 100 = 3 and 307 % 100 = 7. The first half is a colour, the second
             // is neither 0..5 nor 99.
             tile(l, 2, 3) = {BallType::DoubleColor2, 307, BallCoverType::None};
         },
         "row 2, column 3: DoubleColor2 parameter 307 does not pack two colours 0..5 (or 99) as a * 100 + b"},
        {"random first colour alone",
         [&](LevelInfo& l) {
             // Unpacks as 99 and 3. Each half is allowed by itself, but a random first colour is
             // refused beside a fixed second one; 399 and 9999 are both accepted further down.
             tile(l, 2, 3) = {BallType::DoubleColor2, 9903, BallCoverType::None};
         },
         "row 2, column 3: DoubleColor2 parameter 9903 does not pack two colours 0..5 (or 99) as a * 100 + b"},
        {"key number",
         [&](LevelInfo& l) {
             tile(l, 1, 1) = {BallType::Key, 6, BallCoverType::None};
         },
         "row 1, column 1: Key number 6 is outside 1..5; it opens nothing"},
        {"add or sub",
         [&](LevelInfo& l) {
             tile(l, 1, 2) = {BallType::AddOrSub, 3, BallCoverType::None};
         },
         "row 1, column 2: AddOrSub value 3 is neither 1 (sub) nor 2 (add)"},
        {"change add",
         [&](LevelInfo& l) {
             tile(l, 1, 3) = {BallType::ChangeAdd, 0, BallCoverType::None};
         },
         "row 1, column 3: ChangeAdd value 0 gives no ball; it must be 1 or more"},
        {"arrows direction",
         [&](LevelInfo& l) {
             tile(l, 1, 0) = {BallType::Arrows, 4, BallCoverType::None};
         },
         "row 1, column 0: Arrows direction 4 is outside 0..3 (Left, Right, LeftUp, RightUp); it points Left"},
        {"negative arrows direction",
         [&](LevelInfo& l) {
             tile(l, 1, 0) = {BallType::Arrows, -1, BallCoverType::None};
         },
         "row 1, column 0: Arrows direction -1 is outside 0..3 (Left, Right, LeftUp, RightUp); it points Left"},
        {"lamp state",
         [&](LevelInfo& l) {
             // 0 is refused here, so a lamp needs its state written out and cannot be left at
             // zero.
             tile(l, 1, 1) = {BallType::Lamp, 0, BallCoverType::None};
         },
         "row 1, column 1: Lamp parameter 0 is neither 1 (off) nor 2 (on)"},
        {"pockets list",
         [&](LevelInfo& l) {
             // The list has to be set after the whole tile is assigned, since that assignment
             // replaces extendParam as well. Of its two entries 43 passes as a ball type and 7 is
             // the one named.
             tile(l, 0, 0) = {BallType::Pockets, 0, BallCoverType::None};
             tile(l, 0, 0).extendParam = "[43, 7]";
         },
         "row 0, column 0: Pockets extendParam holds 7, not a ball type"},
        {"short row", [&](LevelInfo& l) { l.TileRows[1].Tiles.pop_back(); }, "row 1: 4 tiles, but Columns is 5"},
        {"row count", [&](LevelInfo& l) { l.Rows = 7; }, "Rows is 7 but the level has 4 rows"},
        {"no moves", [&](LevelInfo& l) { l.ActionNumber = 0; }, "ActionNumber 0 leaves no ball to shoot"},
        {"stars", [&](LevelInfo& l) { l.Star2Score = 50; }, "star scores 100, 50, 900 do not rise"},
        {"order colour", [&](LevelInfo& l) { l.OrderColor = "1/x/3"; },
         "OrderColor entry 1 (\"x\") is not a colour number 0..6"},
        {"random colours", [&](LevelInfo& l) { l.RandomColors = {static_cast<game::BallColorType>(9)}; },
         "RandomColors holds 9, not a colour 0..5"},
        {"mode", [&](LevelInfo& l) { l.Mode = static_cast<game::LevelMode>(8); }, "unknown level mode 8"},
        {"collect goal", [&](LevelInfo& l) { l.Mode = game::LevelMode::Collect; },
         "a Collect level needs a goal with an amount above 0"},
        {"columns", [&](LevelInfo& l) { l.Columns = 1; }, "Columns 1 is outside 2..64"},
        {"negative columns", [&](LevelInfo& l) { l.Columns = std::numeric_limits<int32_t>::min(); },
         "Columns -2147483648 is outside 2..64"},
        {"empty board",
         [&](LevelInfo& l) {
             // Clears each tile but keeps the rows and their widths, so the row and column counts
             // still agree and the missing balls are the first error.
             for (auto& r : l.TileRows)
                 for (auto& t : r.Tiles) t = {};
         },
         "the board holds no ball"},
    };
    // Each case starts from a new level, so faults do not add up. Only the first error is
    // compared: a fault may cause further ones, as long as they come later. The ASSERT stops the
    // test before front() is called on an empty list.
    for (const auto& f : faults) {
        LevelInfo level = ValidLevel();
        f.apply(level);
        auto errors = Errors(level);
        ASSERT_FALSE(errors.empty()) << f.name;
        EXPECT_EQ(errors.front(), f.message) << f.name;
        EXPECT_TRUE(LevelValidator::HasErrors(LevelValidator::Validate(level))) << f.name;
    }
}

TEST(LevelValidator, WarnsAboutWhatThePlayerWouldNotSee) {
    LevelInfo level = ValidLevel();
    level.TileRows[1].Tiles[4] = {BallType::BaseColor, 0, BallCoverType::None};  // padding
    level.TileRows[2].Tiles = std::vector<game::TileInfo>(5);                    // cuts row 3 off
    level.Mode = game::LevelMode::Collect;
    // The amount of 2 keeps the Collect goal free of the error for a missing goal, and a board
    // without gems turns it into a warning.
    level.Goals = {{BallType::Gem, 2}};
    std::vector<std::string> warnings;
    auto issues = LevelValidator::Validate(level);
    for (const auto& i : issues) warnings.push_back(i.ToString());
    EXPECT_FALSE(LevelValidator::HasErrors(issues));
    // Comparing whole vectors fixes the order too: padding, goal, then the hanging balls by
    // column. Row 3 is "B.YP", so its empty column 1 gets no line.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "row 1, column 4: the padding tile of a short row is never placed",
                            "the goal asks for 2 gems but the board holds 0",
                            "row 3, column 0: the ball does not hang from the top row and falls at the first shot",
                            "row 3, column 2: the ball does not hang from the top row and falls at the first shot",
                            "row 3, column 3: the ball does not hang from the top row and falls at the first shot",
                        }));
}

TEST(LevelValidator, TakesTheSpecialKindsRandomFormsAndWarnsOfAKeyWithoutItsLock) {
    LevelInfo level = ValidLevel();
    auto& row0 = level.TileRows[0].Tiles;
    // The new tiles replace plain balls one for one, so the board stays connected and no hanging
    // warning mixes into the result.
    row0[0] = {BallType::DoubleColor, 0, BallCoverType::None};     // two random colours
    row0[1] = {BallType::DoubleColor2, 399, BallCoverType::None};  // Blue and a random one
    row0[2] = {BallType::DoubleColor2, 9999, BallCoverType::None};
    row0[3] = {BallType::AddOrSub, 1, BallCoverType::None};
    row0[4] = {BallType::ChangeAdd, 3, BallCoverType::None};
    level.TileRows[1].Tiles[0] = {BallType::Key, 2, BallCoverType::None};
    level.TileRows[1].Tiles[1] = {BallType::Key, 3, BallCoverType::None};
    // Lock2 answers Key 2 at row 1, column 0. Key 3 beside it has no partner, which leaves exactly
    // one line to report.
    level.TileRows[2].Tiles[0] = {BallType::BaseColor, 0, BallCoverType::Lock2};
    std::vector<std::string> shown;
    for (const auto& i : LevelValidator::Validate(level)) shown.push_back(i.ToString());
    EXPECT_EQ(shown, (std::vector<std::string>{"row 1, column 1: Key 3 has no Lock3 on the board to open"}));
}

// A rabbit (Rabbit2) whose silhouette rises over rows 1..4 of columns 2..4 and hangs by it.
LevelInfo AnimalLevel() {
    // The dots leave a gap for the silhouette: columns 2..4 in the long rows 2 and 4, columns 2..3
    // in the short rows 1 and 3. The animal's own tile is (4,3), the lowest row of its shape.
    LevelInfo level =
        testlevels::MakeLevel({"RRGGBRR", "YY..BR", "RG...RG", "BY..PR", "RG...RG", "YYBBRR", "......."}, 7);
    level.Mode = game::LevelMode::SavingAnimals;
    level.Star1Score = 100;
    level.Star2Score = 500;
    level.Star3Score = 900;
    level.TileRows[4].Tiles[3] = {BallType::Animal, 101, BallCoverType::None};
    return level;
}

TEST(LevelValidator, AnAnimalNeedsItsKindsShapeOnFreeTilesOfTheBoard) {
    EXPECT_TRUE(LevelValidator::Validate(AnimalLevel()).empty())
        << LevelValidator::Validate(AnimalLevel()).front().ToString();
    const Fault faults[] = {
        {"a kind without a shape", [](LevelInfo& l) { l.TileRows[4].Tiles[3].specialParam = 50; },
         "row 4, column 3: animal kind 50 has no shape; no animal placed"},
        {"a tile on a ball",
         [](LevelInfo& l) {
             // Puts a ball into the gap, on a tile the silhouette covers; the animal stays where
             // it was.
             l.TileRows[2].Tiles[3] = {BallType::BaseColor, 0, BallCoverType::None};
         },
         "row 4, column 3: Rabbit2 overlaps row 2, column 3; no animal placed"},
        {"tiles above the top",
         [](LevelInfo& l) {
             // Moves the animal from row 4 up to row 2. Its shape rises three rows above its own
             // tile, so the top lands on row 2 - 3 = -1.
             l.TileRows[4].Tiles[3] = {};
             l.TileRows[2].Tiles[3] = {BallType::Animal, 101, BallCoverType::None};
         },
         "row 2, column 3: Rabbit2 reaches row -1, column 2, off the board; no animal placed"},
        {"two animals on one tile",
         [](LevelInfo& l) {
             // Removes five balls around the second animal first, so that the overlap is between
             // the two animals and not with a ball. The message names the animal at row 4, and the
             // shared tile is (2,4).
             for (auto [r, c] : {std::pair{1, 4}, {1, 5}, {2, 6}, {3, 4}, {3, 5}})
                 l.TileRows[static_cast<std::size_t>(r)].Tiles[static_cast<std::size_t>(c)] = {};
             l.TileRows[2].Tiles[5] = {BallType::Animal, 201, BallCoverType::None};
         },
         "row 4, column 3: Rabbit2 overlaps another animal at row 2, column 4"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        LevelInfo level = AnimalLevel();
        f.apply(level);
        // Searches the whole list, unlike the fault table above, because another error may come
        // before the expected one.
        const auto errors = Errors(level);
        EXPECT_NE(std::find(errors.begin(), errors.end(), f.message), errors.end())
            << (errors.empty() ? std::string("no error") : errors.front());
    }
}

TEST(LevelValidator, AGuideWayFindingLevelNeedsTheBalloonsTileOnItsLastRow) {
    LevelInfo wide = testlevels::MakeLevel({"RRGGBRR", "YYBBRR", "......."}, 7);
    wide.Mode = game::LevelMode::GuideWayFinding;
    wide.Star1Score = 1;
    wide.Star2Score = 2;
    wide.Star3Score = 3;
    EXPECT_TRUE(Errors(wide).empty());
    // Five columns number 0..4, so column 5 of the last row, row 2, does not exist; the seven
    // columns of the wide level include it. The exact comparison also shows that the missing tile
    // is the only error.
    LevelInfo narrow = testlevels::MakeLevel({"RRGGB", "YYBB", "....."}, 5);
    narrow.Mode = game::LevelMode::GuideWayFinding;
    EXPECT_EQ(Errors(narrow), (std::vector<std::string>{"row 2, column 5: the balloon's tile (row 2, column 5) is not "
                                                        "on the board; it would start on column 4"}));
}

}  // namespace

TEST(LevelValidator, AHugeFaultListIsCappedWithItsCount) {
    LevelInfo level = ValidLevel();
    for (auto& row : level.TileRows)
        for (auto& tile : row.Tiles) tile.ballType = static_cast<BallType>(555);
    // Gives 2000 rows of unknown kinds, far more faults than are listed. Rows is set to the new
    // size so that the count itself is no fault.
    level.TileRows.resize(2000, level.TileRows[0]);
    level.Rows = static_cast<int32_t>(level.TileRows.size());
    const auto issues = LevelValidator::Validate(level);
    // The extra entry is the closing line that tells how many were left out. HasErrors must still
    // hold for the shortened list.
    ASSERT_EQ(issues.size(), static_cast<size_t>(game::LevelIssueList::kMaxListed) + 1);
    EXPECT_NE(issues.back().message.find("more problems not listed"), std::string::npos);
    EXPECT_TRUE(LevelValidator::HasErrors(issues));
}
