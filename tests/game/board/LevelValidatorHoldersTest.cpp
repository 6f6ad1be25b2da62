// The validator's rules for the gravity ball, the change black hole and the
// balls that hold the board up (clouds, the gravity ball; not row 0 of a
// rotating level).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelBuilder.h"
#include "game/board/LevelValidator.h"

namespace {

using game::BallCoverType;
using game::BallType;
using game::LevelInfo;
using game::LevelIssue;
using game::LevelMode;

std::vector<std::string> Lines(const LevelInfo& level, LevelIssue::Severity severity) {
    std::vector<std::string> out;
    for (const auto& i : game::LevelValidator::Validate(level))
        if (i.severity == severity) out.push_back(i.ToString());
    return out;
}

bool Holds(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

void Put(LevelInfo& l, int row, int column, BallType kind, int param = 0) {
    l.TileRows[static_cast<std::size_t>(row)].Tiles[static_cast<std::size_t>(column)] = {kind, param,
                                                                                         BallCoverType::None};
}

LevelInfo Level(const std::vector<std::string>& picture, LevelMode mode) {
    LevelInfo level = testlevels::MakeLevel(picture, 5);
    level.Mode = mode;
    level.Star1Score = 1;
    level.Star2Score = 2;
    level.Star3Score = 3;
    return level;
}

TEST(LevelValidatorHolders, GravityAndChangeHoleRules) {
    struct Case {
        const char* name;
        LevelMode mode;
        std::vector<std::pair<int, int>> gravities;
        int holeParam;      // a change black hole at (0,0); 0: none
        std::string error;  // empty: none
    } cases[] = {
        {"one gravity in a rotating level", LevelMode::PolygonRotate, {{2, 2}}, 0, ""},
        {"a rotating level without one", LevelMode::PolygonRotate, {}, 0, "needs its Gravity ball"},
        {"two gravities", LevelMode::PolygonRotate, {{2, 2}, {5, 2}}, 0, "2 Gravity balls"},
        {"a gravity outside a rotating level", LevelMode::ClearAll, {{2, 2}}, 0, "only in a PolygonRotate level"},
        {"an open change hole", LevelMode::ClearAll, {}, 1, ""},
        {"a closed change hole", LevelMode::ClearAll, {}, 2, ""},
        {"a change hole of 3", LevelMode::ClearAll, {}, 3, "row 0, column 0: ChangeBlackHole parameter 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelInfo level = Level({"RRGGB", "R..B", "G...B", "Y..Y", "RRGGB", "YYBB", "G...R", "R..B"}, c.mode);
        for (auto [r, col] : c.gravities) Put(level, r, col, BallType::Gravity);
        if (c.holeParam) Put(level, 0, 0, BallType::ChangeBlackHole, c.holeParam);
        const auto errors = Lines(level, LevelIssue::Severity::Error);
        if (c.error.empty()) EXPECT_TRUE(errors.empty()) << errors.front();
        else EXPECT_TRUE(Holds(errors, c.error)) << (errors.empty() ? "no error" : errors.front());
    }
}

TEST(LevelValidatorHolders, CloudsAndTheGravityBallHoldTheBallsAroundThemUp) {
    struct Case {
        const char* name;
        LevelMode mode;
        BallType holder;  // at (3,2); None: a plain ball
        bool hangs;       // the ball at (5,2), two rows under the holder, hangs
    } cases[] = {
        {"a cloud", LevelMode::ClearAll, BallType::Cloud, true},
        {"a plain ball", LevelMode::ClearAll, BallType::BaseColor, false},
        {"the gravity ball, over the ring it covers", LevelMode::PolygonRotate, BallType::Gravity, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 2 is empty, so nothing below it reaches the top row.
        LevelInfo level = Level({"RRGGB", "YYBB", ".....", "....", ".....", "....", "....."}, c.mode);
        Put(level, 3, 2, c.holder, 1);
        Put(level, 5, 2, BallType::BaseColor, 3);
        if (c.holder == BallType::Gravity) {
            // Its ring stays empty; (5,2) touches the ring below it.
        } else {
            Put(level, 4, 2, BallType::BaseColor, 2);
        }
        const auto warnings = Lines(level, LevelIssue::Severity::Warning);
        EXPECT_EQ(!Holds(warnings, "row 5, column 2: the ball does not hang"), c.hangs);
    }
    // In a rotating level the top row holds nothing up.
    LevelInfo rotating = Level({"RRGGB", "YYBB", ".....", "....", ".....", "....", "....."}, LevelMode::PolygonRotate);
    Put(rotating, 5, 1, BallType::Gravity);
    EXPECT_TRUE(Holds(Lines(rotating, LevelIssue::Severity::Warning), "row 0, column 0: the ball does not hang"));
}

}  // namespace
