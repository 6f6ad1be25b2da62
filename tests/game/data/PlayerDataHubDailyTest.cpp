// The daily sign-in, the lucky wheel and the daily advertisement rewards on a
// fixed clock (2026-01-01 00:00 UTC, the zone at UTC).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"

using game::PlayerDataHub;

namespace {

// Offsets are in seconds, so adding kDay keeps the time of day and moves the date by one as long
// as the zone offset stays the same.
constexpr int64_t kDay = 86400;

// Sign-in and login days take their date from the server time, which the tests write directly. The
// wheel and the advertisements learn of a new day from the flag given to their init call, so their
// tests move no clock.
class HubDailyTest : public HubTest {
protected:
    // This is a midnight, so any offset below 24 hours stays on the same date at UTC.
    static constexpr int64_t kStart = 1767225600;  // the fixture clock's start
};

TEST_F(HubDailyTest, SignInRunsASevenDayCycleOncePerLocalDateOfTheServerTime) {
    // Days 2 to 6 have no row, yet they are signed in below: the cycle is seven days long whatever
    // the number of rows.
    SetRemoteTable("SignModel", R"({"OpenLevel":1,"RewardList":[{"Day":1,"ItemGroup":[{"ItemID":88888,"ItemValue":10}]},
        {"Day":7,"ItemGroup":[{"ItemID":88888,"ItemValue":70}]}]})");
    PlayerDataHub::InitSignIn();

    // No server time yet: no sign-in at all.
    EXPECT_FALSE(PlayerDataHub::SignInToday());

    game::TimeFormatUtil::serverTimestamp = kStart + 3600;
    ASSERT_TRUE(PlayerDataHub::SignInToday());
    EXPECT_EQ(PlayerDataHub::m_SignData->m_nSignedDay, 1);
    EXPECT_EQ(PlayerDataHub::GetSignDayReward(1)->ItemGroup[0].ItemValue, 10);
    // The stored text is kept for comparison: a refused sign-in must leave the save unchanged as
    // well as return false.
    const std::string afterFirst = Stored(PlayerDataHub::SignDataKey);
    game::TimeFormatUtil::serverTimestamp = kStart + 20 * 3600;  // later the same date
    EXPECT_FALSE(PlayerDataHub::SignInToday());
    EXPECT_EQ(Stored(PlayerDataHub::SignDataKey), afterFirst);

    // Six more dates after the first make seven. The first of them is a midnight only 23 hours
    // after the sign-in at 01:00, so the change of date counts and not 24 elapsed hours.
    for (int day = 1; day < 7; ++day) {
        game::TimeFormatUtil::serverTimestamp = kStart + day * kDay;
        ASSERT_TRUE(PlayerDataHub::SignInToday());
    }
    EXPECT_EQ(PlayerDataHub::m_SignData->m_nSignedDay, 7);
    EXPECT_EQ(PlayerDataHub::GetSignDayReward(7)->ItemGroup[0].ItemValue, 70);

    // The check of the next date starts a new cycle (saved), and its sign-in is day 1 again.
    game::TimeFormatUtil::serverTimestamp = kStart + 7 * kDay;
    // This question also writes: once a full cycle lies behind and the date has changed, it sets
    // the signed day from 7 to 0. Callers cannot treat it as a plain read.
    EXPECT_TRUE(PlayerDataHub::CanSignInToday());
    EXPECT_EQ(PlayerDataHub::m_SignData->m_nSignedDay, 0);
    // With the record dropped from memory, the load has to take it from the store, so the 0 below
    // shows that the reset was saved before any new sign-in.
    PlayerDataHub::m_SignData.reset();
    PlayerDataHub::LoadSignInData();
    EXPECT_EQ(PlayerDataHub::m_SignData->m_nSignedDay, 0);
    ASSERT_TRUE(PlayerDataHub::SignInToday());
    EXPECT_EQ(PlayerDataHub::m_SignData->m_nSignedDay, 1);
    // A day without a row answers null, so the pointer needs a test before its items are read.
    EXPECT_EQ(PlayerDataHub::GetSignDayReward(9), nullptr);
}

