/*
 * Starts ad shows for the game and reduces each format manager's stream of results to one ending
 * for the caller, making the impression reports on the way. Show wraps the caller's handler in a
 * ShowRequest held by the sender it gives to the manager; results come back through that sender to
 * ShowVideoResult or ShowInterstitialResult, which decide what to report and when to call End.
 * Init must come first: until then shows are refused and the availability checks return false. The
 * banner takes a separate path, straight to BannerAdManager.
 */
#include "game/shop/ads/AdMediationManager.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/analytics/AdValueReporter.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/EventLogSender.h"
#include "game/framework/MainThreadDispatcher.h"
#include "game/shop/ads/AdEventNames.h"
#include "platform/CrashReporter.h"

namespace game {

// The switch has no default case, so a compiler that warns about unhandled enum values can point
// out a newly added code; "?" is for a number outside the enum.
const char* AdResultName(AdResult result) {
    switch (result) {
        case AdResult::AD_SUCCESS: return "AD_SUCCESS";
        case AdResult::AD_CLICK: return "AD_CLICK";
        case AdResult::AD_Video_Display: return "AD_Video_Display";
        case AdResult::AD_Video_Display_Failed: return "AD_Video_Display_Failed";
        case AdResult::AD_Video_Dismiss: return "AD_Video_Dismiss";
        case AdResult::AD_Interstitial_SUCCESS: return "AD_Interstitial_SUCCESS";
        case AdResult::AD_Interstitial_Display_Failed: return "AD_Interstitial_Display_Failed";
        case AdResult::AD_Interstitial_Dismiss: return "AD_Interstitial_Dismiss";
    }
    return "?";
}

void AdMediationManager::Start() {
    if (!gameObject()->GetComponent<MainThreadDispatcher>()) gameObject()->AddComponent<MainThreadDispatcher>();
}

void AdMediationManager::Init() {
    if (isInited) return;
    mReward = gameObject()->AddComponent<RewardAdsManager>();
    mInterstitial = gameObject()->AddComponent<InterstitialAdsManager>();
    adBannerManager = std::make_unique<BannerAdManager>();
    mReward->Init();
    mInterstitial->Init();
    engine::Ref<AdMediationManager> self(this);
    // onBannerLoad is looked up when a banner loads, not here, so it can be set or replaced after
    // Init.
    adBannerManager->Init([self] {
        if (auto* front = self.get(); front && front->onBannerLoad) front->onBannerLoad();
    });
    isInited = true;
}

bool AdMediationManager::IsCanShow() const {
    const RewardAdsManager* m = mReward.get();
    return isInited && m && m->IsCanShow();
}

bool AdMediationManager::CanShowInterstital() const {
    const InterstitialAdsManager* m = mInterstitial.get();
    return isInited && m && m->IsCanShow();
}

bool AdMediationManager::ShowVideo(AdResultHandler handler, const std::string& placement) {
    return Show(mReward.get(), "ShowVideo", std::move(handler), placement, &AdMediationManager::ShowVideoResult);
}

bool AdMediationManager::ShowInterstitial(AdResultHandler handler, const std::string& placement) {
    return Show(mInterstitial.get(), "ShowInterstitial", std::move(handler), placement,
                &AdMediationManager::ShowInterstitialResult);
}

bool AdMediationManager::Show(AdFormatManager* manager, const char* what, AdResultHandler handler,
                              const std::string& placement, ResultStep step) {
    if (!isInited || !manager) {
        engine::Log::Warning(std::string("AdMediationManager.") + what + " before Init: nothing shown");
        return false;
    }
    // The request is shared with the sender, so it lives as long as that sender is kept, and each
    // show has its own ended flag. If ShowAd refuses, sender and request are dropped and the
    // handler is not called; the caller learns of it from the false return alone.
    auto request = std::make_shared<ShowRequest>();
    request->handler = std::move(handler);
    engine::Ref<AdMediationManager> self(this);
    return manager->ShowAd(
        [self, request, step](AdResult r, const std::string& name, const std::string& place, const std::string& tag,
                              double revenue) {
            if (auto* front = self.get()) (front->*step)(*request, r, name, place, tag, revenue);
        },
        placement);
}

// Several results can try to end one show: a rewarded video whose reward is earned gives
// AD_SUCCESS and, on closing, AD_Video_Dismiss. The first sets ended and calls the handler; the
// second returns at once, so the caller does not hear of the closing.
void AdMediationManager::End(ShowRequest& request, AdResult result, const std::string& networkName,
                             const std::string& networkPlacement) {
    if (request.ended) return;
    request.ended = true;
    // Taken out of the request before the call, so whatever the handler captured is released when
    // End returns, not when the sender goes.
    AdResultHandler handler = std::move(request.handler);
    request.handler = nullptr;
    if (!handler) return;
    engine::Log::Info(engine::Format("AdMediationManager: handler gets {0}", AdResultName(result)));
    // An exception from the caller's code has to stop here: it would otherwise pass through the
    // format manager's event handler and skip its next step, such as the LoadAd after a rewarded
    // video is hidden.
    try {
        handler(result, networkName, networkPlacement, "places");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ShowVideoResult ex:") + e.what());
        platform::CrashReporter::LogError(std::string("ShowVideoResult ex:") + e.what());
    } catch (...) {
        engine::Log::Error("ShowVideoResult ex:unknown");
        platform::CrashReporter::LogError("ShowVideoResult ex:unknown");
    }
}

void AdMediationManager::ShowVideoResult(ShowRequest& request, AdResult result, const std::string& networkName,
                                         const std::string& networkPlacement, const std::string& tag, double revenue) {
    switch (result) {
        case AdResult::AD_SUCCESS: {
            // Checked before the reports as well, since End protects only the handler: a second
            // reward event for the same show would otherwise add its revenue again, turning 0.02
            // into 0.04.
            if (request.ended) return;
            const AdImpressionInfo info = AdImpressionInfo::Builder()
                                              .SetAdId(networkName)
                                              .SetPlacement(networkPlacement)
                                              .SetEcpm(revenue)
                                              .Build();
            GuardReport("AdValueReporter.AddAdValue", [&] { AdValueReporter::Instance().AddAdValue(revenue); });
            OnVideoReport(info, "default");
            platform::CrashReporter::LogError("ShowVideoResult AdResult:AD_SUCCESS");
            End(request, AdResult::AD_SUCCESS, networkName, networkPlacement);
            return;
        }
        case AdResult::AD_Video_Dismiss:
        case AdResult::AD_Video_Display_Failed: End(request, result, networkName, networkPlacement); return;
        default: return;  // displays and clicks stay here
    }
}

void AdMediationManager::ShowInterstitialResult(ShowRequest& request, AdResult result, const std::string& networkName,
                                                const std::string& networkPlacement, const std::string& tag,
                                                double revenue) {
    switch (result) {
        // Success comes with the display, so the caller's handler can run while the ad is still on
        // screen; AD_Interstitial_Dismiss falls to the default case and ends nothing.
        case AdResult::AD_Interstitial_SUCCESS: {
            if (request.ended) return;
            const AdImpressionInfo info = AdImpressionInfo::Builder()
                                              .SetAdId(networkName)
                                              .SetPlacement(networkPlacement)
                                              .SetEcpm(revenue)
                                              .Build();
            GuardReport("AdValueReporter.AddAdValue", [&] { AdValueReporter::Instance().AddAdValue(revenue); });
            OnInterstitialReport(info, "default");
            End(request, result, networkName, networkPlacement);
            return;
        }
        case AdResult::AD_Interstitial_Display_Failed: End(request, result, networkName, networkPlacement); return;
        default: return;
    }
}

// Each report has its own guard, so one that throws does not skip the rest. ShowVideoResult fills
// AdId with the network name, so placement "default", network "NetA" and network placement "p1"
// are logged as "default_NetA_p1".
void AdMediationManager::OnVideoReport(const AdImpressionInfo& info, const std::string& placement) {
    GuardReport("EventLogSender.LogEvent", [&] {
        EventLogSender::Instance().LogEvent(AdEventNames::PLAY_VIDEO_PLATFORM,
                                            engine::Format("{0}_{1}_{2}", placement, info.AdId(), info.Placement()));
    });
    GuardReport("EventLogSender.LogEvent",
                [&] { EventLogSender::Instance().LogEvent(AdEventNames::WATCH_VIDEO, placement); });
    GuardReport("AnalyticsHub.ReportVideoImpression", [&] { AnalyticsHub::ReportVideoImpression(info, placement); });
}

void AdMediationManager::OnInterstitialReport(const AdImpressionInfo& info, const std::string& placement) {
    GuardReport("EventLogSender.LogEvent", [&] {
        EventLogSender::Instance().LogEvent(AdEventNames::PLAY_INTERSTITIAL_PLATFORM,
                                            placement + "_" + info.AdId() + "_" + info.Placement());
    });
    GuardReport("AnalyticsHub.ReportInterstitialImpression",
                [&] { AnalyticsHub::ReportInterstitialImpression(info, placement); });
}

bool AdMediationManager::IsCanShowBanner() const { return adBannerManager && adBannerManager->IsLoadSucBanner; }

void AdMediationManager::ShowBanner() {
    // A request made before the banner has loaded is dropped, not remembered; onBannerLoad tells
    // the caller when to ask again.
    if (!adBannerManager || !adBannerManager->IsLoadSucBanner) return;
    m_isRealShowBanner = true;
    adBannerManager->Show();
}

void AdMediationManager::HideBanner(const std::string&) {
    // Unlike ShowBanner, this does not check for a loaded banner, so one on screen can still be
    // hidden after a later load failure has cleared IsLoadSucBanner.
    if (!adBannerManager) return;
    m_isRealShowBanner = false;
    adBannerManager->Hide();
}

float AdMediationManager::GetBannerHeight() const { return adBannerManager ? adBannerManager->GetHeight() : 0.0f; }

void AdMediationManager::OnMediationEventReceived(const std::string& message) {
    if (auto* m = mReward.get()) m->SendMsg(message);
    if (auto* m = mInterstitial.get()) m->SendMsg(message);
}

}  // namespace game
