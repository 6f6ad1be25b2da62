// The pass: season states and their countdown, new seasons, the experience
// gates and the claimed rewards, on a fixed clock (2026-01-01 00:00 UTC).

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "HubFixture.h"

using game::PassCheckStatus;
using game::PlayerDataHub;

namespace {

// The tests write a season table, let InitPassCheck build the model, the player's data, the state
// and the countdown from it, and then compare these with the broadcast messages and the stored
// JSON. The clock stands at this second until a test moves it on, so season windows are written as
// offsets from it. The table and the passed levels have to be there before InitPassCheck, which
// derives the state from both. ResetForTests followed by InitPassCheck plays a restart: memory is
// dropped and the data comes back from the store.
constexpr int64_t kNow = 1767225600;

// The helper below builds the whole table as text, so the tests also cover the parsing of the
// server's JSON.
class HubPassTest : public HubTest {
protected:
    // A season of `periods` from start to end, open for `openLevel`, with pass levels 0..top.
    static void SetSeason(int periods, int64_t start, int64_t end, const std::string& openLevel, int top = 30) {
        std::string levels;
        // The top level is included, so the table has top + 1 rows; IsPassMaxLevel turns true at
        // the last of them.
        for (int l = 0; l <= top; ++l) {
            if (l) levels += ",";
            levels += R"({"exp":10,"level":)" + std::to_string(l) +
                      R"(,"passAwards":[{"reward":"88888,10;10001,1","isAd":0},{"reward":"88888,50","isAd":1}]})";
        }
        // The open level is sent as a string because it can be empty, one number such as "5", or a
        // range such as "20-80".
        SetRemoteTable("PassCheckConfig", R"({"periods":)" + std::to_string(periods) +
                                              R"(,"sku":"pass.s1","openLevel":")" + openLevel + R"(","startTime":)" +
                                              std::to_string(start) + R"(,"endTime":)" + std::to_string(end) +
                                              R"(,"tipCount1":"3","tipCount2":"5","tipCount3":"",)"
                                              R"("passLevelConfig":[)" +
                                              levels + "]}");
    }
};

TEST_F(HubPassTest, TheSeasonStateFollowsItsWindowAndItsOpenLevels) {
    struct Case {
        const char* name;
        int64_t start, end;
        std::string openLevel;
        int passed;  // current level = passed + 1
        PassCheckStatus state;
        int seconds;
    };
    // The end second still belongs to the season, so an end equal to the current time is Em_Going
    // with 0 seconds left. The open level is compared with the current level, one above the passed
    // ones: with "20-80", 79 passed levels give level 80, which is in, and 80 give level 81, which
    // is out. Outside its levels a season reads as Em_Ended even while its window is open.
    const Case cases[] = {
        {"before the start", kNow + 90, kNow + 900, "", 0, PassCheckStatus::Em_WaitToStart, 90},
        {"inside", kNow - 10, kNow + 900, "5", 4, PassCheckStatus::Em_Going, 900},
        {"the last second", kNow - 10, kNow, "", 0, PassCheckStatus::Em_Going, 0},
        {"after the end", kNow - 10, kNow - 1, "", 0, PassCheckStatus::Em_Ended, 0},
        {"below the open level", kNow - 10, kNow + 900, "5", 3, PassCheckStatus::Em_Ended, 0},
        {"above the open range", kNow - 10, kNow + 900, "20-80", 80, PassCheckStatus::Em_Ended, 0},
        {"at the top of the range", kNow - 10, kNow + 900, "20-80", 79, PassCheckStatus::Em_Going, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHub();
        // Recording begins before InitPassCheck, because the state is broadcast during that call.
        auto& messages = Record<PassCheckStatus, int32_t>("PassCheckMsg");
        // The levels are passed before the season is read, as the open-level check needs them.
        PassLevels(c.passed);
        SetSeason(1, c.start, c.end, c.openLevel);
        PlayerDataHub::InitPassCheck();
        EXPECT_EQ(PlayerDataHub::m_emPassCheckStatus, c.state);
        EXPECT_EQ(PlayerDataHub::m_nPassCheckCD, c.seconds);
        // A timer runs just when there are seconds to count. The last second of a season therefore
        // has none, although the state is still Em_Going.
        EXPECT_EQ(PlayerDataHub::m_PassCehckTimer.IsRunning(), c.seconds > 0);
        // Stops the test here, as calling back() on an empty list is undefined.
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), std::make_tuple(c.state, c.seconds));
        EXPECT_EQ(PlayerDataHub::CanGainPassExp(), c.state == PassCheckStatus::Em_Going);
    }
}

