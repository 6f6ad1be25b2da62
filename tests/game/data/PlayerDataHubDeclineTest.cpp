// The decline challenge and the live-event flags, on a fixed clock
// (2026-01-01 00:00 UTC).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "game/support/RecordingTracker.h"

using game::DeclineState;
using game::PlayerDataHub;

namespace {

// The moment at which the fixture clock starts; expected start and end times are built from it and
// the seconds the clock has advanced.
constexpr int64_t kNow = 1767225600;

class HubDeclineTest : public HubTest {
protected:
    // The base set-up has to run first, since it prepares the environment into which the table is
    // put. Tests call InitDecline themselves, so they can still change levels or the table before
    // it.
    void SetUp() override {
        HubTest::SetUp();
        // The time limit of 600 is in seconds. Level 5 has two rows to show which one wins, and
        // level 15 has a row with no items.
        SetRemoteTable("Decline", R"({"openLevel":30,"duration":600,"rechallangePrice":900,"declineModels":[
            {"level":5,"boxLevel":2,"itemGroup":[{"ItemID":88888,"ItemValue":10}]},
            {"level":5,"boxLevel":3,"itemGroup":[{"ItemID":10001,"ItemValue":1}]},
            {"level":15,"boxLevel":4,"itemGroup":[]}]})");
    }
    // The state is a stored value that passing levels or advancing the clock does not touch. It is
    // worked out again before reading, as a stale value would come back otherwise.
    static DeclineState State() {
        PlayerDataHub::UpdateDeclineState();
        return PlayerDataHub::_DeclineState;
    }
};

TEST_F(HubDeclineTest, TheChallengeOpensAboveItsLevelRunsItsTimeAndFinishesAtFifteen) {
    PassLevels(29);  // current level 30
    PlayerDataHub::InitDecline();
    // Level 30 equals the open level and is still locked: the challenge needs a level above it,
    // unlike sign-in and the advertisements, which open on the level itself.
    EXPECT_EQ(PlayerDataHub::_DeclineState, DeclineState::Em_Locked);
    PassLevels(30);
    EXPECT_EQ(State(), DeclineState::Em_Opened);
    // Never started: never expired.
    EXPECT_EQ(PlayerDataHub::GetDeclineEndTime(), 0);
    // Far more than the 600 seconds pass, so a limit counted from a start time of 0 would show up
    // as expired.
    clock->Advance(100000);
    EXPECT_FALSE(PlayerDataHub::IsDeclineExpired());

    PlayerDataHub::StartDeclineFirstOpen();
    PlayerDataHub::ClearDeclineFirstPop();
    // The time runs from the first opening and not from the unlock: 1767225600 + 100000 =
    // 1767325600, and the end is 600 later.
    const int64_t started = kNow + 100000;
    EXPECT_EQ(PlayerDataHub::GetDeclineEndTime(), started + 600);
    PlayerDataHub::StartDeclineFirstOpen();  // only the first time
    // The whole text is compared, so a renamed, added or reordered field of the save fails here.
    EXPECT_EQ(Stored(PlayerDataHub::_DeclineDataKey),
              R"({"m_nCurLevel":1,"m_nStartTime":1767325600,"m_bIsFirstPop":false,"m_bIsFirstOpen":false,)"
              R"("m_nRewardBoxClaimCount":0,"m_nLastLevel":1})");

    // One second past the limit of 600.
    clock->Advance(601);
    EXPECT_EQ(State(), DeclineState::Em_Ended);
    PlayerDataHub::RestartDeclineTimer();  // a paid restart
    // The restart refreshes the state itself, so it is read here without State(). The next check
    // works it out again and agrees, which shows that the start time moved too.
    EXPECT_EQ(PlayerDataHub::_DeclineState, DeclineState::Em_Opened);
    EXPECT_EQ(State(), DeclineState::Em_Opened);

    // Winning challenge level 15 finishes it, even after its time.
    clock->Advance(601);
    // The challenge level is the game level minus DeclineStartLevel. It goes from 1 straight to
    // 16, so it follows the level that was won and is not raised by one.
    PlayerDataHub::RecordLevelResult(PlayerDataHub::DeclineStartLevel + 15, 3, 100);
    EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nCurLevel, 16);
    // Being past level 15 is stronger than an expired timer, so the result is finished and not
    // ended.
    EXPECT_EQ(State(), DeclineState::Em_Finished);
    EXPECT_FALSE(PlayerDataHub::IsDeclineNotFinished());

    PlayerDataHub::ResetDecline();  // GM tools
    EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nCurLevel, 1);
    // The old time limit has passed, so an opened state means that the reset cleared the old start
    // time as well as the level.
    EXPECT_EQ(State(), DeclineState::Em_Opened);
}

