/*
 * Loads ads for one format, shows them on request and turns the ad service's events into result
 * calls. Init reads the unit id, registers the handlers and asks for the first load; later loads
 * follow a closed or failed show, a retry timer or ResumeLoading. ShowAd keeps the caller's sender
 * in mSender, and the format's own handlers pass results to it through Notify or NotifyOnce. Init
 * must run before ShowAd can succeed, and the handlers stay registered until OnDestroy.
 */
#include "game/shop/ads/AdFormatManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/analytics/AdMilestoneReporter.h"
#include "game/analytics/AnalyticsTracker.h"
#include "game/analytics/AttributionTracker.h"
#include "game/framework/SdkConfigAccess.h"

namespace game {

void GuardReport(const char* what, const std::function<void()>& report) {
    try {
        report();
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("{0} failed: {1}", what, e.what()));
    } catch (...) {
        engine::Log::Error(engine::Format("{0} failed", what));
    }
}

// Clamps the count to 1..6 and shifts, so the wait doubles from 2 s up to a ceiling of 64 s: 3
// failures give 1 << 3 = 8, and 9 failures give 1 << 6 = 64. A count of 0 or less is treated as 1.
float AdFormatManager::RetryDelay(int failuresInARow) {
    const int n = std::clamp(failuresInARow, 1, 6);
    return static_cast<float>(1 << n);
}

void AdFormatManager::Init() {
    // A second call must neither register the handlers twice nor start another load. It does not
    // read the unit id again either, even if the first read gave an empty one.
    if (m_inited) return;
    m_inited = true;
    adUnitId = ReadAdUnitId();
    platform::AdEventHandlers h;
    // The handlers may be called after this component is gone, so they hold a Ref and check get()
    // for null before touching the manager.
    engine::Ref<AdFormatManager> self(this);
    h.loaded = [self](const std::string& unit, const platform::AdInfo&) {
        if (auto* m = self.get(); m && m->Matches(unit, "loaded")) m->OnLoaded();
    };
    h.loadFailed = [self](const std::string& unit, const platform::AdError& error) {
        if (auto* m = self.get(); m && m->Matches(unit, "load failed")) m->OnLoadFailed(error);
    };
    AddFormatHandlers(h);
    m_handlers = platform::AdServices::Ads().AddEventHandlers(Format(), std::move(h));
    LoadAd();
}

bool AdFormatManager::IsCanShow() const {
    return m_inited && !adUnitId.empty() && platform::AdServices::Ads().IsAdReady(Format(), adUnitId);
}

bool AdFormatManager::ShowAd(AdEventSender sender, const std::string& placement) {
    if (!IsCanShow()) {
        // A request that finds no ad returns false even when it restarts stopped loading; the
        // caller has to ask again once an ad is ready.
        if (m_stopped) ResumeLoading("a show request");
        return false;
    }
    // Stored before the service is called, so an event raised during that call already finds it.
    // It replaces a sender left from an earlier show.
    mSender = std::move(sender);
    engine::Log::Info(engine::Format("{0}: show {1}", Tag(), adUnitId));
    platform::AdServices::Ads().ShowAd(Format(), adUnitId);
    return true;
}

void AdFormatManager::LoadAd() {
    if (adUnitId.empty()) {
        engine::Log::Warning(engine::Format("{0}: no ad-unit id configured; nothing is loaded", Tag()));
        return;
    }
    // A load made for another reason takes the place of the waiting retry; without the cancel, the
    // timer would later ask for a second load.
    if (m_retry) engine::Engine::Get().scheduler().Cancel(m_retry);
    m_retry = {};
    platform::AdServices::Ads().LoadAd(Format(), adUnitId);
}

bool AdFormatManager::Matches(const std::string& unit, const char* event) const {
    // The empty check keeps an event without a unit id from matching a manager whose own id is
    // unset.
    if (unit == adUnitId && !unit.empty()) return true;
    engine::Log::Warning(engine::Format("{0}: {1} event for unknown ad unit \"{2}\" ignored", Tag(), event, unit));
    return false;
}

void AdFormatManager::OnLoaded() {
    retryAttempt = 0;
    m_stopped = false;
    engine::Log::Info(engine::Format("{0}: loaded", Tag()));
}

