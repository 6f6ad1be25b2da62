/*
 * Drives the start-up manager from its first OnInit to the start of event tracking and compares
 * the journal of calls to outside services with what the player's consent allows. The consent
 * answer, given on the prompt, through the environment, by a native message or from stored
 * settings, decides which services start. After a yes, tracking still waits for conversion data
 * and for either the advertising id or the mediation start. Most of this state is process-wide, so
 * the fixture clears it around each test and can imitate a new process that keeps its settings.
 * Answers take effect over engine frames, so tests run some before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/storage/Settings.h"
#include "engine/ui/EventData.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/AttributionDataHandler.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/analytics/TallomereEventTrack.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/MainThreadDispatcher.h"
#include "game/framework/SdkConfigAccess.h"
#include "game/framework/UserPrefsData.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/startup/GameServerFixture.h"
#include "game/startup/ThridManager.h"
#include "game/support/TrackedRecords.h"
#include "platform/Services.h"
#include "platform/ads/AdService.h"
#include "platform/device/EditorDeviceInfo.h"
#include "platform/device/ScriptedDeviceInfo.h"
#include "platform/start/LocalConsentPrompt.h"
#include "platform/start/NativeMessages.h"
#include "platform/start/OutsideServices.h"

namespace {

using game::ThridManager;

// The start-up on the outside services' journal, against the fake game server.
class ThridManagerTest : public GameServerTest {
protected:
    void SetUp() override {
        GameServerTest::SetUp();
        // Clears what an earlier test may have left before the new config and device go in; the
        // other way round it would wipe them.
        Forget();
        engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
        engine::Resources::ResetForTests();
        game::AppConfigModel m;
        // Both keys contain a word that is easy to search for, so a test can prove that no log
        // line shows them.
        m.MediationSdkKey = "SECRET-SDK-KEY";
        m.AttributionDevKey = "SECRET-DEV-KEY";
        m.AppId = "app-7";
        game::SdkConfigAccess::SetForTests(m);
        auto d = std::make_unique<platform::ScriptedDeviceInfo>();
        // The pointer has to be taken before the move below, which hands the device to DeviceInfo.
        device = d.get();
        // The advertising id lookup now stays open until a test finishes it, which lets tests
        // choose when the id arrives.
        device->SetLateAdvertisingId(true);
        game::DeviceInfo::SetImplementation(std::move(d));
        Http().OnInit();
        Settle();
    }
    void TearDown() override {
        // The environment belongs to the process, so an answer set by one test would otherwise
        // reach the next.
        unsetenv(platform::OutsideServices::kConsentEnv);
        Forget();
        game::SdkConfigAccess::SetForTests(std::nullopt);
        GameServerTest::TearDown();
    }
    // Shared by SetUp, TearDown and Restart. It leaves the stored settings alone, which is what
    // lets Restart stand for a second launch.
    static void Forget() {
        ThridManager::ResetForTests();
        ForgetEventTracker();
        game::AttributionDataHandler::ResetForTests();
        game::EventLogSender::ResetForTests();
        game::TallomereEventTrack::ResetForTests();
        game::AdMediationManager::ResetForTests();
        game::MainThreadDispatcher::ResetForTests();
        platform::AdServices::Reset();
        platform::NativeMessages::ResetForTests();
        platform::OutsideServices::ResetForTests();
        platform::Services::ResetForTests();
        game::ProgressionAnalytics::ResetForTests();
    }
    // A new process on the same stored settings.
    void Restart() {
        // This empties the journal as well, so Calls afterwards lists only what the new start did.
        Forget();
        engine::Engine::Reset();
        auto d = std::make_unique<platform::ScriptedDeviceInfo>();
        // device must point to the new object; the earlier one went with the implementation it
        // belonged to.
        device = d.get();
        device->SetLateAdvertisingId(true);
        game::DeviceInfo::SetImplementation(std::move(d));
    }
    // Runs OnInit but no frames, so a test can still act before anything queued is handled.
    static ThridManager& Init() {
        ThridManager& m = ThridManager::Instance();
        m.OnInit();
        return m;
    }
    static void Frames(int n = 3) { engine::Engine::Get().RunFrames(n, 0.02f); }
    static platform::OutsideServices& Outside() { return platform::OutsideServices::Get(); }
    static std::vector<std::string> Calls() { return Outside().Calls(); }
    // Compares the whole entry, arguments included: a call with consent true does not match one
    // with false.
    static bool Called(const std::string& call) {
        const auto c = Calls();
        return std::find(c.begin(), c.end(), call) != c.end();
    }
    static size_t Tracked(const std::string& name) {
        const auto r = TrackedRecords();
        return static_cast<size_t>(std::count(r.begin(), r.end(), name));
    }

    // Not owned: DeviceInfo holds the object, and the pointer is renewed on each Restart.
    platform::ScriptedDeviceInfo* device = nullptr;
};

TEST_F(ThridManagerTest, NothingOutsideStartsBeforeTheAnswerAndYesStartsAllInOrder) {
    ThridManager& m = Init();
    Frames();
    // The exact list matters: until the player answers, the screen setting and the question are
    // the only calls made.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"device.SetScreenSleep never", "consent.Ask"}));
    EXPECT_FALSE(m.AdsStarted());
    EXPECT_GT(game::UserPrefsData::Instance().GetFirstInstallTime(), 0);  // local: stored at once
    // Native messages find their receiver by this object name, so it must not change.
    EXPECT_EQ(engine::GameObject::Find("ThridManager"), m.gameObject());
    EXPECT_FALSE(game::ProgressionAnalytics::CollectionAllowed());
    EXPECT_FALSE(game::AnalyticsHub::EventTrackingAllowed());

    // The player taps "Yes" on the prompt.
    auto* yes = engine::GameObject::Find("ConsentPrompt/Card/Yes");
    ASSERT_TRUE(yes);
    engine::PointerEventData tap;
    // Calls the button's handler directly, without going through screen input.
    yes->GetComponent<platform::ConsentChoice>()->OnPointerClick(tap);
    Frames();
    EXPECT_FALSE(engine::GameObject::Find("ConsentPrompt"));
    // Stored in lower case. The spelling counts, as "True" is not taken for consent.
    EXPECT_EQ(engine::Settings::GetString(ThridManager::kConsentKey), "true");
    // The order is part of the check: the answer comes before every service, and mediation learns
    // of the consent before the bidder is set up and before its own Initialize. Keys and the user
    // id appear only as given or not.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "device.SetScreenSleep never",
                           "consent.Ask",
                           "consent.Answer yes",
                           "attribution.Init app app-7, key given",
                           "attribution.Start",
                           "crash.Init app ",
                           "crash.EnableExceptionHandler",
                           "mediation.SetHasUserConsent true",
                           "analytics.CheckDependencies",
                           "bidder.Init no key",
                           "bidder.SetLogging true",
                           "bidder.SetUseGeolocation true",
                           "bidder.SetMraidPolicy custom",
                           "bidder.SetMediator mediation",
                           "bidder.SetMraidVersions 1.0,2.0,3.0",
                           "mediation.SetSdkKey key given",
                           "mediation.SetUserId given",
                           "mediation.Initialize",
                       }));
    for (const auto& line : engine::Log::Captured()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
    const auto names = platform::Services::LocalAttribution()->journal().Names("LogEvent");
    EXPECT_NE(std::find(names.begin(), names.end(), "game_open"), names.end());
    EXPECT_TRUE(m.AdsStarted());
    // The lookup is still open, so the id cannot be what started tracking below.
    EXPECT_EQ(device->OpenLookups(), 1u);
    // Conversion data came, then the mediation start: tracking started once.
    EXPECT_TRUE(m.EventTrackingStarted());
    EXPECT_EQ(Tracked("first_launch"), 1u);
    EXPECT_TRUE(game::ProgressionAnalytics::CollectionAllowed());

    // A second OnInit does nothing.
    const size_t before = Calls().size();
    // Compared by journal size, since a repeated start would add entries.
    m.OnInit();
    Frames();
    EXPECT_EQ(Calls().size(), before);
}

TEST_F(ThridManagerTest, NoKeepsTrackingOffAndRunsAdsNonPersonalised) {
    // Answers the prompt without a tap.
    setenv(platform::OutsideServices::kConsentEnv, "no", 1);
    ThridManager& m = Init();
    Frames();
    EXPECT_EQ(engine::Settings::GetString(ThridManager::kConsentKey), "false");
    EXPECT_FALSE(Called("attribution.Start"));
    EXPECT_FALSE(Called("crash.EnableExceptionHandler"));
    EXPECT_FALSE(Called("analytics.CheckDependencies"));
    // Ads do start after a no, but mediation, geolocation and the user id all carry the refusal.
    EXPECT_TRUE(Called("mediation.SetHasUserConsent false"));
    EXPECT_TRUE(Called("bidder.SetUseGeolocation false"));
    EXPECT_TRUE(Called("mediation.SetUserId empty"));
    EXPECT_TRUE(m.AdsStarted());
    // The lookup is not even begun, so there is no id to hand out later.
    EXPECT_EQ(device->OpenLookups(), 0u);
    EXPECT_EQ(game::DeviceInfo::GetAdvertisingId(), "");
    EXPECT_FALSE(m.EventTrackingStarted());
    // A paid impression does not start the tracker either.
    game::AnalyticsHub::ReportVideoImpression(
        game::AdImpressionInfo::Builder().SetAdId("NetA").SetPlacement("p").SetEcpm(0.1).Build(), "default");
    // The impression above went to the hub directly; the refusal has to hold on that path too.
    EXPECT_TRUE(TrackedRecords().empty());
    EXPECT_FALSE(game::ProgressionAnalytics::CollectionAllowed());
    EXPECT_TRUE(platform::Services::LocalAttribution()->journal().Names("LogEvent").empty());

    // The stored answer holds at the next start without asking again.
    unsetenv(platform::OutsideServices::kConsentEnv);
    Restart();
    Init();
    Frames();
    EXPECT_FALSE(Called("consent.Ask"));
    EXPECT_TRUE(Called("mediation.SetHasUserConsent false"));
}

TEST_F(ThridManagerTest, TheGateOpensOnceAfterConversionAndTheFirstOfIdAndMediationInAnyOrder) {
    // Steps: c = conversion data, f = conversion failure, i = advertising id, m = mediation start.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cim", "-++"}, {"icm", "-++"}, {"mic", "--+"}, {"imc", "--+"}, {"fmi", "-++"}, {"mfi", "-++"},
    };
    // Each sign is the expected state after the step at the same position. In "cim", conversion
    // alone gives minus, the id opens the gate, and mediation leaves it open. In "mic", mediation
    // and id together are not enough; conversion as third step opens it.
    for (const auto& [order, started] : cases) {
        SCOPED_TRACE(order);
        Restart();
        // With a stored yes no prompt appears, so only the three steps decide.
        engine::Settings::SetString(ThridManager::kConsentKey, "true");
        // Settings outlive Restart, so values stored by the previous case have to be deleted.
        for (const char* key : {game::VarnosilTrackInitTime::kInitTimeKey, game::VarnosilHoseTrack::ad_event_local_key})
            engine::Settings::DeleteKey(key);
        // The holds come after Restart, which resets the outside services, and before Init, which
        // starts them.
        Outside().HoldConversion(true);
        Outside().HoldMediation(true);
        // A failed conversion opens the gate just as data does: "fmi" and "cim" expect the same
        // signs.
        if (order.find('f') != std::string::npos) Outside().ScriptConversionFailure("network down");
        ThridManager& m = Init();
        Frames();
        // True although mediation is still held, so this means the start was requested, not that
        // it has finished.
        ASSERT_TRUE(m.AdsStarted());
        for (size_t i = 0; i < order.size(); ++i) {
            switch (order[i]) {
                case 'c':
                // Both letters deliver the same way; the script set above decides whether data or
                // a failure arrives.
                case 'f': ASSERT_TRUE(Outside().DeliverConversion()); break;
                case 'i': ASSERT_TRUE(device->FinishAdvertisingIdLookup(true)); break;
                case 'm': ASSERT_TRUE(Outside().FinishMediationInit()); break;
            }
            Frames();
            EXPECT_EQ(m.EventTrackingStarted(), started[i] == '+') << "after step " << i;
        }
        // A step that arrives after the gate has opened must not start tracking again.
        EXPECT_EQ(Tracked("launch"), 1u) << "started once";
    }
}

TEST_F(ThridManagerTest, TheStoredAdvertisingIdAndInstallTimeAreKept) {
    engine::Settings::SetString(ThridManager::kConsentKey, "true");
    Init();
    Frames();
    ASSERT_TRUE(device->FinishAdvertisingIdLookup(true));
    Frames();
    // Nothing was stored before, so the id from the device is taken over.
    EXPECT_EQ(game::UserPrefsData::Instance().GetAdvertiseId(), platform::EditorDeviceInfo::kAdvertisingId);
    const int64_t installed = game::UserPrefsData::Instance().GetFirstInstallTime();

    // Deliberately different from the device's id, so an overwrite at the second start would show.
    game::UserPrefsData::Instance().SetAdvertiseId("stored-id");
    Restart();
    Init();
    Frames();
    ASSERT_TRUE(device->FinishAdvertisingIdLookup(true));
    Frames();
    EXPECT_EQ(game::UserPrefsData::Instance().GetAdvertiseId(), "stored-id");
    EXPECT_EQ(game::UserPrefsData::Instance().GetFirstInstallTime(), installed);
}

TEST_F(ThridManagerTest, MessagesArriveByNameFromAnyThread) {
    ThridManager& m = Init();
    Frames();
    // "True" is not consent; ads still start, non-personalised.
    std::thread([] { platform::NativeMessages::Send("ThridManager", "InitAds", "True"); }).join();
    Frames();
    EXPECT_TRUE(m.AdsStarted());
    EXPECT_TRUE(Called("mediation.SetHasUserConsent false"));
    EXPECT_FALSE(Called("attribution.Start"));

    // handleGaid: a boolean in any case ends the lookup; anything else is ignored.
    std::vector<bool> results;
    // Every answer is recorded, so both a wrong value and a second call would show.
    game::DeviceInfo::StartAdvertisingIdLookup([&](bool ok) { results.push_back(ok); });
    std::thread([] {
        platform::NativeMessages::Send("ThridManager", "handleGaid", "maybe");
        platform::NativeMessages::Send("ThridManager", "handleGaid", "FALSE");
    }).join();
    Frames();
    // Exactly one entry: "maybe" was sent first and left the lookup open, then "FALSE" ended it.
    // Unlike consent, this message ignores case.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(m.getGameData(), game::UserPrefsData::Instance().GetLastPlayInfo());
}

}  // namespace
