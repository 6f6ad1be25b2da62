// The activity windows: who may take part, when, and where the packages live.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/core/Clock.h"
#include "game/events/ActivityBase.h"
#include "game/framework/TimeFormatUtil.h"

using game::ActivityBase;
using game::TimeFormatUtil;

namespace {

// In seconds, while the fake clock counts milliseconds, hence the factor of 1000 wherever the two
// meet.
constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00:00 UTC

// Every test starts with the device clock at kNow and no server time, so the answers depend only
// on the activity built in the test. Clock and server timestamp are both process-wide, so they are
// put back afterwards, or one test's time would leak into the next.
class ActivityBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::FakeWallClock>(kNow * 1000);
        engine::Clock::Set(clock);
        TimeFormatUtil::serverTimestamp = 0;
    }
    void TearDown() override {
        engine::Clock::Set(nullptr);
        TimeFormatUtil::serverTimestamp = 0;
    }
    // A time of 0 means that bound is not set. The default range lets in level 20 and keeps out
    // level 5, the two levels the time tests ask about.
    static ActivityBase Activity(int64_t start, int64_t end, int64_t forbidden, const char* openLevel = "10-50") {
        ActivityBase a;
        a.activityId = 5;
        a.startTime = start;
        a.endTime = end;
        a.forbiddenTime = forbidden;
        a.openLevel = openLevel;
        return a;
    }
    std::shared_ptr<engine::FakeWallClock> clock;
};

// The start of a range is exclusive and its end inclusive: "10-50" admits 11 through 50. The last
// row is well formed but empty, since a level would have to exceed INT32_MAX; code that computed
// start + 1 would overflow there. The end in the row before it does not fit 32 bits and counts as
// malformed.
TEST_F(ActivityBaseTest, LevelRangeAdmitsFromTheLevelAfterItsStart) {
    const struct {
        const char* openLevel;
        int32_t level;
        bool admitted;
    } cases[] = {
        {"10-50", 10, false},
        {"10-50", 11, true},
        {"10-50", 50, true},
        {"10-50", 51, false},
        {"20-99999", 21, true},
        {"20-99999", 20, false},
        {"", 30, false},
        // Malformed ranges admit nobody.
        {"10", 30, false},
        {"10-", 30, false},
        {"-50", 30, false},
        {"a-50", 30, false},
        {"10-50-70", 30, false},
        {" 10-50", 30, false},
        {"10-99999999999", 30, false},
        {"2147483647-2147483647", INT32_MAX, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.openLevel) + " @ " + std::to_string(c.level));
        ActivityBase a = Activity(0, 0, 0, c.openLevel);
        EXPECT_EQ(a.IsLevelInRange(c.level), c.admitted);
        EXPECT_EQ(a.IsOpen(c.level), c.admitted);  // no time bounds: only the range decides
    }
    // This returns the start as written, not the first level admitted: 12 here, though 13 is the
    // first to get in. A start that cannot be read gives 0.
    EXPECT_EQ(Activity(0, 0, 0, "12-40").GetOpenLevelMin(), 12);
    EXPECT_EQ(Activity(0, 0, 0, "").GetOpenLevelMin(), 0);
    EXPECT_EQ(Activity(0, 0, 0, "x-40").GetOpenLevelMin(), 0);
}

TEST_F(ActivityBaseTest, EachTimeBoundThatIsSetIsCheckedOnItsOwn) {
    // The deadline lies inside the window, so at f the activity is still open while sign-up has
    // ended.
    const int64_t s = kNow - 100, e = kNow + 100, f = kNow + 50;
    const struct {
        const char* name;
        int64_t start, end, forbidden, now;
        // Start and end are inclusive, the deadline is not. The last column looks at the deadline
        // alone: a second past the end with no deadline it is still true, while sign-up, which
        // also needs an open activity, is false.
        bool window, open, signUp, beforeDeadline;
    } cases[] = {
        {"inside", s, e, f, kNow, true, true, true, true},
        {"at start", s, e, f, s, true, true, true, true},
        {"at end", s, e, 0, e, true, true, true, true},
        {"a second past the end", s, e, 0, e + 1, false, false, false, true},
        {"before the start", s, e, 0, s - 1, false, false, false, true},
        {"at the sign-up deadline", s, e, f, f, true, true, false, false},
        {"no bounds at all", 0, 0, 0, kNow, true, true, true, true},
        {"start only, before it", s, 0, 0, s - 1, false, false, false, true},
        {"start only, long after it", s, 0, 0, kNow + 1000000, true, true, true, true},
        {"end only, past it", 0, e, 0, e + 1, false, false, false, true},
        {"end only, past it with a deadline", 0, e, f, e + 1, false, false, false, false},
        {"end only, before it", 0, e, 0, kNow, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock->SetMilliseconds(c.now * 1000);
        const ActivityBase a = Activity(c.start, c.end, c.forbidden);
        EXPECT_EQ(a.IsInTimeWindow(), c.window);
        EXPECT_EQ(a.IsOpen(20), c.open);
        EXPECT_EQ(a.IsOpenForSignUp(20), c.signUp);
        EXPECT_EQ(a.IsBeforeSignUpDeadline(), c.beforeDeadline);
        // Outside the range nothing is open, whatever the times.
        EXPECT_FALSE(a.IsOpen(5));
        EXPECT_FALSE(Activity(c.start, c.end, c.forbidden, "").IsOpenForSignUp(20));
    }
}

TEST_F(ActivityBaseTest, NowIsLiftedToTheServerTime) {
    // The device clock is behind: the server's time closes the window.
    const ActivityBase a = Activity(kNow - 100, kNow + 100, 0);
    EXPECT_TRUE(a.IsOpen(20));
    // One second past the end, while the device clock still reads kNow.
    TimeFormatUtil::serverTimestamp = kNow + 101;
    EXPECT_FALSE(a.IsOpen(20));
    // A device clock ahead of the server is used as it is.
    TimeFormatUtil::serverTimestamp = kNow - 1000;
    // The server time lies before the start at kNow - 100, so the window would be closed if it
    // were used. Now is the later of the two.
    EXPECT_TRUE(a.IsOpen(20));
}

TEST_F(ActivityBaseTest, HasActivityOnlyWithAnId) {
    ActivityBase a;
    EXPECT_FALSE(a.HasActivity());
    EXPECT_EQ(a.hotUpdateAssetVersion, "1");
    // A negative id counts too, so a check for ids above zero would fail here.
    a.activityId = -3;
    EXPECT_TRUE(a.HasActivity());
}

}  // namespace
