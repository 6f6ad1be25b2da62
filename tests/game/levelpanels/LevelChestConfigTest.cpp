// The level chest of a level: the constant-time answer against the walk from
// chest to chest, the chests that pay, and reading the rewards text.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/levelpanels/LevelChestConfig.h"

namespace {

using game::GetLevelChestConfig;
using game::LevelChestConfig;

// The chest walk as written: steps of 10, 20 from 300 on, 40 from 600 on.
LevelChestConfig Walk(int level) {
    // a is the chest's level, b the step that led to it and n the number of steps taken. Levels up
    // to 9, zero and negatives included, skip the loop and get the first chest.
    int a = 9, b = 9, n = 0;
    // For level 300, 29 steps of 10 lead from 9 to 299; that is still short, so a step of 20 gives
    // 319 with n = 30, and 30 % 3 = 0 picks the first reward text.
    while (a < level) {
        int step = 10;
        if (a + 10 >= 300) step = 20;
        // Tests with the step just chosen: 579 + 20 = 599 keeps 20, but 599 + 20 = 619 turns the
        // next step into 40 and the chest into 639.
        if (a + step >= 600) step = 40;
        b = step;
        a += b;
        ++n;
    }
    static const char* items[3] = {"88888|50,30004|5", "88888|50,30002|5", "88888|50,30003|5"};
    return LevelChestConfig{a, b, items[n % 3]};
}

TEST(LevelChestConfigTest, MatchesTheChestWalkForEveryLevel) {
    for (int level = -3; level <= 6000; ++level) {
        const LevelChestConfig want = Walk(level), got = GetLevelChestConfig(level);
        // Stops at the first level that differs, instead of reporting thousands of them.
        ASSERT_EQ(got.LevelId, want.LevelId) << level;
        ASSERT_EQ(got.Step, want.Step) << level;
        ASSERT_EQ(got.Rewards, want.Rewards) << level;
    }
    // Far levels stay in range.
    EXPECT_GE(GetLevelChestConfig(2'000'000'000).LevelId, 2'000'000'000);
}

TEST(LevelChestConfigTest, ChestsAndTheirRewards) {
    struct Case {
        int level, chest, step;
        const char* rewards;
    };
    // The cases sit on the edges: on a chest, where the level is its own answer, and just past
    // 299, where the step grows.
    const Case cases[] = {
        {5, 9, 9, "88888|50,30004|5"},      {9, 9, 9, "88888|50,30004|5"},      {19, 19, 10, "88888|50,30002|5"},
        {29, 29, 10, "88888|50,30003|5"},   {299, 299, 10, "88888|50,30003|5"}, {300, 319, 20, "88888|50,30004|5"},
        {600, 639, 40, "88888|50,30004|5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelChestConfig got = GetLevelChestConfig(c.level);
        EXPECT_EQ(got.LevelId, c.chest);
        EXPECT_EQ(got.Step, c.step);
        EXPECT_EQ(got.Rewards, c.rewards);
    }
}

TEST(LevelChestConfigTest, RewardsAreReadAndBadNumbersReadAsZero) {
    const auto rewards = GetLevelChestConfig(19).GetRewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0], game::RewardItem(88888, 50, "LevelChest"));
    EXPECT_EQ(rewards[1], game::RewardItem(30002, 5, "LevelChest"));

    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    // The empty middle entry is skipped without a warning. The x is no number and the last entry
    // has no count, so both keep their id with a count of 0 and warn once each.
    const auto bad = LevelChestConfig{9, 9, "88888|x,,30004"}.GetRewards();
    const auto lines = engine::Log::Captured();
    engine::Log::SetCapture(false);
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0], game::RewardItem(88888, 0, "LevelChest"));
    EXPECT_EQ(bad[1], game::RewardItem(30004, 0, "LevelChest"));
    int warned = 0;
    for (const auto& line : lines) warned += line.find("unreadable reward") != std::string::npos;
    EXPECT_EQ(warned, 2);
}

}  // namespace