TEST_F(HubDailyTest, AZoneChangeOpensNoSecondSignInOnTheSameDay) {
    SetRemoteTable("SignModel", R"({"OpenLevel":1,"RewardList":[{"Day":1,"ItemGroup":[{"ItemID":88888,"ItemValue":10}]},
        {"Day":2,"ItemGroup":[{"ItemID":88888,"ItemValue":20}]}]})");
    PlayerDataHub::InitSignIn();
    struct Case {
        const char* name;
        int zoneAtSign, zoneNow;  // hours east of UTC
        int64_t signAt, now;      // seconds after the start
        bool again;
    };
    // The date in the zone of the sign-in decides. Third row: signed at 09:55 UTC and asked at
    // 10:05 UTC, which is 00:05 of the next date at +14 but still the same date at offset 0, so
    // no. Fourth row: signed at 00:05 local time at +14 and asked when it is 14:10 of that same
    // date there, so no. Fifth row: signed at 10:00 at +9 and asked at 00:01 of the next date
    // there, so yes.
    const Case cases[] = {
        {"same zone, later the same day", 0, 0, 3600, 20 * 3600, false},
        {"same zone, the next day", 0, 0, 3600, kDay + 60, true},
        {"a move east puts a midnight between", 0, 14, 9 * 3600 + 3300, 10 * 3600 + 300, false},
        {"moving back west the next morning", 14, 0, 10 * 3600 + 300, kDay + 600, false},
        {"the day of the sign-in over in its own zone", 9, -5, 3600, 15 * 3600 + 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty record, so its first sign-in must succeed as day 1
        // whatever the case before it left.
        PlayerDataHub::m_SignData = game::SignInData{};
        clock->SetOffset(c.zoneAtSign * 3600);
        game::TimeFormatUtil::serverTimestamp = kStart + c.signAt;
        ASSERT_TRUE(PlayerDataHub::SignInToday());
        clock->SetOffset(c.zoneNow * 3600);
        game::TimeFormatUtil::serverTimestamp = kStart + c.now;
        // The question and the action must agree, and asking first must not change what the action
        // then does.
        EXPECT_EQ(PlayerDataHub::CanSignInToday(), c.again);
        EXPECT_EQ(PlayerDataHub::SignInToday(), c.again);
        EXPECT_EQ(PlayerDataHub::m_SignData->m_nSignedDay, c.again ? 2 : 1);
    }
    // A record from before the zone was kept reads as before.
    game::LocalSaveStore::Instance().DeleteKey("SignDataZone");
    PlayerDataHub::m_SignData = game::SignInData{};
    // The record is filled by hand with a sign-in at 01:00 and no zone beside it. At offset 0 the
    // next midnight is already another date, so sign-in is open.
    PlayerDataHub::m_SignData->m_nSignedDay = 1;
    PlayerDataHub::m_SignData->m_lLastSignDay = kStart + 3600;
    clock->SetOffset(0);
    game::TimeFormatUtil::serverTimestamp = kStart + kDay;
    EXPECT_TRUE(PlayerDataHub::CanSignInToday());
}

TEST_F(HubDailyTest, SignInWaitsForItsOpenLevelAndAMissingTableClosesIt) {
    // The empty reward list does not keep sign-in closed; only the level does so here.
    SetRemoteTable("SignModel", R"({"OpenLevel":5,"RewardList":[]})");
    PlayerDataHub::InitSignIn();
    // The server time is set before the first check, because without it the refusal would not be
    // due to the level.
    game::TimeFormatUtil::serverTimestamp = kStart;
    PassLevels(3);
    EXPECT_FALSE(PlayerDataHub::CanSignInToday());
    PassLevels(4);  // the next level is the open level
    EXPECT_TRUE(PlayerDataHub::CanSignInToday());

    // Level and time still allow sign-in at this point, so the refusal comes from the missing
    // table alone.
    PlayerDataHub::m_SignModel.reset();
    EXPECT_FALSE(PlayerDataHub::CanSignInToday());
    EXPECT_EQ(PlayerDataHub::GetSignDayReward(1), nullptr);
}

TEST_F(HubDailyTest, LoginDaysReportTheirMilestonesAndTheRetentionDays) {
    // The 12 in the reported events is the number of levels passed, not the current level 13.
    PassLevels(12);
    PlayerDataHub::InitSignIn();
    // Nothing counts before the first server time.
    PlayerDataHub::CountLoginDay();
    EXPECT_EQ(PlayerDataHub::m_SignData->m_SignDay, 0);

    // Days 0 to 7 are eight login days, each at 00:10.
    for (int day = 0; day <= 7; ++day) {
        game::TimeFormatUtil::serverTimestamp = kStart + day * kDay + 600;
        PlayerDataHub::CountLoginDay();
        PlayerDataHub::CountLoginDay();  // the same day again counts nothing
    }
    EXPECT_EQ(PlayerDataHub::m_SignData->m_SignDay, 8);
    // The first login is kept as its exact moment, not as the midnight of its date.
    EXPECT_EQ(PlayerDataHub::m_SignData->m_FirstSignDay, kStart + 600);
    // The eighth login day is also the seventh day after the first: both, once.
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"Day7Level=12", "Day7RetainedLevel=12"}));

    // A later first login on day 14 after the first: only the retention day.
    game::TimeFormatUtil::serverTimestamp = kStart + 14 * kDay;
    // This login comes ten minutes short of 14 full days after the first, yet it reports day 14:
    // dates are counted, not elapsed time. It is only the ninth login day, so no login-day
    // milestone goes with it.
    PlayerDataHub::CountLoginDay();
    EXPECT_EQ(Analytics().back(), "Day14RetainedLevel=12");
    EXPECT_EQ(Analytics().size(), 3u);
}

