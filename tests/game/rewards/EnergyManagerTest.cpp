// Energy on a stopped wall clock (maximum 10, a point every 1800 s): spends,
// the recovery tick, the catch-up after the game was closed, unlimited and
// endless energy, the penalty of a level killed in play, and bad tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsFixture.h"

using game::EnergyType;

namespace {

// Two clocks matter: clock->Advance moves the wall clock that due times are compared with, Run
// moves the game time that drives the ticks. A test that lets time pass in play needs both.
class EnergyTest : public RewardsTest {
protected:
    // The record a last run left behind.
    void StoreRecord(int32_t energy, int64_t next, int64_t vip = 0, bool forceMinus = false) {
        // Writes the saved record by hand. It is read by InitEnergy, so this has to come before
        // it. A next of 0 means that no countdown was ever started.
        Store("EnergyData", "{\"Energy\":" + std::to_string(energy) + ",\"NextRecoveryTime\":" + std::to_string(next) +
                                ",\"VipExpireTime\":" + std::to_string(vip) +
                                ",\"ForceMinus\":" + (forceMinus ? "true" : "false") + "}");
    }
    static int32_t Points() { return Energy().m_EnergyData().Energy; }
    static int64_t NextRecovery() { return Energy().m_EnergyData().NextRecoveryTime; }
};

TEST_F(EnergyTest, AFreshInstallIsFullAndStartsNoTick) {
    Energy().InitEnergy(true);
    // The event carries the points, then the seconds to the next one. At the maximum there is
    // nothing to wait for, so the second number is 0.
    EXPECT_EQ(Seen("EnergyRecovery"), std::vector<std::string>{"10,0"});
    Run(3.0f);
    // Still the one event from the start: three seconds without a tick.
    EXPECT_EQ(Seen("EnergyRecovery").size(), 1u);
    EXPECT_EQ(NextRecovery(), 0);
}

TEST_F(EnergyTest, ASpendFromTheMaximumStartsTheCountdownAndAPointComesBack) {
    Energy().InitEnergy(true);
    ASSERT_TRUE(Energy().bAddEnergy(-1));
    const int64_t due = Now() + 1800;
    EXPECT_EQ(NextRecovery(), due);
    EXPECT_EQ(Last("EnergyRecovery"), "9,1799");  // the first tick comes at once
    clock->Advance(600);
    // Advancing only the clock would leave the last event stale, because it is the tick that sends
    // a new one.
    Run(600.0f);
    ASSERT_TRUE(Energy().bAddEnergy(-1));
    // If each spend restarted the countdown, a player who spends often would never get a point
    // back.
    EXPECT_EQ(NextRecovery(), due);  // the running countdown goes on
    EXPECT_EQ(Last("EnergyRecovery"), "8,1199");
    clock->Advance(1200);
    Run(1200.0f);
    // The countdown has run out: 8 + 1 points, and a full 1800 s begin for the next.
    EXPECT_EQ(Points(), 9);
    EXPECT_EQ(NextRecovery(), Now() + 1800);
    EXPECT_TRUE(Energy().bHaveEnergy(9));
    EXPECT_FALSE(Energy().bHaveEnergy(10));
    // A spend larger than the 9 points is refused whole, not taken down to zero.
    EXPECT_FALSE(Energy().bAddEnergy(-10));
    EXPECT_EQ(Points(), 9);
}

// The first point is due at the saved time and one more for every full 1800 s after it. The rest
// counts toward the next point: 2700 s past due gives 1 + 1 points and leaves 900 s to wait.
TEST_F(EnergyTest, TheStartCatchesUpOnTheTimeTheGameWasClosed) {
    struct Case {
        const char* name;
        int32_t energy;
        int64_t closedFor;  // seconds past the due time
        int32_t points;
        int64_t nextIn;  // NextRecoveryTime - now after the start; -1: left as saved
    };
    const std::vector<Case> cases = {
        {"long enough to fill up", 7, 4000, 10, -1},
        {"one point and part of the next", 7, 100, 8, 1700},
        {"two points and part of the third", 5, 1800 + 900, 7, 900},
        {"above the maximum nothing comes", 12, 5000, 12, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t due = Now() - c.closedFor;
        StoreRecord(c.energy, due);
        // Drops the manager of the round before, so that the new one reads the stored record.
        Restart();
        Energy().InitEnergy(true);
        EXPECT_EQ(Points(), c.points);
        EXPECT_EQ(NextRecovery(), c.nextIn < 0 ? due : Now() + c.nextIn);
    }
}

// The countdown belongs to energy below the maximum: 11 and 10 still start none, 9 is the first
// that does.
TEST_F(EnergyTest, EnergyAboveTheMaximumStartsNoCountdownUntilASpendLeavesItBelow) {
    StoreRecord(12, 0);
    Energy().InitEnergy(true);
    for (int32_t expected : {11, 10}) {
        ASSERT_TRUE(Energy().bAddEnergy(-1));
        EXPECT_EQ(Last("EnergyRecovery"), std::to_string(expected) + ",0");
    }
    ASSERT_TRUE(Energy().bAddEnergy(-1));
    EXPECT_EQ(Last("EnergyRecovery"), "9,1799");
    EXPECT_EQ(NextRecovery(), Now() + 1800);
    ASSERT_TRUE(Energy().bAddEnergy(5));  // above the maximum with no limit; the tick stops
    EXPECT_EQ(Last("EnergyRecovery"), "14,0");
}

TEST_F(EnergyTest, UnlimitedTimeMakesSpendsFreeAndFallsBackToRecovery) {
    Energy().InitEnergy(true);
    Energy().AddEnergyVipTime(600);
    const int64_t expiry = Energy().m_EnergyData().VipExpireTime;
    EXPECT_EQ(expiry, Now() + 600);
    // A second grant is added to the end of the first, 600 + 1800 = 2400 s in all. The tick shows
    // 2399.
    Energy().AddEnergyVipTime(1800);
    EXPECT_EQ(Energy().m_EnergyData().VipExpireTime, expiry + 1800);
    EXPECT_EQ(Energy().m_emType(), EnergyType::Em_Energy_VIP);
    EXPECT_EQ(Last("EnergyVip"), "2399");

    EXPECT_TRUE(Energy().bIsEnergyViping());
    // The spend succeeds without taking anything, so the points below are still 10.
    EXPECT_TRUE(Energy().bAddEnergy(-5));
    EXPECT_TRUE(Energy().bHaveEnergy(1000));
    EXPECT_EQ(Points(), 10);
    ASSERT_TRUE(Energy().bAddEnergy(2));
    EXPECT_EQ(Energy().m_emType(), EnergyType::Em_Energy_VIP);  // a grant does not end it
    EXPECT_EQ(Points(), 12);

    clock->Advance(2400);
    // Half a second more than the grant, so that a tick falls after the expiry and switches the
    // type back.
    Run(2400.5f);
    EXPECT_EQ(Energy().m_emType(), EnergyType::Em_Energy_Recovery);
    EXPECT_EQ(Last("EnergyRecovery"), "12,0");
    EXPECT_FALSE(Energy().bIsEnergyViping());
}

// Unlimited time ends by the wall clock. Five seconds of game time must not use up a grant of one
// second.
TEST_F(EnergyTest, TheGameClockRunningAheadDoesNotEndUnlimitedTimeEarly) {
    Energy().InitEnergy(true);
    Energy().AddEnergyVipTime(1);
    Run(5.0f);  // the wall clock stands still
    EXPECT_TRUE(Energy().bIsEnergyViping());
    clock->Advance(2);
    Run(1.0f);
    EXPECT_FALSE(Energy().bIsEnergyViping());
}

// No Run between the two calls: what happened in the background is worked out from the clock on
// return.
TEST_F(EnergyTest, BackFromTheBackgroundTheClockTimesCount) {
    Energy().InitEnergy(true);
    ASSERT_TRUE(Energy().bAddEnergy(-3));
    Energy().OnApplicationPause(true);
    clock->Advance(2000);  // a point came back 200 s ago
    Energy().OnApplicationPause(false);
    EXPECT_EQ(Points(), 8);
    // 2000 s away are one point after 1800 s and 200 s of the next, which leaves 1600.
    EXPECT_EQ(NextRecovery(), Now() + 1600);

    Energy().AddEnergyVipTime(600);
    Energy().OnApplicationPause(true);
    clock->Advance(700);
    Energy().OnApplicationPause(false);
    EXPECT_FALSE(Energy().bIsEnergyViping());
    EXPECT_EQ(Energy().m_emType(), EnergyType::Em_Energy_Recovery);
}

TEST_F(EnergyTest, RemovingUnlimitedTimeForTestersEndsItAtOnce) {
    Energy().InitEnergy(true);
    // Called with no unlimited time running, to show that it does no harm.
    Energy().RemoveVIP_Debug();  // nothing to remove
    Energy().AddEnergyVipTime(3600);
    Energy().RemoveVIP_Debug();
    EXPECT_EQ(Energy().m_EnergyData().VipExpireTime, 0);
    EXPECT_EQ(Last("EnergyRecovery"), "10,0");
}

TEST_F(EnergyTest, NewPlayersHaveEndlessEnergy) {
    SetAppConfig("{}");  // the default threshold, 50: nothing is passed yet
    Energy().InitEnergy(true);
    EXPECT_TRUE(Energy().m_bUseEndlessEnergy());
    EXPECT_TRUE(Energy().bHaveEnergy(1000));
    // Under endless energy a spend reports success and leaves the points alone.
    EXPECT_TRUE(Energy().bAddEnergy(-3));
    EXPECT_EQ(Points(), 10);
    Energy().SetForceQuit(true);
    // A level killed in play costs nothing either, so the mark is refused.
    EXPECT_FALSE(Energy().m_EnergyData().ForceMinus);
}

// ForceMinus is set while a level is being played. If it is still in the saved record at the
// start, the level was killed and the point is taken then.
TEST_F(EnergyTest, ALevelKilledInPlayCostsAPointAtTheNextStart) {
    struct Case {
        const char* name;
        int32_t energy;
        int64_t nextIn;  // from now; 0: never set
        int64_t vipIn;
        int32_t points;
    };
    const std::vector<Case> cases = {
        {"a countdown was running", 8, 300, 0, 7},
        {"killed before any spend", 10, 0, 0, 9},
        {"while unlimited time runs it is free", 10, 0, 600, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRecord(c.energy, c.nextIn ? Now() + c.nextIn : 0, c.vipIn ? Now() + c.vipIn : 0, true);
        Restart();
        // The argument true marks a real start of the game, the only call here that takes the
        // penalty.
        Energy().InitEnergy(true);
        EXPECT_EQ(Points(), c.points);
        EXPECT_FALSE(Energy().m_EnergyData().ForceMinus);
        // The cleared mark must also reach the store, or the following start would take a second
        // point.
        EXPECT_NE(Stored("EnergyData").find("\"ForceMinus\":false"), std::string::npos);
    }
    // The tick and other refreshes never take it.
    Energy().SetForceQuit(true);
    Energy().InitEnergy(false);
    EXPECT_TRUE(Energy().m_EnergyData().ForceMinus);
}

// The record was full under the old maximum and has no due time. Under 15 it is five points short,
// so a countdown starts from now.
TEST_F(EnergyTest, ARaisedMaximumStartsTheCountdownBelowIt) {
    StoreRecord(10, 0);
    SetAppConfig(R"({"UseEndlessEnergyModel":0,"ABMaxEnergy":15})");
    Energy().InitEnergy(true);
    EXPECT_EQ(NextRecovery(), Now() + 1800);
    EXPECT_EQ(Last("EnergyRecovery"), "10,1799");
}

TEST_F(EnergyTest, ABadRecoveryGapFallsBackToTheDefault) {
    // A gap of 0 gives no usable recovery time, so 1800 s are used instead: 100 s past due yields
    // one point and leaves 1700 s.
    SetEnergyConfig(R"({"MaxEnergy":10,"EnergyRecoveryGap":0})");
    StoreRecord(7, Now() - 100);
    Energy().InitEnergy(true);
    EXPECT_EQ(Points(), 8);
    EXPECT_EQ(NextRecovery(), Now() + 1700);
    EXPECT_TRUE(Logged("EnergyRecoveryGap 0 is not positive"));
}

// Unreadable JSON is replaced by a full record, and the old text is kept under another key so that
// it is not lost.
TEST_F(EnergyTest, BadInputIsRefusedOrLoadsAFullRecord) {
    Store("EnergyData", "{\"Energy\":\"lots\"");
    Energy().InitEnergy(true);
    EXPECT_EQ(Points(), 10);
    EXPECT_EQ(Stored("EnergyData_corrupt"), "{\"Energy\":\"lots\"");
    // 10 + 2147483647 does not fit in 32 bits. The grant is refused rather than cut to the largest
    // value.
    EXPECT_FALSE(Energy().bAddEnergy(2147483647));
    EXPECT_EQ(Points(), 10);
    Energy().AddEnergyVipTime(2147483000);
    // 2147483000 + 1000 s would pass the 32-bit limit of 2147483647, so the second grant is
    // refused and the first stays as it was.
    Energy().AddEnergyVipTime(1000);
    EXPECT_EQ(Energy().m_EnergyData().VipExpireTime, Now() + 2147483000);
    EXPECT_TRUE(Logged("refused"));
}

}  // namespace
