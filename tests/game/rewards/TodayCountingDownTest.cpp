// The day clock against the UTC wall clock: the seconds left at set times, the
// roll-over at 00:00:01 UTC, a game clock running ahead of the wall clock, and
// a long pause in the background.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "engine/core/Clock.h"

using game::TodayCountingDown;

namespace {

class DayClockTest : public RewardsTest {
protected:
    static int64_t At(int day, int hour, int minute, int second) {
        return engine::Clock::FromCivil(2026, 3, day, hour, minute, second);
    }
    static TodayCountingDown& Day() { return TodayCountingDown::Instance(); }
    // Wall clock and game clock move on together, one second at a time.
    void Live(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock->Advance(1);
            Run(1.0f);
        }
    }
};

TEST_F(DayClockTest, TheSecondsLeftCountToOneSecondPastMidnight) {
    struct Case {
        int64_t utcMs;
        int32_t left;
    };
    const std::vector<Case> cases = {
        {At(10, 23, 59, 59) * 1000, 2},  {At(11, 0, 0, 0) * 1000, 86401},  {At(11, 0, 0, 0) * 1000 + 500, 86400},
        {At(11, 0, 0, 1) * 1000, 86400}, {At(11, 12, 0, 0) * 1000, 43201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utcMs);
        clock->SetMilliseconds(c.utcMs);
        Day().Init();
        EXPECT_EQ(Day().m_TodayLeftSec, c.left);
        EXPECT_EQ(Last("TodayLeftCountingDown"), std::to_string(c.left));
    }
    EXPECT_TRUE(Seen("NextDay").empty());  // Init never starts a day
}

TEST_F(DayClockTest, TheBoundaryStartsTheNewDayOnce) {
    clock->SetSeconds(At(10, 23, 59, 58));
    Day().Init();
    Live(2);
    EXPECT_EQ(Day().m_TodayLeftSec, 1);
    EXPECT_TRUE(Seen("NextDay").empty());
    Live(1);
    EXPECT_EQ(Seen("NextDay").size(), 1u);
    EXPECT_EQ(Last("TodayLeftCountingDown"), "86400");
    Live(3);
    EXPECT_EQ(Seen("NextDay").size(), 1u);
    EXPECT_EQ(Day().m_TodayLeftSec, 86397);
}

TEST_F(DayClockTest, AGameClockAheadOfTheWallClockStartsNoDayEarly) {
    clock->SetSeconds(At(10, 23, 50, 0));
    Day().Init();
    Run(1200.0f);  // more ticks than seconds left, the wall clock standing
    EXPECT_TRUE(Seen("NextDay").empty());
    EXPECT_EQ(Day().m_TodayLeftSec, 601);
    clock->SetSeconds(At(11, 0, 0, 1));
    Run(1.0f);
    EXPECT_EQ(Seen("NextDay").size(), 1u);
}

TEST_F(DayClockTest, AClockSetBackCountsToItsOwnBoundaryWithoutANewDay) {
    clock->SetSeconds(At(12, 10, 0, 0));
    Day().Init();
    clock->SetSeconds(At(10, 23, 0, 0));
    Run(1.0f);
    EXPECT_EQ(Day().m_TodayLeftSec, 3601);
    EXPECT_TRUE(Seen("NextDay").empty());
}

TEST_F(DayClockTest, ALongPauseInTheBackgroundRollsOverOnceOnResume) {
    clock->SetSeconds(At(10, 20, 0, 0));
    Day().Init();
    for (int hours : {10, 72}) {
        SCOPED_TRACE(hours);
        Seen("NextDay").clear();
        Day().OnApplicationPause(true);
        clock->Advance(hours * 3600.0);
        Day().OnApplicationPause(false);
        EXPECT_EQ(Seen("NextDay").size(), 1u);
        EXPECT_EQ(Day().m_TodayLeftSec, 86401 - static_cast<int32_t>((Now() % 86400)));
        Run(2.0f);
        EXPECT_EQ(Seen("NextDay").size(), 1u);
    }
}

}  // namespace