TEST_F(HubDailyTest, AFreshWheelGetsItsFreeSpinOnceAndDailySpinsEachNewDay) {
    PlayerDataHub::InitTurntable(true);
    const game::TurntableConfig& config = *PlayerDataHub::m_TurnTableModel;
    // With a count of zero the spending loop below would run no round and prove nothing.
    ASSERT_GT(config.maxTurnCount, 0);
    EXPECT_EQ(PlayerDataHub::m_TurnTableData->m_nFreeCount, config.freeTurnCount);
    EXPECT_EQ(PlayerDataHub::m_TurnTableData->m_nTurnCount, config.maxTurnCount);

    // The free spin is not a daily spin.
    for (int i = 0; i < config.maxTurnCount; ++i) PlayerDataHub::ConsumeTurntableSpin();
    // This answers for the daily spins only, as one free spin is still there.
    EXPECT_FALSE(PlayerDataHub::HasTurntableSpins());
    EXPECT_EQ(PlayerDataHub::m_TurnTableData->m_nFreeCount, 1);
    PlayerDataHub::ConsumeTurntableSpin();  // none left: nothing
    PlayerDataHub::UseFreeTurntableSpin();
    // The total holds every daily spin plus the free one; the attempt with none left added
    // nothing.
    EXPECT_EQ(PlayerDataHub::m_TurnTableData->m_nTotalTurnCount, config.maxTurnCount + 1);

    // Another day: daily spins again, the free spin never again.
    PlayerDataHub::ResetForTests();
    // The reset clears the memory but not the store, so this init works like a restart on a new
    // day: used free spin and total come back from the save.
    PlayerDataHub::InitTurntable(true);
    EXPECT_EQ(PlayerDataHub::m_TurnTableData->m_nTurnCount, config.maxTurnCount);
    EXPECT_EQ(PlayerDataHub::m_TurnTableData->m_nFreeCount, 0);
    EXPECT_EQ(PlayerDataHub::m_TurnTableData->m_nTotalTurnCount, config.maxTurnCount + 1);
    PlayerDataHub::ResetForTests();
    PlayerDataHub::InitTurntable(false);  // the same day: nothing refilled
    EXPECT_EQ(PlayerDataHub::m_TurnTableData->m_nTurnCount, config.maxTurnCount);
}

TEST_F(HubDailyTest, WheelOpensOnceFromTheHomePopupsWithinTheirBudget) {
    PlayerDataHub::InitTurntable(true);
    // Passing openLevel - 2 levels makes the current level openLevel - 1, one short. Passing one
    // more reaches the open level itself, which is enough.
    PassLevels(PlayerDataHub::m_TurnTableModel->openLevel - 2);
    EXPECT_FALSE(PlayerDataHub::TryPopTurntable());  // not open yet
    PassLevels(PlayerDataHub::m_TurnTableModel->openLevel - 1);
    game::HomePopupSequencer::m_nTotalPopWindow = 1;  // another offer came first
    // A refusal for lack of budget does not use up the single opening, as the next try with a
    // budget of zero popups succeeds.
    EXPECT_FALSE(PlayerDataHub::TryPopTurntable());
    game::HomePopupSequencer::m_nTotalPopWindow = 0;
    EXPECT_TRUE(PlayerDataHub::TryPopTurntable());
    EXPECT_FALSE(PlayerDataHub::TryPopTurntable());
    PlayerDataHub::ResetForTests();
    PlayerDataHub::InitTurntable(true);
    EXPECT_FALSE(PlayerDataHub::TryPopTurntable());  // once per installation
}