TEST_F(HubPassTest, TheCountdownTicksIntoTheSeasonAndOutOfIt) {
    auto& messages = Record<PassCheckStatus, int32_t>("PassCheckMsg");
    // Two seconds of waiting, then one second of season, so both changes fall within a few ticks.
    SetSeason(1, kNow + 2, kNow + 3, "");
    PlayerDataHub::InitPassCheck();
    Seconds(2);
    EXPECT_EQ(PlayerDataHub::m_emPassCheckStatus, PassCheckStatus::Em_Going);
    EXPECT_EQ(PlayerDataHub::m_nPassCheckCD, 1);
    // Run out at the end second: still going, no countdown; the next refresh ends it.
    Seconds(2);
    EXPECT_EQ(PlayerDataHub::m_emPassCheckStatus, PassCheckStatus::Em_Going);
    // The refresh that follows the countdown runs at the end second, which still counts as going,
    // and with 0 seconds left it starts no new timer. Something else has to call
    // RefreshPassCheckState for the season to end.
    EXPECT_FALSE(PlayerDataHub::m_PassCehckTimer.IsRunning());
    PlayerDataHub::RefreshPassCheckState();
    EXPECT_EQ(PlayerDataHub::m_emPassCheckStatus, PassCheckStatus::Em_Ended);
    using M = std::tuple<PassCheckStatus, int32_t>;
    // Each tick sends the old state with the reduced seconds, and reaching 0 triggers a refresh
    // that sends again. That is why Em_WaitToStart with 0 is followed by Em_Going with 1, and why
    // Em_Going with 0 appears twice.
    EXPECT_EQ(messages, (std::vector<M>{{PassCheckStatus::Em_WaitToStart, 2},
                                        {PassCheckStatus::Em_WaitToStart, 1},
                                        {PassCheckStatus::Em_WaitToStart, 0},
                                        {PassCheckStatus::Em_Going, 1},
                                        {PassCheckStatus::Em_Going, 0},
                                        {PassCheckStatus::Em_Going, 0},
                                        {PassCheckStatus::Em_Ended, 0}}));
}

TEST_F(HubPassTest, WithoutTheServersTableThePassHasEnded) {
    PlayerDataHub::InitPassCheck();
    EXPECT_FALSE(PlayerDataHub::m_PassCheckModel);
    EXPECT_EQ(PlayerDataHub::m_emPassCheckStatus, PassCheckStatus::Em_Ended);
    EXPECT_FALSE(PlayerDataHub::AddPassCheckExp(5));
    EXPECT_EQ(PlayerDataHub::GetPassLevelConfig(0), nullptr);
    // Without a table even level 0 counts as the top, so callers that ask this first do not try to
    // add experience to a season that has no rows.
    EXPECT_TRUE(PlayerDataHub::IsPassMaxLevel(0));
}

