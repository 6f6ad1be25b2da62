// The shared parts of a meta feature: the remote-first model and the countdown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "game/data/FeatureRecord.h"
#include "game/data/RankConfig.h"

namespace {

using FeatureRecordTest = HubTest;

TEST_F(FeatureRecordTest, CountdownTicksOncePerSecondAndEndsAtZero) {
    std::vector<int> ticks;
    int ends = 0;
    game::FeatureCountdown countdown;
    countdown.Start(
        3, [&ticks](int s) { ticks.push_back(s); }, [&ends] { ++ends; });
    // The callback gets the seconds left, so a start at 3 reports 2 and then 1 within 2.5 s; the 3
    // itself is not reported.
    engine::Engine::Get().RunSeconds(2.5f, 0.1f);
    EXPECT_EQ(ticks, (std::vector<int>{2, 1}));
    EXPECT_TRUE(countdown.IsRunning());
    // At 4.5 s in all, the third tick has reported 0 and ended the countdown; the remaining time
    // adds nothing.
    engine::Engine::Get().RunSeconds(2.0f, 0.1f);
    EXPECT_EQ(ticks, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(countdown.IsRunning());

    // Stopped, it is silent; nothing runs for no time.
    countdown.Start(
        5, [&ticks](int s) { ticks.push_back(s); }, nullptr);
    countdown.Stop();
    countdown.Start(
        0, [&ticks](int s) { ticks.push_back(s); }, [&ends] { ++ends; });
    // Long enough for the stopped countdown to have ticked, so the unchanged totals of 3 ticks and
    // 1 end prove both starts silent.
    engine::Engine::Get().RunSeconds(3.0f, 0.1f);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ends, 1);
}

TEST_F(FeatureRecordTest, TheServersTableComesFirstTheBuiltInOneOtherwise) {
    std::string failure;
    auto builtIn = game::FeatureConfig::Load<game::RankConfig>("RankConfig", {}, &failure);
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->rankPullInterval, 18000);

    // The same table name now yields 5 instead of the asset's 18000, with no reset between the
    // loads.
    SetRemoteTable("RankConfig", R"({"rankPullInterval":5})");
    EXPECT_EQ(game::FeatureConfig::Load<game::RankConfig>("RankConfig", {}, &failure)->rankPullInterval, 5);

    // With neither a remote table nor an asset, the result is empty and the failure text names the
    // path tried.
    EXPECT_FALSE(game::FeatureConfig::Load<game::RankConfig>("NoSuchTable", {}, &failure));
    EXPECT_EQ(failure, "no asset Configs/NoSuchTable");
}

}  // namespace