TEST_F(HubDailyTest, CountBoxesFillTheBarAndTheLastClaimStartsAgain) {
    // For PackType 1 the weight is the chance of a slot, for PackType 2 it is the number of spins
    // a box needs: 2, 6 and 10. A roll answers the position among the PackType 1 slots counted
    // from 1, not the ID: slot ID 1 has weight 0, so the roll is always 2, meaning ID 3.
    SetRemoteTable("Turntable", R"({"maxTurnCount":5,"turnTableModels":[
        {"ID":1,"PackType":1,"weight":0},{"ID":2,"PackType":2,"weight":2},{"ID":3,"PackType":1,"weight":4},
        {"ID":4,"PackType":2,"weight":6},{"ID":5,"PackType":2,"weight":10}]})");
    PlayerDataHub::InitTurntable(true);
    ASSERT_EQ(PlayerDataHub::GetTurntableCountRewards().size(), 3u);
    ASSERT_EQ(PlayerDataHub::GetTurntableRewards(1).size(), 2u);
    EXPECT_EQ(PlayerDataHub::GetTurntableRewards(2)[1].ID, 4);

    struct Case {
        int spins;
        float progress;
        std::vector<int> states;
    };
    // Each box takes a quarter of the bar, filled evenly between its neighbours. With 4 spins the
    // first quarter is full and 2 of the 4 spins from 2 to 6 are done: 0.25 + 0.25 * 2 / 4 =
    // 0.375. State 0 is not reached, 1 can be claimed and 2 is claimed.
    const Case cases[] = {
        {0, 0.0f, {0, 0, 0}},   {1, 0.125f, {0, 0, 0}}, {2, 0.25f, {1, 0, 0}},
        {4, 0.375f, {1, 0, 0}}, {8, 0.625f, {1, 1, 0}}, {10, 0.75f, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spins);
        PlayerDataHub::m_TurnTableData->m_nTotalTurnCount = c.spins;
        EXPECT_FLOAT_EQ(PlayerDataHub::GetTurntableProgress(), c.progress);
        for (int box = 0; box < 3; ++box) EXPECT_EQ(PlayerDataHub::GetTurntableCountRewardState(box), c.states[box]);
    }

    // The last case left 10 spins, so all three boxes are reached here.
    PlayerDataHub::MarkTurntableCountRewardClaimed(0);
    PlayerDataHub::MarkTurntableCountRewardClaimed(0);  // once
    EXPECT_EQ(PlayerDataHub::GetTurntableCountRewardState(0), 2);
    EXPECT_EQ(*PlayerDataHub::m_TurnTableData->m_listCountAwarded, (std::vector<int32_t>{0}));
    // Claiming the last box clears the spins and the claimed list at once, even though box 1 has
    // not been claimed.
    PlayerDataHub::MarkTurntableCountRewardClaimed(2);
    EXPECT_EQ(PlayerDataHub::m_TurnTableData->m_nTotalTurnCount, 0);
    EXPECT_TRUE(PlayerDataHub::m_TurnTableData->m_listCountAwarded->empty());
    EXPECT_EQ(PlayerDataHub::GetTurntableCountRewardState(0), 0);
    EXPECT_NE(Stored(PlayerDataHub::TurntableDataKey).find(R"("m_nTotalTurnCount":0,"m_listCountAwarded":[])"),
              std::string::npos);

    // A slot without weight is never drawn.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(PlayerDataHub::RollTurntableReward(), 2);
}

TEST_F(HubDailyTest, DailyAdsCloseForTheDayAfterTheLastRowAndReopenTheNextDay) {
    SetRemoteTable("DailyAdConfig", R"({"OpenLevel":3,"RewardList":[{"Stage":1,"Coin":50},{"Stage":2,"Coin":80}]})");
    PlayerDataHub::InitDailyAd(true);
    PassLevels(1);  // current level 2
    EXPECT_FALSE(PlayerDataHub::IsDailyAdAvailable());
    PassLevels(2);
    EXPECT_TRUE(PlayerDataHub::IsDailyAdAvailable());
    // Stages count from 1: after one watched advertisement the next reward is that of stage 2.
    PlayerDataHub::SetDailyAdWatchedCount(1);
    EXPECT_EQ(PlayerDataHub::GetDailyAdReward(2)->Coin, 80);
    PlayerDataHub::SetDailyAdWatchedCount(2);
    // Two watched advertisements equal the two rows, so the level no longer matters.
    EXPECT_FALSE(PlayerDataHub::IsDailyAdAvailable());
    EXPECT_EQ(PlayerDataHub::GetDailyAdReward(3), nullptr);

    PlayerDataHub::InitDailyAd(false);
    EXPECT_EQ(PlayerDataHub::m_DailyAdData->m_nWatchedAd, 2);
    // The new-day flag sets the count to zero and saves it at once, without waiting for the next
    // advertisement.
    PlayerDataHub::InitDailyAd(true);
    EXPECT_EQ(PlayerDataHub::m_DailyAdData->m_nWatchedAd, 0);
    EXPECT_EQ(Stored(PlayerDataHub::DailyAdDataKey), R"({"m_nWatchedAd":0})");
}

}  // namespace
