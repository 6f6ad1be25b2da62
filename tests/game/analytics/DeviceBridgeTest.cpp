/*
 * Exercises the device bridge through a scripted device, then the SDK configuration on a fixture
 * derived from the same one. Tests set the script's answers, failures and late completions, and
 * read the outcome from DeviceInfo's static calls, from the journals of the device and the
 * attribution service, and from the captured log. Callbacks for the main thread wait in a queue
 * until a test drains it, so both set-up and tear-down clear that queue. The configuration tests
 * add asset roots and environment variables, which they remove again afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"
#include "game/analytics/AnalyticsTracker.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/SocialTracker.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/SdkConfigAccess.h"
#include "game/support/StoredSettingsFixture.h"
#include "platform/Services.h"
#include "platform/device/ScriptedDeviceInfo.h"

namespace {

using game::DeviceInfo;

class DeviceBridgeTest : public StoredSettingsFixture {
protected:
    void SetUp() override {
        StoredSettingsFixture::SetUp();
        platform::Services::ResetForTests();
        DeviceInfo::ResetForTests();
        auto d = std::make_unique<platform::ScriptedDeviceInfo>();
        device = d.get();
        DeviceInfo::SetImplementation(std::move(d));
        // A callback left in the queue by an earlier test could refer to locals that no longer
        // exist, so it must not run in this one.
        engine::MainThread::Clear();
    }
    void TearDown() override {
        DeviceInfo::ResetForTests();
        platform::Services::ResetForTests();
        engine::MainThread::Clear();
        StoredSettingsFixture::TearDown();
    }
    static size_t LinesWith(const std::string& text) {
        size_t n = 0;
        for (const auto& line : engine::Log::Captured()) n += line.find(text) != std::string::npos;
        return n;
    }
    platform::ScriptedDeviceInfo* device = nullptr;
};

TEST_F(DeviceBridgeTest, TheCountryIsUpperCasedAndEmptyStaysEmpty) {
    device->SetCountry("us");
    EXPECT_EQ(DeviceInfo::GetCountryCode(), "US");
    device->SetCountry("");
    EXPECT_EQ(DeviceInfo::GetCountryCode(), "");
}

TEST_F(DeviceBridgeTest, AdRevenueGoesToTheBridgeThenToAttributionInFifteenDigits) {
    DeviceInfo::ReportAdRevenue(0.0125);
    auto bridge = device->journal().Of("Call", "ReportAdRevenue");
    // A fatal check, because the next line indexes the list and dereferences the entry's value.
    ASSERT_EQ(bridge.size(), 1u);
    EXPECT_EQ(*bridge[0].value, 0.0125);
    auto events = platform::Services::LocalAttribution()->journal().Entries();
    ASSERT_EQ(events.size(), 2u);
    // One report produces two attribution events. The second carries a hundred times the revenue,
    // here 0.0125 and 1.25, with the other members the same.
    EXPECT_EQ(events[0].Text(),
              "LogEvent platform_ad_revenue_1 {af_revenue: 0.0125, af_content_id: mediation, af_content_type: adRe, "
              "af_currency: USD}");
    EXPECT_EQ(events[1].Text(),
              "LogEvent platform_ad_revenue_100 {af_revenue: 1.25, af_content_id: mediation, af_content_type: adRe, "
              "af_currency: USD}");
    // Small values use an exponent with a capital E and two digits. The double sum 0.1 + 0.2 is
    // 0.30000000000000004; rounded to fifteen significant digits it prints as 0.3.
    EXPECT_EQ(DeviceInfo::RevenueText(1e-05), "1E-05");
    EXPECT_EQ(DeviceInfo::RevenueText(0.1 + 0.2), "0.3");
}

TEST_F(DeviceBridgeTest, AFailingBridgeAnswersEmptyAndSaysSoOncePerOperation) {
    // These are the bridge's own operation names, which differ from the DeviceInfo methods that
    // use them, for example "getGaid" behind GetAdvertisingId.
    for (const char* op : {"DeviceId", "getGaid", "CountryCode", "TimeZone", "DeviceModel", "OSTypeVersion", "Init",
                           "ReportAdRevenue", "openStore", "versionCode"})
        device->SetFailing(op);
    // Two rounds tell a line logged once per operation from one logged per call: the first kind
    // must still count 1 afterwards, while the store page line counts 2. Attribution gets two
    // events per revenue report, so four in total.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(DeviceInfo::GetDeviceId(), "");
        EXPECT_EQ(DeviceInfo::GetAdvertisingId(), "");
        EXPECT_EQ(DeviceInfo::GetCountryCode(), "");
        EXPECT_EQ(DeviceInfo::GetTimeZone(), 0);
        EXPECT_EQ(DeviceInfo::GetDeviceModel(), "");
        EXPECT_EQ(DeviceInfo::GetOsVersion(), "");
        EXPECT_NO_THROW(DeviceInfo::InitBridge(false));
        EXPECT_FALSE(DeviceInfo::OpenStorePage());
        EXPECT_NO_THROW(DeviceInfo::ReportAdRevenue(0.5));
    }
    EXPECT_EQ(LinesWith("DeviceInfo.GetDeviceId failed"), 1u);
    EXPECT_EQ(LinesWith("DeviceInfo.ReportAdRevenue failed"), 1u);
    EXPECT_EQ(LinesWith("没有找到谷歌应用商店或者无法打开   device bridge: openStore failed"), 2u);
    // The revenue events still reach attribution when the bridge call fails.
    EXPECT_EQ(platform::Services::LocalAttribution()->journal().Size(), 4u);
    // Its callers catch this one and must not take a 0 for a version.
    EXPECT_THROW(DeviceInfo::GetVersionCode(), platform::ServiceError);
}

TEST_F(DeviceBridgeTest, ALateAdvertisingIdEndReachesOnlyTheLastLookupOnTheMainThread) {
    // In this mode a lookup stays open until the test finishes it, which allows a second one to
    // start while the first is pending.
    device->SetLateAdvertisingId(true);
    std::vector<std::string> heard;
    DeviceInfo::StartAdvertisingIdLookup([&](bool ok) { heard.push_back(std::string("first ") + (ok ? "ok" : "no")); });
    DeviceInfo::StartAdvertisingIdLookup(
        [&](bool ok) { heard.push_back(std::string("second ") + (ok ? "ok" : "no")); });
    EXPECT_EQ(device->OpenLookups(), 2u);
    EXPECT_TRUE(device->FinishAdvertisingIdLookup(true));  // the replaced lookup ends: nobody hears it
    // The two ends carry opposite results, so "second no" cannot have come from the replaced
    // lookup, which ended with true.
    EXPECT_TRUE(device->FinishAdvertisingIdLookup(false));
    EXPECT_TRUE(heard.empty());  // not inside the bridge's own call
    engine::MainThread::Drain();
    EXPECT_EQ(heard, std::vector<std::string>{"second no"});

    // A lookup that cannot even start still has to answer its caller, as a failure and again by
    // way of the main thread.
    device->SetFailing("initGaidThread");
    DeviceInfo::StartAdvertisingIdLookup([&](bool ok) { heard.push_back(std::string("third ") + (ok ? "ok" : "no")); });
    engine::MainThread::Drain();
    EXPECT_EQ(heard.back(), "third no");
}

class SdkConfigTest : public DeviceBridgeTest {
protected:
    void SetUp() override {
        DeviceBridgeTest::SetUp();
        game::SdkConfigAccess::ResetForTests();
        engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
        engine::Resources::ResetForTests();
        // Environment variables belong to the whole process. They are removed here as well as in
        // TearDown, so that values from the calling shell do not reach a test.
        for (const char* var : kVars) unsetenv(var);
    }
    void TearDown() override {
        for (const char* var : kVars) unsetenv(var);
        game::SdkConfigAccess::ResetForTests();
        game::EventLogSender::ResetForTests();
        game::AnalyticsTracker::ResetForTests();
        DeviceBridgeTest::TearDown();
    }
    // A secret variable that a test sets or expects to be absent belongs in this list, or its
    // value outlives the test.
    static constexpr const char* kVars[] = {"BUBBLE_SDK_AttributionDevKey", "BUBBLE_SDK_MediationSdkKey",
                                            "BUBBLE_SDK_SocialSecret_Android", "BUBBLE_SDK_SocialSecret_IOS"};
};

TEST_F(SdkConfigTest, IdsComeFromTheAssetAndSecretsFromSettingsThatNoLineShows) {
    // Three of the four variables are set; the IOS one is left out on purpose, to bring about the
    // line about a missing secret.
    setenv("BUBBLE_SDK_AttributionDevKey", "attr-secret-9f2", 1);
    setenv("BUBBLE_SDK_MediationSdkKey", "mediation-secret-77a", 1);
    setenv("BUBBLE_SDK_SocialSecret_Android", "social-secret-c41", 1);
    EXPECT_EQ(game::SdkConfigAccess::GetSocialAppId(), "000000000000001");
    EXPECT_EQ(game::SdkConfigAccess::GetBannerAdUnitId(), "3e9b61f0c7a2d485");
    EXPECT_EQ(game::SdkConfigAccess::GetAttributionDevKey(), "attr-secret-9f2");
    EXPECT_EQ(game::SdkConfigAccess::GetMediationSdkKey(), "mediation-secret-77a");

    // The start of the services, as the start-up will run it.
    game::EventLogSender::Instance().Init("group_1");
    game::SocialSdkHelper::Init();
    game::AnalyticsTracker::Instance().Init();
    // Runs what the three starts may have queued for the main thread, so that its log lines are
    // captured before the secrets are searched for.
    engine::MainThread::Drain();
    game::EventLogSender::Instance().LogEvent("game_open", "1", {});

    for (const char* secret : {"attr-secret-9f2", "mediation-secret-77a", "social-secret-c41"})
        EXPECT_EQ(LinesWith(secret), 0u) << secret;
    // The one missing secret is named once, without a value.
    game::SdkConfigAccess::GetMediationSdkKey();
    // The name of a missing secret may be logged, once despite repeated reads; a variable that is
    // set is not mentioned even by name.
    EXPECT_EQ(LinesWith("BUBBLE_SDK_SocialSecret_IOS"), 1u);
    EXPECT_EQ(LinesWith("BUBBLE_SDK_AttributionDevKey"), 0u);
}

TEST_F(SdkConfigTest, WithoutTheAssetOneLineAndEmptyIds) {
    engine::Resources::SetRoots({"/nonexistent-assets"});
    engine::Resources::ResetForTests();
    // Two reads of different ids meet the same absent asset, yet one line is logged in total, and
    // both ids come back empty instead of failing.
    EXPECT_EQ(game::SdkConfigAccess::GetRewardedAdUnitId(), "");
    EXPECT_EQ(game::SdkConfigAccess::GetAppId(), "");
    EXPECT_EQ(LinesWith("Configs/SDKConfig is missing"), 1u);
}

}  // namespace
