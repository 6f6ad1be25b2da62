// The level result record: the success example as the server receives it,
// the enter record's zeros, and a player without coins.

#include <gtest/gtest.h>

#include <limits>

#include "game/analytics/StageResultEvent.h"

namespace game {
namespace {

// Drives the record factories through s_current, the static hook from which they read the running
// level's time, score and coins.
class StageResultEventTest : public ::testing::Test {
protected:
    // The hook outlives a test, so a snapshot left in place would feed the next one.
    void TearDown() override { StageResultEvent::s_current = nullptr; }
    // The lambda captures by value, so the numbers stay valid after this call returns.
    static void Now(float duration, int32_t score, int64_t coin) {
        StageResultEvent::s_current = [=] { return StageResultEvent::Snapshot{duration, score, coin}; };
    }
};

TEST_F(StageResultEventTest, ASuccessCarriesWholeSecondsTheBallsUsedAndNullsForTheUnfilledTexts) {
    Now(95.7f, 8400, 1200);
    const StageResultEvent e = StageResultEvent::CreateSuccess(17, 2, 12);
    // Comparing the whole text pins the member order as well as the values. Duration is cut, not
    // rounded: 95.7 gives 95. Coin and score come from the snapshot, while stage, stars and balls
    // are the arguments.
    EXPECT_EQ(e.ToJson(),
              "{\"action\":\"SuccessStage\",\"app_name\":null,\"app_version\":null,\"app_version_code\":null,"
              "\"country_lang\":null,\"country_code\":null,\"timezone\":null,\"bundle_id\":null,\"device_id\":null,"
              "\"gaid\":null,\"os\":null,\"ba\":null,\"md\":null,\"client_time\":null,\"client_time_stamp\":0,"
              "\"user_id\":null,\"iapFlag\":0,\"remove_ads\":0,\"vip_flag\":0,\"group_id\":0,\"install_time\":null,"
              "\"reportModel\":0,\"stage_id\":17,\"stage_diff\":null,\"stage_ver\":null,\"stage_kind\":null,"
              "\"duration\":95,\"stage_star\":2,\"coin\":1200,\"score\":8400,\"use_ball\":12}");
}

TEST_F(StageResultEventTest, EachMomentFillsItsOwnMembers) {
    Now(42.9f, 5000, 77);
    struct Case {
        const char* name;
        StageResultEvent e;
        const char* action;
        int32_t duration, score;
    };
    // The snapshot holds 42.9 seconds and 5000 points throughout. Enter ignores both, failed and
    // revive keep the time as 42 but leave the score at 0, and the coins are taken in each case.
    for (const Case& c : {Case{"enter: no time and no score yet", StageResultEvent::CreateEnter(3), "EnterStage", 0, 0},
                          Case{"failed", StageResultEvent::CreateFailed(3), "FailedStage", 42, 0},
                          Case{"revive", StageResultEvent::CreateRevive(3), "ReviveStage", 42, 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.e.action, c.action);
        EXPECT_EQ(c.e.stage_id, 3);
        EXPECT_EQ(c.e.duration, c.duration);
        EXPECT_EQ(c.e.score, c.score);
        EXPECT_EQ(c.e.coin, 77);
    }
}

TEST_F(StageResultEventTest, NoCoinRecordOrNoLevelGivesZeros) {
    Now(10, 300, 0);
    EXPECT_EQ(StageResultEvent::CreateSuccess(1, 1, 4).coin, 0);
    // With no hook the factory must not call it, since invoking an empty std::function throws.
    StageResultEvent::s_current = nullptr;
    const StageResultEvent e = StageResultEvent::CreateSuccess(1, 1, 4);
    EXPECT_EQ(e.coin, 0);
    EXPECT_EQ(e.duration, 0);
    EXPECT_EQ(StageResultEvent::DurationSeconds(-3), 0);
    // A float beyond the int32_t range has no defined conversion, so the value has to be clamped
    // to the maximum; negative times are clamped to 0.
    EXPECT_EQ(StageResultEvent::DurationSeconds(1e12f), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace game
