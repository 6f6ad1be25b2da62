/*
 * Checks how watched ads and won levels turn into analytics events, and which of them are sent
 * only once or only within a time window. The fixture puts the local attribution and social
 * services, the stored preferences and a fake clock in a known state, and the tests read the
 * services' journals and the tracker's records. Reporters keep static state in memory and their
 * history in the preferences. Resetting only the reporter therefore acts like a new process on the
 * same install, while a test changes the install's age by moving the first install time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "game/analytics/AdMilestoneReporter.h"
#include "game/analytics/AdReportCounter.h"
#include "game/analytics/AdValueReporter.h"
#include "game/analytics/AnalyticsTracker.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/UserPrefsData.h"
#include "game/support/StoredSettingsFixture.h"
#include "game/support/TrackedRecords.h"
#include "platform/Services.h"

namespace {

using game::AdMilestoneReporter;
using game::AdValueReporter;
using game::PrefsStore;
using game::UserPrefsData;

class AdRevenueTest : public StoredSettingsFixture {
protected:
    // The fake clock is created without a start time, so this constant has to match its default or
    // the install ages computed from it would be off.
    static constexpr int64_t kNow = 1767225600;  // the fake clock's start

    void SetUp() override {
        StoredSettingsFixture::SetUp();
        // Clears singletons left by earlier tests before anything below can use them.
        Forget();
        engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
        engine::Resources::ResetForTests();
        clock = std::make_shared<engine::FakeWallClock>();
        engine::Clock::Set(clock);
        // One hour old, so a test starts inside the first day unless it sets another install time.
        UserPrefsData::Instance().SetFirstInstallTime(kNow - 3600);
    }
    void TearDown() override {
        // The global clock lets go of the fake one before the rest is torn down.
        engine::Clock::Set(nullptr);
        Forget();
        StoredSettingsFixture::TearDown();
    }
    // Run both before and after a test, since these are all process-wide statics that outlive the
    // fixture.
    static void Forget() {
        AdValueReporter::ResetForTests();
        AdMilestoneReporter::ResetForTests();
        game::AnalyticsTracker::ResetForTests();
        ForgetEventTracker();
        platform::Services::ResetForTests();
    }
    // The milestone reporter sends nothing until the social service is initialized, so most tests
    // call this first.
    static void SocialReady() { platform::Services::LocalSocial()->SetInitialized(true); }
    // Names only, and only those since the journal was last cleared.
    static std::vector<std::string> Attribution() {
        return platform::Services::LocalAttribution()->journal().Names("LogEvent");
    }
    // The full text with parameters, unlike the bare names above.
    static std::vector<std::string> Social() {
        std::vector<std::string> out;
        for (const auto& c : platform::Services::LocalSocial()->journal().Of("LogAppEvent")) out.push_back(c.Text());
        return out;
    }
    // The conversion reports among the tracker's records.
    static std::vector<std::string> Reports() {
        std::vector<std::string> out;
        // Finding the prefix at position 0 is a starts-with test.
        for (auto& r : TrackedRecords())
            if (r.rfind("ad_network", 0) == 0) out.push_back(r);
        return out;
    }
    std::shared_ptr<engine::FakeWallClock> clock;
};

// The number is a base plus a bucket for the value. The cases fit a base of 16 for up to 30 ads,
// 32 from 31 ads on and 48 after a purchase, with a top bucket of 15. So 4 cents gives 16 + 2 =
// 18, or 48 + 2 = 50 for a buyer.
TEST_F(AdRevenueTest, TheConversionNumberFollowsHistoryAndValue) {
    struct Case {
        int watched;
        bool purchased;
        float value;
        int number;
    };
    const Case cases[] = {
        {3, false, 0.045f, 18},  // 4 cents: bucket 2
        {3, true, 0.045f, 50},   {31, false, 0.045f, 34},
        {30, false, 0.045f, 18}, {3, false, 0.029f, 17},  // 2 cents: bucket 1
        {3, false, 1.49f, 30},                            // 149 cents: bucket 14
        {3, false, 2.0f, 31},    {3, true, 2.0f, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.watched << " " << c.purchased << " " << c.value);
        EXPECT_EQ(AdValueReporter::ConversionNumber(c.watched, c.purchased, c.value), c.number);
    }
}

TEST_F(AdRevenueTest, AdValuesAddUpReportOnTheFirstDayAndNeverLowerTheNumber) {
    auto& r = AdValueReporter::Instance();
    // Zero, negative and NaN values are dropped before anything is counted, and the count key is
    // not even created.
    for (double bad : {0.0, -0.5, std::nan("")}) r.AddAdValue(bad);
    EXPECT_EQ(r.m_Watch_AD_Time, 0);
    EXPECT_FALSE(PrefsStore::Instance().HasKey(AdValueReporter::kWatchCountKey));

    // Values exact in binary, so the texts are too; 4 cents in all.
    for (double v : {0.0078125, 0.03125, 0.005859375}) r.AddAdValue(v);
    // The running total is 0.0078125, then 0.0390625, then 0.044921875.
    EXPECT_EQ(r.m_ReportNumber, 18);
    // The fields are the total so far, the number before, the number after and the ad count. The
    // second ad raises 17 to 18; the third is reported although the number stays the same.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"ad_network|0.0078125|0|17|1", "ad_network|0.0390625|17|18|2",
                                                   "ad_network|0.044921875|18|18|3"}));
    // The raised number is what a new process reads back.
    AdValueReporter::ResetForTests();
    AdValueReporter::Instance().Init();
    EXPECT_EQ(AdValueReporter::Instance().m_ReportNumber, 18);
    EXPECT_EQ(AdValueReporter::Instance().m_Watch_AD_Time, 3);

    // A stored 40 over a computed 20 stays 40, and the report carries it both times.
    AdValueReporter::Instance().m_ReportNumber = 40;
    // The total becomes 0.044921875 + 0.0625 = 0.107421875, about 10 cents, which alone would give
    // 16 + 4 = 20.
    AdValueReporter::Instance().AddAdValue(0.0625);
    EXPECT_EQ(AdValueReporter::Instance().m_ReportNumber, 40);
    EXPECT_EQ(Reports().back(), "ad_network|0.107421875|40|40|4");

    // After the first day, and without an install time, nothing is reported.
    for (int64_t installed : {kNow - 86400, int64_t{0}}) {
        UserPrefsData::Instance().SetFirstInstallTime(installed);
        const size_t before = Reports().size();
        AdValueReporter::Instance().AddAdValue(0.01);
        EXPECT_EQ(Reports().size(), before) << installed;
    }
    // Without Init the first change reads the history first instead of writing zeros over it.
    const int stored = PrefsStore::Instance().Get<int>(AdValueReporter::kWatchCountKey, 0);
    // With a stored count of 0 the check below would pass even if the history had been
    // overwritten.
    ASSERT_GT(stored, 0);
    AdValueReporter::ResetForTests();
    AdValueReporter::Instance().AddAdValue(0.01);
    EXPECT_EQ(AdValueReporter::Instance().m_Watch_AD_Time, stored + 1);
    // Also shows that the 40 assigned to the field above reached the preferences.
    EXPECT_EQ(AdValueReporter::Instance().m_ReportNumber, 40);

    AdValueReporter::Instance().MarkPurchased();
    // The purchase lifts the base to 48 and a total above 2 reaches the top bucket: 48 + 15 = 63.
    // The install time is still 0 here, so the number rises even when no report goes out.
    AdValueReporter::Instance().AddAdValue(2.0);
    EXPECT_EQ(AdValueReporter::Instance().m_ReportNumber, 63);
}

TEST_F(AdRevenueTest, LevelMilestonesOnePerWinOnlyOnceTheSocialServiceRuns) {
    // Before the social service runs the call does nothing, and the milestone is not used up.
    AdMilestoneReporter::ReportLevelMilestone(45);
    EXPECT_TRUE(Attribution().empty());
    EXPECT_FALSE(AdMilestoneReporter::mIsReported);

    SocialReady();
    AdMilestoneReporter::ReportLevelMilestone(45);
    // Level 45 is past both 20 and 40, but a win sends only the lowest milestone still due.
    EXPECT_EQ(Attribution(), std::vector<std::string>{"af_level_20"});
    EXPECT_EQ(Social(), std::vector<std::string>{"LogAppEvent af_level_20"});
    // The stored flag, not the event, is what marks a milestone as done.
    EXPECT_EQ(PrefsStore::Instance().Get<int>("af_level20_r1", 0), 1);

    // A social failure leaves the milestone due for the next win.
    platform::Services::LocalSocial()->SetFailing(true);
    AdMilestoneReporter::ReportLevelMilestone(46);
    EXPECT_EQ(PrefsStore::Instance().Get<int>("af_level40_r1", 0), 0);
    platform::Services::LocalSocial()->SetFailing(false);
    // The same level again now sends the 40, because the failed attempt left its flag at 0.
    AdMilestoneReporter::ReportLevelMilestone(46);
    EXPECT_EQ(PrefsStore::Instance().Get<int>("af_level40_r1", 0), 1);
    EXPECT_EQ(Social().back(), "LogAppEvent af_level_40");

    // So does an attribution failure, and it does not reach the winner's flow.
    platform::Services::LocalAttribution()->SetFailing(true);
    EXPECT_NO_THROW(AdMilestoneReporter::ReportLevelMilestone(60));
    EXPECT_NO_THROW(AdMilestoneReporter::OnRewardedAdWatched());
    EXPECT_NO_THROW(AdMilestoneReporter::OnInterstitialShown());
    // The failed send left this flag unset too.
    EXPECT_EQ(PrefsStore::Instance().Get<int>("af_level60_r1", 0), 0);
    platform::Services::LocalAttribution()->SetFailing(false);

    // Per install: a new process reads the flags back and sends nothing again.
    AdMilestoneReporter::ResetForTests();
    // Clears the events sent earlier in this test, so an empty journal means that this call sent
    // nothing. Level 46 has passed only 20 and 40, and both are flagged.
    platform::Services::LocalAttribution()->journal().Clear();
    AdMilestoneReporter::ReportLevelMilestone(46);
    EXPECT_TRUE(Attribution().empty());
}

TEST_F(AdRevenueTest, RewardedAdCountsSendTheirMilestones) {
    SocialReady();
    std::vector<std::vector<std::string>> byAd;
    for (int n = 1; n <= 30; ++n) {
        // Cleared before each ad, so the names read afterwards belong to this ad alone.
        platform::Services::LocalAttribution()->journal().Clear();
        AdMilestoneReporter::OnRewardedAdWatched();
        std::vector<std::string> sent;
        // The plain ad_watch event is left out, so that an ad without a milestone gives an empty
        // list.
        for (const auto& name : Attribution())
            if (name != "ad_watch") sent.push_back(name);
        byAd.push_back(sent);
    }
    // The index is one less than the ad number: entry 7 is the eighth ad.
    EXPECT_EQ(byAd[7], std::vector<std::string>{"firstday_reward_video_8"});
    EXPECT_EQ(byAd[9], std::vector<std::string>{"reward_video_10"});
    EXPECT_EQ(byAd[14], std::vector<std::string>{"reward_video_15"});
    EXPECT_EQ(byAd[19], std::vector<std::string>{});  // the tenth goes out once
    // The fifteenth repeats: its counter starts again, so the thirtieth ad sends it a second time.
    EXPECT_EQ(byAd[29], std::vector<std::string>{"reward_video_15"});
    int quiet = 0;
    for (const auto& s : byAd) quiet += s.empty();
    // Thirty ads less the four milestones at 8, 10, 15 and 30.
    EXPECT_EQ(quiet, 26);
    // This counter is back at 0 after the thirtieth ad, while the one below keeps the full count.
    EXPECT_EQ(UserPrefsData::Instance().GetReportWatchAD(), 0);
    EXPECT_EQ(UserPrefsData::Instance().GetReportWatchAD_R1(), 30);
    // The social journal is not cleared in the loop, so it holds the events of all thirty ads. The
    // repeated last entry matches the repeated fifteenth.
    EXPECT_EQ(Social(), (std::vector<std::string>{
                            "LogAppEvent achievement_unlocked {description: firstDay} = 1",
                            "LogAppEvent initiated_checkout {description: firstDay} = 1",
                            "LogAppEvent added_to_wishlist {content_id: watchads} = 1",
                            "LogAppEvent added_to_wishlist {content_id: watchads} = 1",
                        }));
}

TEST_F(AdRevenueTest, InterstitialCountsAfterTheFirstDay) {
    // Two days old, so the first-day milestones must stay silent.
    UserPrefsData::Instance().SetFirstInstallTime(kNow - 2 * 86400);
    SocialReady();
    std::vector<std::string> at;
    for (int n = 1; n <= 40; ++n) {
        platform::Services::LocalAttribution()->journal().Clear();
        AdMilestoneReporter::OnInterstitialShown();
        for (const auto& name : Attribution()) at.push_back(std::to_string(n) + " " + name);
    }
    // The twentieth repeats at 40, while 35 comes once in these forty ads.
    EXPECT_EQ(at, (std::vector<std::string>{"20 video_20", "35 inter_video_35", "40 video_20"}));
    EXPECT_EQ(UserPrefsData::Instance().GetReportWatchInter(), 0);
    EXPECT_FALSE(UserPrefsData::Instance().GetReportFirstDayInter());
    const auto social = Social();
    // Stops here if the count is wrong, since the next check indexes into the list.
    ASSERT_EQ(social.size(), 3u);
    EXPECT_EQ(social[1],
              "LogAppEvent added_payment_info {content_id: firstDay, content: firstDay, ad_type: inter} = 1");
}

TEST_F(AdRevenueTest, ImpressionRevenueOfTheFirstThreeDaysGoesOutAtSeventyCents) {
    SocialReady();
    // 0.3 + 0.3 = 0.6 stays below 0.7, so the sum is only stored.
    for (double v : {0.3, 0.3}) AdMilestoneReporter::ReportAdRevenue({"net", "REWARDED", "unit", v});
    EXPECT_TRUE(Social().empty());
    // Brings the sum to 0.8, and the whole sum is sent, not just 0.7.
    AdMilestoneReporter::ReportAdRevenue({"net", "REWARDED", "unit", 0.2});
    ASSERT_EQ(Social().size(), 1u);
    const auto sent = platform::Services::LocalSocial()->journal().Of("LogAppEvent")[0];
    EXPECT_EQ(sent.name, "vo_contrast_event");
    EXPECT_NEAR(*sent.value, 0.8, 1e-6);
    // The amount is cut off the text because it was summed in floating point; it is compared with
    // a tolerance above.
    EXPECT_EQ(sent.Text().substr(0, sent.Text().find(" = ")),
              "LogAppEvent vo_contrast_event {currency: USD, content_type: product, content_id: HDFU-8452}");
    // The sum starts again from zero after sending. The default of -1 tells a stored 0 from a
    // missing key.
    EXPECT_EQ(PrefsStore::Instance().Get<float>(AdMilestoneReporter::kRevenueKey, -1.0f), 0.0f);

    // A NaN is not counted; after three days, or before the social service runs, nothing is.
    AdMilestoneReporter::ReportAdRevenue({"net", "REWARDED", "unit", std::nan("")});
    EXPECT_EQ(PrefsStore::Instance().Get<float>(AdMilestoneReporter::kRevenueKey, -1.0f), 0.0f);
    // An age of exactly Third_DAY is already outside the window. The 0.9 below would pass the
    // threshold by itself, so it is the age that stops it.
    UserPrefsData::Instance().SetFirstInstallTime(kNow - AdMilestoneReporter::Third_DAY);
    AdMilestoneReporter::ReportAdRevenue({"net", "REWARDED", "unit", 0.9});
    EXPECT_EQ(Social().size(), 1u);
    EXPECT_EQ(PrefsStore::Instance().Get<float>(AdMilestoneReporter::kRevenueKey, -1.0f), 0.0f);
}

// The second 86400 belongs to the next day, and the two functions must agree on that boundary.
TEST(AdReportCounter, OneDayIsLessThan86400SecondsApart) {
    EXPECT_TRUE(game::AdReportCounter::IsWithinOneDay(100, 100 + 86399));
    EXPECT_FALSE(game::AdReportCounter::IsWithinOneDay(100, 100 + 86400));
    EXPECT_TRUE(game::AdReportCounter::IsOneDayOrMore(100, 100 + 86400));
}

}  // namespace