TEST_F(HubPassTest, ANewSeasonClearsEverythingOfTheOldOneTheBoughtPassIncluded) {
    SetSeason(1, kNow - 10, kNow + 900, "");
    PlayerDataHub::InitPassCheck();
    PlayerDataHub::MarkPassCheckBought();
    PlayerDataHub::MarkPassRewardClaimed(2, 1);
    // The same reward is claimed twice on purpose; the stored list must hold it once, as [1] and
    // not [1,1].
    PlayerDataHub::MarkPassRewardClaimed(2, 1);
    // Level and experience are written directly, so that the change of season has more to clear
    // than the purchase and the rewards.
    PlayerDataHub::m_PassCheckData->m_nExpLevel = 4;
    PlayerDataHub::m_PassCheckData->m_nExp = 7;
    ASSERT_TRUE(PlayerDataHub::AddPassCheckExp(9));
    EXPECT_TRUE(PlayerDataHub::IsPassRewardClaimed(2, 1));
    EXPECT_FALSE(PlayerDataHub::IsPassRewardClaimed(2, 0));
    // JSON keys are strings, so pass level 2 is stored as "2". The stored season number next to it
    // is what the next InitPassCheck compares with the table.
    EXPECT_NE(Stored(PlayerDataHub::PassCheckDataKey).find(R"({"m_mapRewardedDict":{"2":[1]},"m_nPerioid":1,)"),
              std::string::npos);

    PlayerDataHub::InitPassCheck();  // the same season: kept
    EXPECT_TRUE(PlayerDataHub::m_PassCheckData->m_bBought);

    SetSeason(2, kNow - 10, kNow + 900, "");
    // Drops the data in memory, so the old season has to be read back from the store before its
    // number 1 is found to differ from the table's 2.
    PlayerDataHub::ResetForTests();
    PlayerDataHub::InitPassCheck();
    // The cleared data is stored during InitPassCheck itself, without a later save. The whole text
    // is compared, so a new field in the data has to be added here too.
    EXPECT_EQ(Stored(PlayerDataHub::PassCheckDataKey),
              R"({"m_mapRewardedDict":{},"m_nPerioid":2,"m_nExpLevel":0,"m_nExp":0,"m_nWaitToAddExp":0,)"
              R"("m_nFightAddExp":0,"m_nFightAddExpFactor":0,"m_bBought":false})");
}

TEST_F(HubPassTest, WinsBeforeAPassPanelVisitAllCount) {
    SetSeason(1, kNow - 10, kNow + 900, "");
    PlayerDataHub::InitPassCheck();
    // Leaves 5 waiting, the base for the sums below.
    ASSERT_TRUE(PlayerDataHub::AddPassCheckExp(5));

    // A win, home (applied), another win, home again: both stay pending.
    ASSERT_TRUE(PlayerDataHub::SetFightPassExp(3, 2));
    // A win is held as experience and factor until it is applied: 5 + 3 * 2 = 11, then 11 + 1 * 1
    // = 12.
    PlayerDataHub::ApplyFightPassExp();
    EXPECT_EQ(PlayerDataHub::m_PassCheckData->m_nWaitToAddExp, 11);
    ASSERT_TRUE(PlayerDataHub::SetFightPassExp(1, 1));
    PlayerDataHub::ApplyFightPassExp();
    EXPECT_EQ(PlayerDataHub::m_PassCheckData->m_nWaitToAddExp, 12);

    // From the win panel straight into the next level and won again.
    ASSERT_TRUE(PlayerDataHub::SetFightPassExp(3, 1));
    // A second win arrives before the first was applied. The held 3 * 1 is moved to the waiting
    // experience first, giving 12 + 3 = 15; overwriting the two fields would lose it. The new win
    // follows with the next apply: 15 + 1 * 2 = 17.
    ASSERT_TRUE(PlayerDataHub::SetFightPassExp(1, 2));
    EXPECT_EQ(PlayerDataHub::m_PassCheckData->m_nWaitToAddExp, 15);
    PlayerDataHub::ApplyFightPassExp();
    EXPECT_EQ(PlayerDataHub::m_PassCheckData->m_nWaitToAddExp, 17);
    // Both fields are cleared after the apply, so applying once more would add nothing.
    EXPECT_EQ(PlayerDataHub::m_PassCheckData->m_nFightAddExp, 0);
    EXPECT_EQ(PlayerDataHub::m_PassCheckData->m_nFightAddExpFactor, 0);

    // The store holds it all (a restart loses nothing).
    PlayerDataHub::ResetForTests();
    PlayerDataHub::InitPassCheck();
    EXPECT_EQ(PlayerDataHub::m_PassCheckData->m_nWaitToAddExp, 17);
}