void AdFormatManager::OnLoadFailed(const platform::AdError& error) {
    ++retryAttempt;
    if (m_retry) engine::Engine::Get().scheduler().Cancel(m_retry);
    m_retry = {};
    // ResumeLoading leaves retryAttempt as it is; OnLoaded resets it. After 10 failures, a resumed
    // load that fails makes it 11 and stops loading again at once, with no timer.
    if (retryAttempt >= kMaxFailuresInARow) {
        m_stopped = true;
        engine::Log::Warning(engine::Format(
            "{0}: {1} failed loads in a row (error {2}); loading waits for a show request or the foreground", Tag(),
            retryAttempt, error.code));
        return;
    }
    const float delay = RetryDelay(retryAttempt);
    if (m_paused) {
        m_missedRetry = true;
        engine::Log::Info(engine::Format("{0}: load failed in the background; retry on return", Tag()));
        return;
    }
    engine::Log::Info(engine::Format("{0}: load failed (error {1}), retry in {2} s", Tag(), error.code, delay));
    engine::Ref<AdFormatManager> self(this);
    engine::Scheduler::Options opt;
    opt.unscaled = true;
    m_retry = engine::Engine::Get().scheduler().Delay(
        this, delay,
        [self] {
            auto* m = self.get();
            if (!m) return;
            // The timer has fired, so its handle is dropped first; otherwise LoadAd would cancel a
            // finished timer, and retryPending() would stay true when the game is paused.
            m->m_retry = {};
            if (m->m_paused) {
                m->m_missedRetry = true;
                return;
            }
            m->LoadAd();
        },
        opt);
}

void AdFormatManager::ResumeLoading(const char* why) {
    engine::Log::Info(engine::Format("{0}: loading again after {1}", Tag(), why));
    m_stopped = false;
    m_missedRetry = false;
    LoadAd();
}

void AdFormatManager::OnApplicationPause(bool paused) {
    m_paused = paused;
    if (paused) {
        // The pending retry becomes a flag. On return the load is made at once, whatever was left
        // of the wait: a 32 s delay cut off after 5 s does not go on for another 27 s.
        if (m_retry) {
            engine::Engine::Get().scheduler().Cancel(m_retry);
            m_retry = {};
            m_missedRetry = true;
        }
        return;
    }
    if (m_stopped || m_missedRetry) ResumeLoading("the return to the foreground");
}

void AdFormatManager::OnDestroy() {
    if (m_handlers) platform::AdServices::Ads().RemoveEventHandlers(m_handlers);
    m_handlers = 0;
}

void AdFormatManager::Notify(AdResult result, const platform::AdInfo& info) {
    if (mSender) mSender(result, info.networkName, info.networkPlacement, "places", info.revenue);
}

void AdFormatManager::NotifyOnce(AdResult result, const platform::AdInfo& info) {
    // The sender is moved out and the member cleared before the call, because the sender may start
    // another show; clearing afterwards would wipe the sender that show has just stored.
    AdEventSender sender = std::move(mSender);
    mSender = nullptr;
    if (sender) sender(result, info.networkName, info.networkPlacement, "places", info.revenue);
}

void AdFormatManager::ReportImpression(const platform::AdInfo& info, bool attribution) {
    // The rewarded handler passes false because it makes the attribution report itself, and only
    // for a show that has a sender.
    if (attribution)
        GuardReport("AttributionTracker.TrackAdRevenue", ([&] { AttributionTracker::TrackAdRevenue(info.revenue); }));
    const AdRevenueInfo revenue{info.networkName, Format() == platform::AdFormat::Rewarded ? "REWARDED" : "INTER",
                                adUnitId, info.revenue};
    GuardReport("AnalyticsTracker.ReportAdRevenue", ([&] { AnalyticsTracker::Instance().ReportAdRevenue(revenue); }));
    GuardReport("AdMilestoneReporter.ReportAdRevenue", ([&] { AdMilestoneReporter::ReportAdRevenue(revenue); }));
}

// --- rewarded ----------------------------------------------------------------------

std::string RewardAdsManager::ReadAdUnitId() const { return SdkConfigAccess::GetRewardedAdUnitId(); }

