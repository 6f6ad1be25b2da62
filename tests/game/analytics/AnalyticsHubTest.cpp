/*
 * Drives the analytics hub against recorded outlets: a scripted device supplies identity values, a
 * recorder collects the statistics events, and the tracker's queued records are read back as text.
 * The fixture clears the process-wide singletons before and after a test, because the hub,
 * tracker, reporter and device info keep static state that would otherwise carry over. Tests call
 * the hub's static entry points and compare what arrived as statistics events, tracker records and
 * entries in the business reporter's waiting list. Captured log lines are counted as well, to show
 * that a step ran once or that a text was not printed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/AttributionDataHandler.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/TallomereEventTrack.h"
#include "game/framework/BuildSettings.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/SdkConfigAccess.h"
#include "game/framework/UserPrefsData.h"
#include "game/support/RecordingTracker.h"
#include "game/support/StoredSettingsFixture.h"
#include "game/support/TrackedRecords.h"
#include "platform/Services.h"
#include "platform/device/ScriptedDeviceInfo.h"

namespace {

using game::AnalyticsHub;

class AnalyticsHubTest : public StoredSettingsFixture {
protected:
    // Forget has to run before the installs below, since it resets DeviceInfo and the services;
    // run later, it would undo the scripted device.
    void SetUp() override {
        StoredSettingsFixture::SetUp();
        Forget();
        engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
        engine::Resources::ResetForTests();
        auto d = std::make_unique<platform::ScriptedDeviceInfo>();
        // The raw pointer is taken before the move. DeviceInfo owns the object from the next line
        // on, so `device` may be used until DeviceInfo is reset.
        device = d.get();
        game::DeviceInfo::SetImplementation(std::move(d));
        events = RecordingTracker::Attach();
    }
    void TearDown() override {
        Forget();
        // An empty optional removes the override, so a build kind chosen in one test does not
        // reach the next.
        game::BuildSettings::SetDebugBuildForTests(std::nullopt);
        StoredSettingsFixture::TearDown();
    }
    static void Forget() {
        AnalyticsHub::ResetForTests();
        game::AttributionDataHandler::ResetForTests();
        ForgetEventTracker();
        game::EventLogSender::ResetForTests();
        game::TallomereEventTrack::ResetForTests();
        game::DeviceInfo::ResetForTests();
        platform::Services::ResetForTests();
        engine::Engine::Reset();
    }
    // A new business reporter with nothing stored.
    static void FreshBusinessList() {
        game::TallomereEventTrack::ResetForTests();
        engine::Engine::Reset();  // its scene object goes too
        // Deleted last, after the old reporter is gone, so that the next Instance() finds no
        // stored list and WaitCount starts from 0.
        engine::Settings::DeleteKey(game::TallomereEventTrack::SaveKey);
    }
    static std::vector<std::string> Tracker() { return TrackedRecords(); }
    static size_t LinesWith(const std::string& text) {
        size_t n = 0;
        // The comparison adds 0 or 1, so a line counts once even if the text occurs in it several
        // times.
        for (const auto& line : engine::Log::Captured()) n += line.find(text) != std::string::npos;
        return n;
    }
    platform::ScriptedDeviceInfo* device = nullptr;
    std::shared_ptr<std::vector<std::string>> events;
};

TEST_F(AnalyticsHubTest, TheIdentityFallsBackToTheDeviceCountryAndFollowsTheBuild) {
    // No country is stored yet, so the device's "br" is used and comes out as "BR".
    device->SetCountry("br");
    game::UserPrefsData::Instance().SetUserId("u-7");
    game::BuildSettings::SetDebugBuildForTests(false);
    auto m = AnalyticsHub::BuildIdentity();
    EXPECT_EQ(m.country_code, "BR");
    EXPECT_EQ(m.user_id, "u-7");
    EXPECT_FALSE(m.in_debug_mode);
    EXPECT_EQ(m.idfa, m.gaid);
    EXPECT_EQ(m.idfv, m.android_id);

    // The device still says "br" here; a stored country takes precedence over it.
    game::PrefsStore::Instance().Set(game::UserPrefsData::USER_COUNTRY, std::string("DE"));
    game::BuildSettings::SetDebugBuildForTests(true);
    m = AnalyticsHub::BuildIdentity();
    EXPECT_EQ(m.country_code, "DE");
    EXPECT_TRUE(m.in_debug_mode);
}

TEST_F(AnalyticsHubTest, AnImpressionBeforeStartUpStartsTheTrackerOnceAndTheAttributionTextStaysOutOfTheLog) {
    const std::string conversion = R"({"af_status":"Non-organic","campaign":"private-campaign-q"})";
    game::UserPrefsData::Instance().SetAttributionData(conversion);
    const auto info = game::AdImpressionInfo::Builder().SetAdId("NetA").SetPlacement("p1").SetEcpm(0.25).Build();
    // Tracking has not been started, so this report has to start it first. That is why the launch
    // records stand before video_imp in the list, and the conversion text stored above adds
    // channel_confirm between them.
    AnalyticsHub::ReportVideoImpression(info, "default");
    AnalyticsHub::InitEventTracking();  // the start-up's own call comes later: nothing again
    AnalyticsHub::ReportInterstitialImpression(info, "default");
    EXPECT_EQ(Tracker(), (std::vector<std::string>{
                             "first_launch",
                             "launch",
                             "channel_confirm",
                             "video_imp|NetA|0.25",
                             "interstitial_imp|NetA|0.25",
                         }));
    const auto records = game::VarnosilHoseTrack::Instance().QueuedRecords();
    // Index 3 is the video impression, behind first_launch, launch and channel_confirm. Its
    // media_source is the af_status of the conversion text, while the attribution member holds the
    // whole text unchanged.
    EXPECT_EQ(records[3].media_source, "Non-organic");
    EXPECT_EQ(records[3].attribution, conversion);
    EXPECT_EQ(records[3].ad_platform, game::SdkConfigAccess::GetMediationPlatformName());
    EXPECT_EQ(LinesWith("y1y2 InitVarnosilTrack !!! "), 1u);
    EXPECT_EQ(LinesWith("private-campaign-q"), 0u);
}

TEST_F(AnalyticsHubTest, WithoutItsAssetTheTrackerStaysUnconfiguredAndNoChannelWithoutData) {
    // The reset after the change of roots makes the next load look in the new place instead of
    // using something loaded earlier.
    engine::Resources::SetRoots({"/nonexistent-assets"});
    engine::Resources::ResetForTests();
    AnalyticsHub::InitEventTracking();
    EXPECT_EQ(LinesWith("NetworkConfig 设置不存在"), 1u);
    EXPECT_TRUE(Tracker().empty());
    EXPECT_FALSE(AnalyticsHub::EventTrackingStarted());

    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    engine::Resources::ResetForTests();
    // A start that found no asset leaves EventTrackingStarted false, so the same call can be made
    // again and completes once the asset is there.
    AnalyticsHub::InitEventTracking();
    EXPECT_EQ(Tracker(), (std::vector<std::string>{"first_launch", "launch"}));  // no conversion data: no channel
}

TEST_F(AnalyticsHubTest, AdReportsReachTheStatisticsAndTheBusinessRecordOnlyWhenAsked) {
    // The flag must not alter the statistics events; it decides whether a business record is
    // added, 0 for false and 1 for true. Both lists are emptied in each round so the counts do not
    // add up.
    for (bool business : {false, true}) {
        SCOPED_TRACE(business);
        events->clear();
        FreshBusinessList();
        AnalyticsHub::ReportRewardAd("revive", business);
        EXPECT_EQ(*events, (std::vector<std::string>{"RewardVideo=revive", "showVideoAd=revive", "reward_ad=revive"}));
        EXPECT_EQ(game::TallomereEventTrack::Instance().WaitCount(), business ? 1u : 0u);
    }
    events->clear();
    FreshBusinessList();
    AnalyticsHub::ReportInterstitialShown("default", true);
    EXPECT_EQ(*events, (std::vector<std::string>{"InterVideo=1", "interstitialAds=1"}));
    EXPECT_EQ(game::TallomereEventTrack::Instance().WaitCount(), 1u);
    EXPECT_EQ(LinesWith("y1y2 : ShowInterstitialEvent "), 1u);

    events->clear();
    AnalyticsHub::LogEvent("Day7Level", "12");
    EXPECT_EQ(*events, std::vector<std::string>{"Day7Level=12"});
    // LogEvent takes no flag and still adds a business record: one was left by the interstitial
    // above, this makes two.
    EXPECT_EQ(game::TallomereEventTrack::Instance().WaitCount(), 2u);

    AnalyticsHub::ReportPurchase(0.99, "Coins", "USD", "p1", "order-1", "True");
    // The record puts the currency before the product name, the reverse of the argument order in
    // the call.
    EXPECT_EQ(Tracker().back(), "iap|0.99|USD|Coins|p1|order-1|True");
}

}  // namespace
