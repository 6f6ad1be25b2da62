#pragma once
// A fresh runtime per case with the local ad service installed under a test
// script, fixed ad-unit ids and the report stand-ins forgotten.

#include <memory>
#include <string>
#include <vector>

#include "game/framework/SdkConfigAccess.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/shop/ads/AdReportStandIns.h"
#include "game/shop/ads/MainThreadDispatcher.h"
#include "platform/ads/LocalAdService.h"
#include "support/EngineFixture.h"

namespace game::testing {

class AdsTest : public EngineTest {
protected:
    static constexpr const char* kRewarded = "rew0000000000001";
    static constexpr const char* kInterstitial = "int0000000000001";
    static constexpr const char* kBanner = "ban0000000000001";

    void SetUp() override {
        EngineTest::SetUp();
        ForgetAds();
        AppConfigModel m;
        m.RewardId_Android = kRewarded;
        m.InterstitalId_Android = kInterstitial;
        m.Banner_Android = kBanner;
        m.BidBannerId_Android = "slot-1";
        m.MediationSdkKey = "SECRET-SDK-KEY";
        SdkConfigAccess::SetForTests(m);
        service = std::make_shared<platform::LocalAdService>();
        platform::AdServices::Install(service);
    }
    void TearDown() override {
        EngineTest::TearDown();
        ForgetAds();
    }
    static void ForgetAds() {
        AdMediationManager::ResetForTests();
        MainThreadDispatcher::ResetForTests();
        platform::AdServices::Reset();
        standin::ResetAdReportsForTests();
        SdkConfigAccess::SetForTests(std::nullopt);
    }

    // Rewarded and interstitial fill after half a second and end as `shows` says.
    static platform::LocalAdScript Filling(std::vector<std::string> shows = {"end"}) {
        platform::LocalAdScript s;
        for (auto* f : {&s.rewarded, &s.interstitial}) {
            f->loads = {"fill"};
            f->loadSeconds = 0.5;
            f->shows = shows;
            f->duration = 2;
            f->closeAfter = 1;
        }
        return s;
    }
    AdMediationManager& Front() { return AdMediationManager::Instance(); }
    AdMediationManager& Started(platform::LocalAdScript script) {
        service->SetScript(std::move(script));
        AdMediationManager& f = Front();
        f.Init();
        return f;
    }
    static void Run(float seconds) { engine::Engine::Get().RunSeconds(seconds, 0.05f); }
    static int Count(const std::string& prefix) {
        int n = 0;
        for (auto& r : standin::AdReports()) n += r.rfind(prefix, 0) == 0;
        return n;
    }

    struct Call {
        AdResult result;
        std::string name, placement, tag;
    };
    std::vector<Call> calls;
    AdResultHandler Recorder(std::vector<Call>& into) {
        return [&into](AdResult r, const std::string& n, const std::string& p, const std::string& t) {
            into.push_back({r, n, p, t});
        };
    }
    std::shared_ptr<platform::LocalAdService> service;
};

}  // namespace game::testing
