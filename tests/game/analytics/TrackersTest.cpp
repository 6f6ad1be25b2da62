/*
 * Follows revenue and milestone reports through AttributionTracker and AnalyticsTracker to the
 * local platform services, whose journals record each call as text. Running totals and sent flags
 * are kept in PrefsStore, so they survive a reset of the tracker and stand for one install. The
 * fixture puts a fake clock in place, which lets the tests decide what falls on the first day.
 * Init matters for revenue: an impression reported before it is dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/analytics/AnalyticsTracker.h"
#include "game/analytics/AttributionTracker.h"
#include "game/analytics/EventLogSender.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/UserPrefsData.h"
#include "game/support/StoredSettingsFixture.h"
#include "platform/Services.h"

namespace {

using game::AnalyticsTracker;

class TrackersTest : public StoredSettingsFixture {
protected:
    // Resets the services and trackers before a test as well as after, so each starts with empty
    // journals and no tracker set up.
    void SetUp() override {
        StoredSettingsFixture::SetUp();
        platform::Services::ResetForTests();
        game::EventLogSender::ResetForTests();
        AnalyticsTracker::ResetForTests();
        game::DeviceInfo::ResetForTests();
        clock = std::make_shared<engine::FakeWallClock>();
        engine::Clock::Set(clock);
    }
    void TearDown() override {
        // Gives up the fake clock, which later tests in the process would otherwise read.
        engine::Clock::Set(nullptr);
        AnalyticsTracker::ResetForTests();
        game::EventLogSender::ResetForTests();
        platform::Services::ResetForTests();
        StoredSettingsFixture::TearDown();
    }
    static std::vector<std::string> AttributionTexts() {
        std::vector<std::string> out;
        for (const auto& c : platform::Services::LocalAttribution()->journal().Entries()) out.push_back(c.Text());
        return out;
    }
    // Names alone, in call order, for tests where the parameters don't matter.
    static std::vector<std::string> AnalyticsEvents() {
        return platform::Services::LocalAnalytics()->journal().Names("LogEvent");
    }
    std::shared_ptr<engine::FakeWallClock> clock;
};

// The upper limit is inclusive. NaN fails every comparison, so the range check has to be written
// so that NaN ends up as an error too.
TEST_F(TrackersTest, AdRevenueUpTo2Point5IsRevenueAndAnythingElseAnError) {
    game::EventLogSender::Instance().Init("group_1");
    struct Case {
        double revenue;
        std::vector<std::string> attribution;
    };
    // An accepted amount is sent twice, as it is and times a hundred: 2.5 and 250. A refused one
    // is sent once, as both key and value of error_advenue.
    const Case cases[] = {
        {2.5,
         {"LogEvent platform_ad_revenue_1 {af_revenue: 2.5, af_content_id: mediation, af_content_type: adRe, "
          "af_currency: USD}",
          "LogEvent platform_ad_revenue_100 {af_revenue: 250, af_content_id: mediation, af_content_type: adRe, "
          "af_currency: USD}"}},
        {2.5000001, {"LogEvent error_advenue {2.5000001: 2.5000001}"}},
        {-0.01, {"LogEvent error_advenue {-0.01: -0.01}"}},
        {std::numeric_limits<double>::quiet_NaN(), {"LogEvent error_advenue {NaN: NaN}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revenue);
        // Removes what the set-up and the previous case recorded, so the whole journal belongs to
        // this amount.
        platform::Services::LocalAttribution()->journal().Clear();
        game::AttributionTracker::TrackAdRevenue(c.revenue);
        EXPECT_EQ(AttributionTexts(), c.attribution);
    }
}

TEST_F(TrackersTest, ImpressionRevenueIsTotalledAndReportedOnceItReachesOneCent) {
    AnalyticsTracker::Instance().ReportAdRevenue({"net", "REWARDED", "unit", 0.004});
    EXPECT_TRUE(AnalyticsEvents().empty());  // not set up yet
    AnalyticsTracker::Instance().Init();
    // The total runs 0.004, 0.008, 0.012 and passes 0.01 on the third call. Had the impression
    // before Init been counted, the total event would have come one call earlier.
    for (int i = 0; i < 3; ++i) AnalyticsTracker::Instance().ReportAdRevenue({"net", "REWARDED", "unit", 0.004});
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"ad_impression", "Ad_Impression_Revenue", "ad_impression",
                                                           "Ad_Impression_Revenue", "ad_impression",
                                                           "Ad_Impression_Revenue", "Total_Ads_Revenue_001"}));
    auto total = platform::Services::LocalAnalytics()->journal().Of("LogEvent", "Total_Ads_Revenue_001");
    ASSERT_EQ(total.size(), 1u);
    // The total is stored as a float, so it is compared with a tolerance.
    EXPECT_NEAR(std::stod(total[0].params[0].second), 0.012, 1e-6);
    // Reporting starts the total again from zero. The default of -1 tells a stored zero from a
    // missing key.
    EXPECT_EQ(game::PrefsStore::Instance().Get<float>(AnalyticsTracker::kTotalRevenueKey, -1.0f), 0.0f);

    // A NaN would poison the total for good: not counted.
    AnalyticsTracker::Instance().ReportAdRevenue({"net", "REWARDED", "unit", std::nan("")});
    AnalyticsTracker::Instance().ReportAdRevenue({"net", "REWARDED", "unit", 0.004});
    // Exactly the one valid impression since the reset, so the NaN left no trace.
    EXPECT_NEAR(game::PrefsStore::Instance().Get<float>(AnalyticsTracker::kTotalRevenueKey, -1.0f), 0.004f, 1e-7);
}

TEST_F(TrackersTest, LevelMilestonesComeOnePerWinLowestFirstAndApartFromTheRevenueReporters) {
    game::PrefsStore::Instance().Set<int>("af_level20_r1", 1);  // the ad-revenue reporter's own flag
    // Level 150 has reached six milestones at once, but each call sends just the lowest one not
    // yet sent. The seventh call finds none left.
    for (int i = 0; i < 7; ++i) AnalyticsTracker::Instance().ReportLevelMilestone(150);
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"af_level_20", "af_level_40", "af_level_60", "af_level_80",
                                                           "af_level_100", "af_level_150"}));
    // Per install: a new process reads the flags back.
    AnalyticsTracker::ResetForTests();
    // The journal was not cleared, so a count still at six means that nothing was sent again.
    AnalyticsTracker::Instance().ReportLevelMilestone(150);
    EXPECT_EQ(AnalyticsEvents().size(), 6u);
}

TEST_F(TrackersTest, RewardedVideoMilestonesOnAFixedClock) {
    auto& prefs = game::UserPrefsData::Instance();
    // Installed an hour ago in seconds, so with the clock standing still the 30 videos fall on the
    // first day.
    prefs.SetFirstInstallTime(clock->UtcNowMilliseconds() / 1000 - 3600);
    std::vector<std::string> fired;
    for (int n = 1; n <= 30; ++n) {
        // Cleared for each video, so that an entry can be tied to the number of the video that
        // caused it.
        platform::Services::LocalAnalytics()->journal().Clear();
        AnalyticsTracker::Instance().OnRewardedVideoWatched();
        for (const auto& c : platform::Services::LocalAnalytics()->journal().Entries())
            fired.push_back(std::to_string(n) + ":" + c.Text());
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"8:LogEvent firstday_reward_video_8 {value: 8}",
                                               "15:LogEvent reward_video_15 {value: 15}",
                                               "20:LogEvent video_20 {value: 20}"}));
}

TEST_F(TrackersTest, EightVideosOverTwoDaysSendNoFirstDayMilestone) {
    game::UserPrefsData::Instance().SetFirstInstallTime(clock->UtcNowMilliseconds() / 1000);
    for (int n = 0; n < 8; ++n) {
        // The first four videos are watched on the install day and the other four a full day
        // later. Eight in total is not eight on the first day, so the milestone stays unsent.
        if (n == 4) clock->Advance(86400);
        AnalyticsTracker::Instance().OnRewardedVideoWatched();
    }
    EXPECT_TRUE(AnalyticsEvents().empty());
}

}  // namespace
