// The one clock of the timed features and its countdown texts.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "game/framework/TimeFormatUtil.h"
#include "platform/CrashReporter.h"

using engine::Clock;
using game::TimeFormatUtil;

namespace {

// The clock and serverTimestamp are static state shared by all tests, which is why they are set
// before each test and put back after it.
class TimeFormatUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::FakeWallClock>(1767225600500);  // 2026-01-01 00:00:00.5 UTC
        Clock::Set(clock);
        TimeFormatUtil::serverTimestamp = 0;
    }
    void TearDown() override {
        Clock::Set(nullptr);
        TimeFormatUtil::serverTimestamp = 0;
    }
    std::shared_ptr<engine::FakeWallClock> clock;
};

TEST_F(TimeFormatUtilTest, RemainingTimeTexts) {
    // Up to 86399 s the text counts seconds, with hours appearing from 3600. From a full day on it
    // shows only days and hours: 90061 s is 1 day, 1 hour and 61 s, and the 61 s are dropped.
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{-5, "End"},     {0, "End"},          {1, "00:01"},        {59, "00:59"},
                 {3599, "59:59"}, {3600, "01:00:00"},  {86399, "23:59:59"}, {86400, "1d0h"},
                 {90061, "1d1h"}, {2 * 86400, "2d0h"}, {316800, "3d16h"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeFormatUtil::FormatRemainingTime(c.seconds), c.text);
        // The same spans as a difference between two instants; an end 5 s before now also gives
        // "End".
        EXPECT_EQ(TimeFormatUtil::FormatCountdown(1000, 1000 + c.seconds), c.text);
    }
    // The largest value is 106751991167300 days and 55807 s, which is 15 whole hours.
    EXPECT_EQ(TimeFormatUtil::FormatRemainingTime(INT64_MAX), "106751991167300d15h");
    // Far-apart instants do not overflow.
    EXPECT_EQ(TimeFormatUtil::FormatCountdown(INT64_MAX, INT64_MIN), "End");
    EXPECT_EQ(TimeFormatUtil::FormatCountdown(1767225600 + 61), "01:01");  // from now

    // Hours are cut, not rounded, so 119 minutes is still "1h". Negative values stay in minutes.
    const struct {
        int64_t minutes;
        const char* text;
    } minutes[] = {{-3, "-3m"}, {45, "45m"}, {59, "59m"}, {60, "1h"}, {119, "1h"}, {120, "2h"}};
    for (const auto& c : minutes) EXPECT_EQ(TimeFormatUtil::FormatMinutesOrHours(c.minutes), c.text) << c.minutes;
}

TEST_F(TimeFormatUtilTest, ServerTimeLiftsTheDeviceClockButNeverHoldsItBack) {
    // The clock stands half a second past this value, and the half second is cut off.
    EXPECT_EQ(TimeFormatUtil::GetUnixSeconds(), 1767225600);
    EXPECT_EQ(TimeFormatUtil::GetServerNowSeconds(), 1767225600);  // no server time yet

    // The later of the two times wins. After 299 s the device reads 1767225899, still behind the
    // server's 1767225900; 2 s later it reads 1767225901 and takes over.
    TimeFormatUtil::serverTimestamp = 1767225600 + 300;  // the device is 300 s behind
    EXPECT_EQ(TimeFormatUtil::GetServerNowSeconds(), 1767225900);
    clock->Advance(299);
    EXPECT_EQ(TimeFormatUtil::GetServerNowSeconds(), 1767225900);
    clock->Advance(2);
    EXPECT_EQ(TimeFormatUtil::GetServerNowSeconds(), 1767225901);  // the device clock again

    TimeFormatUtil::serverTimestamp = 1000;  // the device runs ahead
    EXPECT_EQ(TimeFormatUtil::GetServerNowSeconds(), TimeFormatUtil::GetUnixSeconds());
    EXPECT_EQ(TimeFormatUtil::GetUtcSecondsSinceEpoch(), TimeFormatUtil::GetUnixSeconds());
}