// A rewarded show can raise several results, so display, click and reward go through Notify, which
// keeps the sender. Hidden and a failed display go through NotifyOnce and end it, so a reward
// event arriving after hidden would find the sender already cleared.
void RewardAdsManager::AddFormatHandlers(platform::AdEventHandlers& h) {
    engine::Ref<RewardAdsManager> self(this);
    h.displayed = [self](const std::string& unit, const platform::AdInfo& info) {
        auto* m = self.get();
        if (!m || !m->Matches(unit, "displayed")) return;
        engine::Log::Info(
            engine::Format("RewardAdsManager: displayed ({0}, {1})", info.networkName, info.networkPlacement));
        const bool shown = static_cast<bool>(m->mSender);
        if (shown)
            GuardReport("AttributionTracker.TrackAdRevenue",
                        ([&] { AttributionTracker::TrackAdRevenue(info.revenue); }));
        m->Notify(AdResult::AD_Video_Display, info);
        m->ReportImpression(info, false);
    };
    h.clicked = [self](const std::string& unit, const platform::AdInfo& info) {
        if (auto* m = self.get(); m && m->Matches(unit, "clicked")) m->Notify(AdResult::AD_CLICK, info);
    };
    h.receivedReward = [self](const std::string& unit, const platform::AdInfo& info) {
        auto* m = self.get();
        if (!m || !m->Matches(unit, "received reward")) return;
        engine::Log::Info("RewardAdsManager: reward earned");
        m->Notify(AdResult::AD_SUCCESS, info);
    };
    h.hidden = [self](const std::string& unit, const platform::AdInfo& info) {
        auto* m = self.get();
        if (!m || !m->Matches(unit, "hidden")) return;
        engine::Log::Info("RewardAdsManager: hidden");
        m->NotifyOnce(AdResult::AD_Video_Dismiss, info);
        m->LoadAd();
    };
    h.displayFailed = [self](const std::string& unit, const platform::AdError& error, const platform::AdInfo& info) {
        auto* m = self.get();
        if (!m || !m->Matches(unit, "display failed")) return;
        engine::Log::Warning(engine::Format("RewardAdsManager: display failed (error {0})", error.code));
        m->LoadAd();
        m->NotifyOnce(AdResult::AD_Video_Display_Failed, info);
    };
    // Revenue is reported on display, so a report here would count the same impression twice.
    h.revenuePaid = [](const std::string&, const platform::AdInfo&) {};
}

// --- interstitial ----------------------------------------------------------------------

std::string InterstitialAdsManager::ReadAdUnitId() const { return SdkConfigAccess::GetInterstitialAdUnitId(); }

// Here the display already gives the sender its last word. The later hidden event still asks for
// the next load, but its NotifyOnce normally finds mSender cleared and calls nobody.
void InterstitialAdsManager::AddFormatHandlers(platform::AdEventHandlers& h) {
    engine::Ref<InterstitialAdsManager> self(this);
    h.displayed = [self](const std::string& unit, const platform::AdInfo& info) {
        auto* m = self.get();
        if (!m || !m->Matches(unit, "displayed")) return;
        engine::Log::Info(
            engine::Format("InterstitialAdsManager: displayed ({0}, {1})", info.networkName, info.networkPlacement));
        m->ReportImpression(info, true);
        m->NotifyOnce(AdResult::AD_Interstitial_SUCCESS, info);
    };
    h.hidden = [self](const std::string& unit, const platform::AdInfo& info) {
        auto* m = self.get();
        if (!m || !m->Matches(unit, "hidden")) return;
        engine::Log::Info("InterstitialAdsManager: hidden");
        m->LoadAd();
        m->NotifyOnce(AdResult::AD_Interstitial_Dismiss, info);
    };
    h.displayFailed = [self](const std::string& unit, const platform::AdError& error, const platform::AdInfo& info) {
        auto* m = self.get();
        if (!m || !m->Matches(unit, "display failed")) return;
        engine::Log::Warning(engine::Format("InterstitialAdsManager: display failed (error {0})", error.code));
        m->LoadAd();
        m->NotifyOnce(AdResult::AD_Interstitial_Display_Failed, info);
    };
    h.clicked = [](const std::string&, const platform::AdInfo&) {};
    h.revenuePaid = [](const std::string&, const platform::AdInfo&) {};
}

}  // namespace game
