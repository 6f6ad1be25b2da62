/*
 * Gives each ad test a clean set of ad, analytics and crash-report singletons with a scriptable
 * local ad service in place of a real one. SetUp forgets old state, sets the ad-unit ids, installs
 * the service and starts the event sender; a test then calls Started with a script, moves time on
 * with Run, and reads the outcome from the service, the recorded handler calls, the error log or
 * the attribution journal. The script has to be in place before the manager's Init, which Started
 * takes care of. TearDown forgets the same state again, so nothing reaches the next test.
 */
#pragma once
// A fresh runtime per case with the local ad service installed under a test
// script, fixed ad-unit ids, the event sender's trackers
// on the local services and the report stand-ins forgotten.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/storage/Settings.h"
#include "game/analytics/AdMilestoneReporter.h"
#include "game/analytics/AdValueReporter.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/AnalyticsTracker.h"
#include "game/analytics/EventLogSender.h"
#include "game/framework/MainThreadDispatcher.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/SdkConfigAccess.h"
#include "game/framework/UserPrefsData.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/support/TrackedRecords.h"
#include "platform/CrashReporter.h"
#include "platform/Services.h"
#include "platform/ads/LocalAdService.h"
#include "support/EngineFixture.h"

namespace game::testing {

class AdsTest : public EngineTest {
protected:
    // The three ids differ, so a check such as bannerUnit() against kBanner also shows that the
    // formats were not mixed up.
    static constexpr const char* kRewarded = "rew0000000000001";
    static constexpr const char* kInterstitial = "int0000000000001";
    static constexpr const char* kBanner = "ban0000000000001";

    void SetUp() override {
        EngineTest::SetUp();
        // Runs here as well as in TearDown, so a case does not depend on what ran before it in the
        // same process.
        ForgetAds();
        AppConfigModel m;
        m.RewardId_Android = kRewarded;
        m.InterstitalId_Android = kInterstitial;
        m.Banner_Android = kBanner;
        m.BidBannerId_Android = "slot-1";
        m.MediationSdkKey = "SECRET-SDK-KEY";
        SdkConfigAccess::SetForTests(m);
        // A new service for each SetUp. The fixture shares ownership, so tests can question it
        // directly, and a case that calls SetUp again must read `service` afresh.
        service = std::make_shared<platform::LocalAdService>();
        platform::AdServices::Install(service);
        // The named events reach the local attribution service, where the cases read them.
        EventLogSender::Instance().Init("group_1");
    }
    void TearDown() override {
        EngineTest::TearDown();
        ForgetAds();
    }
    static void ForgetAds() {
        AdMediationManager::ResetForTests();
        MainThreadDispatcher::ResetForTests();
        platform::AdServices::Reset();
        platform::CrashReporter::ResetForTests();
        SdkConfigAccess::SetForTests(std::nullopt);
        EventLogSender::ResetForTests();
        AnalyticsTracker::ResetForTests();
        AdValueReporter::ResetForTests();
        // The integer and float values are zeroed separately because the store's Set is typed.
        for (const char* key :
             {AdValueReporter::kWatchCountKey, AdValueReporter::kPurchaseKey, AdValueReporter::kReportNumberKey})
            PrefsStore::Instance().Set<int>(key, 0);
        PrefsStore::Instance().Set<float>(AdValueReporter::kValueKey, 0.0f);
        AdMilestoneReporter::ResetForTests();
        AnalyticsHub::ResetForTests();
        ForgetEventTracker();
        for (const char* key : {game::VarnosilHoseTrack::ad_event_local_key,
                                game::VarnosilHoseTrack::kConfirmChannelKey, game::VarnosilTrackInitTime::kInitTimeKey})
            engine::Settings::DeleteKey(key);
        platform::Services::ResetForTests();
    }

    // Rewarded and interstitial fill after half a second and end as `shows` says.
    static platform::LocalAdScript Filling(std::vector<std::string> shows = {"end"}) {
        platform::LocalAdScript s;
        for (auto* f : {&s.rewarded, &s.interstitial}) {
            f->loads = {"fill"};
            // With a fill after half a second, the Run(1) that tests make after Started is enough
            // for an ad to be ready.
            f->loadSeconds = 0.5;
            f->shows = shows;
            f->duration = 2;
            f->closeAfter = 1;
        }
        return s;
    }
    AdMediationManager& Front() { return AdMediationManager::Instance(); }
    AdMediationManager& Started(platform::LocalAdScript script) {
        // The script goes in before Init, so the first loads already follow it.
        service->SetScript(std::move(script));
        AdMediationManager& f = Front();
        f.Init();
        return f;
    }
    static void Run(float seconds) { engine::Engine::Get().RunSeconds(seconds, 0.05f); }
    // Counts the logged errors that start with `prefix`; rfind from position 0 is a starts-with
    // test, and its bool adds 0 or 1. The label is put before each entry first, so an error "x" is
    // matched as "CrashReporter.LogError:x" and the prefix must begin with that label.
    static int Count(const std::string& prefix) {
        int n = 0;
        for (auto& r : platform::CrashReporter::ErrorLog()) n += ("CrashReporter.LogError:" + r).rfind(prefix, 0) == 0;
        return n;
    }
    // Events named `name` the local attribution service got, as "name value".
    static std::vector<std::string> Attribution(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& e : platform::Services::LocalAttribution()->journal().Of("LogEvent", name))
            out.push_back(e.Text());
        return out;
    }

    struct Call {
        AdResult result;
        std::string name, placement, tag;
    };
    // Starts empty for each test, but a second SetUp within a case does not clear it.
    std::vector<Call> calls;
    // The handler writes into the vector by reference, so the vector must outlive any show still
    // waiting for its result. The `calls` member does, as it lives until after TearDown.
    AdResultHandler Recorder(std::vector<Call>& into) {
        return [&into](AdResult r, const std::string& n, const std::string& p, const std::string& t) {
            into.push_back({r, n, p, t});
        };
    }
    std::shared_ptr<platform::LocalAdService> service;
};

}  // namespace game::testing