TEST_F(TimeFormatUtilTest, LocalMidnightAndLocalTimes) {
    clock->SetMilliseconds(Clock::FromCivil(2026, 1, 1, 22, 0) * 1000);
    clock->SetOffset(3 * 3600);  // 01:00 on 2 January there
    // 22:00 UTC plus three hours is 01:00, so 23 hours remain. The next local midnight, as UTC, is
    // 21:00 on 2 January.
    EXPECT_EQ(TimeFormatUtil::GetSecondsToLocalMidnight(), 23 * 3600);
    EXPECT_EQ(TimeFormatUtil::GetNextMidnightSeconds(), Clock::FromCivil(2026, 1, 2, 21, 0));
    clock->SetMilliseconds(Clock::FromCivil(2026, 1, 1, 21, 0) * 1000);  // local midnight itself
    // At midnight itself the answer is the full day to the next one, not 0.
    EXPECT_EQ(TimeFormatUtil::GetSecondsToLocalMidnight(), 86400);

    // The flag says whether the number is in milliseconds, so 1000 with it and 1 without it are
    // the same instant. The three-hour offset set above makes the hour 3.
    const engine::CivilTime fromMs = TimeFormatUtil::UnixToLocalTime(1000, true);
    const engine::CivilTime fromS = TimeFormatUtil::UnixToLocalTime(1, false);
    EXPECT_EQ(fromMs.hour, 3);
    EXPECT_EQ(fromMs.second, 1);
    EXPECT_EQ(fromS.second, fromMs.second);
    EXPECT_EQ(TimeFormatUtil::UnixToLocalTime(1500, true).millisecond, 500);
    // One millisecond before the epoch belongs to the preceding second, 59; rounding toward zero
    // would give 0.
    EXPECT_EQ(TimeFormatUtil::UnixToLocalTime(-1, true).second, 59);  // before the epoch
}

class BrokenClock : public engine::WallClock {
public:
    int64_t UtcNowMilliseconds() const override { throw std::runtime_error("clock unreadable"); }
    int LocalOffsetSeconds(int64_t) const override { return 0; }
};

TEST_F(TimeFormatUtilTest, AnUnreadableClockIsAHandledReport) {
    // Reports are cleared first because exactly one is expected below, and again at the end so
    // that none reach a later test.
    platform::CrashReporter::ResetForTests();
    Clock::Set(std::make_shared<BrokenClock>());
    TimeFormatUtil::serverTimestamp = 1767225600;
    EXPECT_EQ(TimeFormatUtil::GetServerNowSeconds(), 1767225600);  // the last server time stands in
    const auto reports = platform::CrashReporter::Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "GetTimestampOrServerTime_10");
    EXPECT_EQ(reports[0].detail, "GetTimestampOrServerTime_10 : clock unreadable");
    platform::CrashReporter::ResetForTests();
}

// The zone's offset of the converted instant, not the one of 1970.
class ZoneWithSummerTime : public engine::WallClock {
public:
    int64_t UtcNowMilliseconds() const override { return 0; }
    // Two hours ahead from the first bound up to but not including the second, and one hour
    // otherwise. Now is fixed at 0, in the one-hour part, so using the current offset for a July
    // instant would show as an hour's error.
    int LocalOffsetSeconds(int64_t utc) const override { return utc >= 1774746000 && utc < 1792890000 ? 7200 : 3600; }
};

TEST_F(TimeFormatUtilTest, SummerTimeIsAppliedToTheConvertedInstant) {
    Clock::Set(std::make_shared<ZoneWithSummerTime>());
    // 22:30 plus two hours is 00:30 on the next day; in December one hour gives 23:30 on the same
    // day.
    const engine::CivilTime summer = TimeFormatUtil::UnixToLocalTime(Clock::FromCivil(2026, 7, 1, 22, 30), false);
    EXPECT_EQ(summer.day, 2);
    EXPECT_EQ(summer.hour, 0);
    const engine::CivilTime winter = TimeFormatUtil::UnixToLocalTime(Clock::FromCivil(2026, 12, 1, 22, 30), false);
    EXPECT_EQ(winter.day, 1);
    EXPECT_EQ(winter.hour, 23);
}

TEST_F(TimeFormatUtilTest, DayAndWindowChecks) {
    // The distance counts in either direction, and exactly 86400 s is already too far. The span
    // between the two extreme values does not fit in 64 bits, yet the answer is still false.
    EXPECT_TRUE(TimeFormatUtil::IsWithinOneDay(0, 86399));
    EXPECT_TRUE(TimeFormatUtil::IsWithinOneDay(86399, 0));
    EXPECT_FALSE(TimeFormatUtil::IsWithinOneDay(0, 86400));
    EXPECT_FALSE(TimeFormatUtil::IsWithinOneDay(INT64_MIN, INT64_MAX));
    EXPECT_TRUE(TimeFormatUtil::IsInWindow(10, 10, 20));
    // Both ends belong to the window.
    EXPECT_TRUE(TimeFormatUtil::IsInWindow(20, 10, 20));
    EXPECT_FALSE(TimeFormatUtil::IsInWindow(21, 10, 20));
    EXPECT_EQ(TimeFormatUtil::SubtractSeconds(5, 8), -3);
    // The result stops at the smallest value instead of wrapping round.
    EXPECT_EQ(TimeFormatUtil::SubtractSeconds(INT64_MIN, 1), INT64_MIN);
}

}  // namespace