TEST_F(HubDeclineTest, RewardBoxesTakeTheLastRowOfTheirLevel) {
    // No level is passed here, so the challenge is locked, yet the questions about its rows still
    // answer.
    PlayerDataHub::InitDecline();
    EXPECT_TRUE(PlayerDataHub::IsDeclineRewardLevel(5));
    EXPECT_FALSE(PlayerDataHub::IsDeclineRewardLevel(6));
    // Both rows of level 5 match, and the later one replaces the box level 2 with 3. Its items
    // replace those of the first row too; they are not joined.
    EXPECT_EQ(PlayerDataHub::GetDeclineBoxLevel(5), 3);
    // A level without a row falls back to box level 1 and, below, to an empty item list.
    EXPECT_EQ(PlayerDataHub::GetDeclineBoxLevel(6), 1);
    EXPECT_EQ(PlayerDataHub::GetDeclineRewardItems(5), (std::vector<game::RewardItem>{{10001, 1}}));
    EXPECT_TRUE(PlayerDataHub::GetDeclineRewardItems(6).empty());
    PlayerDataHub::SetDeclineRewardBoxClaimCount(2);
    PlayerDataHub::SetDeclineCurLevel(7);
    // The last level takes over the current level, here 7, while the claim count set before stays.
    PlayerDataHub::SyncDeclineLastLevel();
    EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nLastLevel, 7);
    EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nRewardBoxClaimCount, 2);
}

TEST_F(HubDeclineTest, WithoutItsTableTheChallengeStaysLocked) {
    // The set-up has already put a good remote table in the cache; left there, it would serve
    // instead of the broken asset.
    game::RemoteConfigCache::ResetForTests();
    WriteAsset("Configs/Decline.json", "{\"openLevel\":");
    // Level 41 is well above the open level, so only the missing table can keep the challenge
    // locked.
    PassLevels(40);
    PlayerDataHub::InitDecline();
    EXPECT_EQ(LogCount("InitDeclineModel Error"), 1);
    EXPECT_FALSE(PlayerDataHub::IsDeclineOpen());
    EXPECT_EQ(PlayerDataHub::_DeclineState, DeclineState::Em_Locked);
}

TEST_F(HubDeclineTest, EventFlagsPersistAndTheRaceIsReportedReadyOncePerRun) {
    // Without a saved value the popup is wanted, so a new player gets it.
    EXPECT_TRUE(PlayerDataHub::IsGoldenLeagueNeedPop());
    PlayerDataHub::SetGoldenLeagueNeedPop(false);
    PlayerDataHub::SetVenomRaceEnterButtonShown(true);
    PlayerDataHub::SetPearlRushEnterButtonShown(true);
    EXPECT_FALSE(PlayerDataHub::IsGoldenLeagueNeedPop());
    EXPECT_TRUE(PlayerDataHub::IsVenomRaceEnterButtonShown());
    EXPECT_TRUE(PlayerDataHub::IsPearlRushEnterButtonShown());

    PlayerDataHub::mPearlRushShowed = true;
    // Reading the mark clears it, so only the first caller sees true.
    EXPECT_TRUE(PlayerDataHub::ConsumePearlRushShowed());
    EXPECT_FALSE(PlayerDataHub::ConsumePearlRushShowed());

    // The recorder is attached before the first try, so an event sent by a refused try would be
    // caught as well.
    auto events = RecordingTracker::Attach();
    EXPECT_FALSE(PlayerDataHub::TryMarkVenomRaceReady());  // the button is not shown
    PlayerDataHub::mVenomRaceButtonIsShow = true;
    EXPECT_FALSE(PlayerDataHub::TryMarkVenomRaceReady());  // not home from a win
    game::GameController::bHomeFromWin = true;
    // Both conditions now hold. The two refusals before did not use up the single report, while
    // this success does.
    EXPECT_TRUE(PlayerDataHub::TryMarkVenomRaceReady());
    EXPECT_FALSE(PlayerDataHub::TryMarkVenomRaceReady());
    // Four tries gave exactly one event in each channel; the two differ in form, with an equals
    // sign here and a colon below.
    EXPECT_EQ(*events, std::vector<std::string>{"VenomRaceStage=ready"});
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"VenomRaceStage:ready"});
}

}  // namespace
