/*
 * Checks how config text becomes reward lists and integer lists, and how reward lists are written
 * back. A malformed reward item is dropped and logged while its neighbours survive, whereas a bad
 * integer keeps its place as 0. The reward cases read the engine's captured log, so each one
 * switches capture on and clears it before parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/ConfigValueParser.h"

using game::ConfigValueParser;
using game::RewardItem;

namespace {

TEST(ConfigValueParserTest, RewardLists) {
    struct Case {
        const char* text;
        const char* source;
        std::vector<RewardItem> expected;
        bool logged;
    } cases[] = {
        {"10001,2;88888,500", "", {{10001, 2}, {88888, 500}}, false},
        {"10001,2;88888,500;", "SignIn", {{10001, 2, "SignIn"}, {88888, 500, "SignIn"}}, false},
        {";;30001,60;", "", {{30001, 60}}, false},
        {" 20001 , 3 ; 20002,-1", "", {{20001, 3}, {20002, -1}}, false},
        {"", "Task", {}, false},
        {"10001;88888,5", "", {{88888, 5}}, true},  // an id without amount
        {"10001,x;7,8", "", {{7, 8}}, true},        // not a number
        {"1,2,3;4,5", "", {{4, 5}}, true},          // three parts
        {"99999999999,1;4,5", "", {{4, 5}}, true},  // out of range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log::SetCapture(true);
        // Without this, a line logged by an earlier case would count for this one.
        engine::Log::ClearCaptured();
        EXPECT_EQ(ConfigValueParser::ParseRewardList(c.text, c.source), c.expected);
        EXPECT_EQ(!engine::Log::Captured().empty(), c.logged);
        engine::Log::SetCapture(false);
    }
}

TEST(ConfigValueParserTest, RewardListsWrittenBack) {
    // The source "Shop" has no place in the written text, so the items parsed back are expected
    // without it.
    const std::vector<RewardItem> items = {{10001, 2, "Shop"}, {88888, 500}};
    EXPECT_EQ(ConfigValueParser::FormatRewardList(items), "10001,2;88888,500");
    EXPECT_EQ(ConfigValueParser::FormatRewardList(std::vector<RewardItem>{}), "");
    EXPECT_EQ(ConfigValueParser::FormatRewardList(nullptr), "");
    EXPECT_EQ(ConfigValueParser::ParseRewardList(ConfigValueParser::FormatRewardList(items)),
              (std::vector<RewardItem>{{10001, 2}, {88888, 500}}));
}

TEST(ConfigValueParserTest, LevelLists) {
    EXPECT_EQ(ConfigValueParser::ParseIntList("3,12,40"), (std::vector<int>{3, 12, 40}));
    // Both "x" and the gap between the commas become 0, so 12 stays the fourth value.
    EXPECT_EQ(ConfigValueParser::ParseIntList("3,x,,12"), (std::vector<int>{3, 0, 0, 12}));
    EXPECT_EQ(ConfigValueParser::ParseIntList(""), std::vector<int>{});
    // Blank text counts as empty and does not give a single 0.
    EXPECT_EQ(ConfigValueParser::ParseIntList("  "), std::vector<int>{});
}

}  // namespace