TEST_F(HubPassTest, TheTopPassLevelTakesNoMoreExperience) {
    SetSeason(1, kNow - 10, kNow + 900, "", 30);
    PlayerDataHub::InitPassCheck();
    // The level is set in memory without a save, which the last check of this test relies on.
    PlayerDataHub::m_PassCheckData->m_nExpLevel = 29;
    EXPECT_FALSE(PlayerDataHub::IsPassMaxLevel(29));
    EXPECT_TRUE(PlayerDataHub::CanGainPassExp());
    PlayerDataHub::m_PassCheckData->m_nExpLevel = 30;
    EXPECT_TRUE(PlayerDataHub::IsPassMaxLevel(30));
    EXPECT_FALSE(PlayerDataHub::CanGainPassExp());
    // At the top level the win is refused and leaves nothing held, so the apply that follows has
    // nothing to add.
    EXPECT_FALSE(PlayerDataHub::SetFightPassExp(3, 2));
    EXPECT_EQ(PlayerDataHub::m_PassCheckData->m_nFightAddExp, 0);
    PlayerDataHub::ApplyFightPassExp();  // only clears and saves
    EXPECT_EQ(PlayerDataHub::m_PassCheckData->m_nWaitToAddExp, 0);
    // Level 30 can reach the store just through the save in ApplyFightPassExp, as it was written
    // directly to the field before.
    EXPECT_NE(Stored(PlayerDataHub::PassCheckDataKey).find(R"("m_nExpLevel":30)"), std::string::npos);
}

TEST_F(HubPassTest, LevelRowsAndTheirRewards) {
    SetSeason(1, kNow - 10, kNow + 900, "", 3);
    PlayerDataHub::InitPassCheck();
    ASSERT_NE(PlayerDataHub::GetPassLevelConfig(2), nullptr);
    // Both lookups give the same row for 2. The rows ask for 10 experience each, so the argument
    // is a level number, not an amount of experience.
    EXPECT_EQ(PlayerDataHub::GetPassLevelConfigByExp(2), PlayerDataHub::GetPassLevelConfig(2));
    // With a top of 3 the rows are 0 to 3, and a level past them gives null instead of the last
    // row.
    EXPECT_EQ(PlayerDataHub::GetPassLevelConfig(4), nullptr);
    EXPECT_EQ(PlayerDataHub::m_PassCheckModel->tipCount1, "3");
    // A reference into the loaded model, valid as long as the model is not replaced.
    const auto& awards = PlayerDataHub::GetPassLevelConfig(2)->passAwards;
    EXPECT_FALSE(awards[0].IsAd());
    EXPECT_TRUE(awards[1].IsAd());

    struct Case {
        const char* text;
        std::vector<game::RewardItem> items;
    };
    // Items are split at semicolons and then into id and count at the comma. Empty pieces are
    // dropped, so trailing semicolons add nothing. A part that is no number or is absent becomes
    // 0: "x,5;7" gives id 0 with count 5, and id 7 with count 0. Such items are kept in the list,
    // so a caller can meet an id or a count of 0.
    const Case cases[] = {
        {"88888,10;10001,1", {{88888, 10, "PassLevelReward"}, {10001, 1, "PassLevelReward"}}},
        {"88888,10;;", {{88888, 10, "PassLevelReward"}}},
        {"x,5;7", {{0, 5, "PassLevelReward"}, {7, 0, "PassLevelReward"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const game::PassLevelReward reward{c.text, 0};
        EXPECT_EQ(reward.GetRewardItems(), c.items);
    }
}

}  // namespace
