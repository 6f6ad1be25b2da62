/*
 * Decides whether an interstitial may run now, shows it and then lets the game go on through one
 * of two callbacks. ShowInterstitial stores the callbacks in static fields, checks IsAllowed and
 * asks the mediation manager; the answer comes back through OnInterstitialResult, and Continue
 * runs the matching callback. One request is current at a time: a new one takes a new serial and
 * replaces the callbacks. onDone means that the game may proceed, not that an ad was seen, as it
 * also runs when the ad is skipped or not yet due.
 */
#include "game/shop/ads/InterstitialAdHelper.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkReachability.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/board/GameLayer.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/startup/GameController.h"

namespace game {

namespace {
void AdEvent(platform::AdAction action, const std::string& placement) {
    ProgressionAnalytics::AdEvent(action, platform::AdType::Interstitial, InterstitialAdHelper::kSdkName, placement);
}
void Design(const char* step) {
    ProgressionAnalytics::DesignEvent(std::string("InterVideo:") + step + ":" + InterstitialAdHelper::NetworkWord() +
                                      ":" + InterstitialAdHelper::ReachabilityWord());
}
}  // namespace

// A server timestamp above 0 counts as having a network, independent of the reachability check
// below.
std::string InterstitialAdHelper::NetworkWord() {
    return TimeFormatUtil::serverTimestamp > 0 ? "WithNetwork" : "Nonetwork";
}

std::string InterstitialAdHelper::ReachabilityWord() {
    return engine::NetworkReachability::IsReachable() ? "ReachableViaLocalAreaNetwork" : "NotReachable";
}

int32_t InterstitialAdHelper::GetShowGap() {
    auto ab = ConfigRegistry::GetABTestConfig();
    return ab ? ab->InsertAdShowGap : 90;
}

int32_t InterstitialAdHelper::GetOpenLevel() {
    auto ab = ConfigRegistry::GetABTestConfig();
    return ab ? ab->InsertAdOpenLevel : 7;
}

bool InterstitialAdHelper::IsGapElapsed() { return engine::Time::realtimeSinceStartup() >= nNextAdTime; }

// The clock is cut to whole seconds first: at 100.7 s with a gap of 90 the next ad is due at 190,
// not 190.7.
void InterstitialAdHelper::ResetNextAdTime() {
    nNextAdTime = static_cast<int32_t>(std::trunc(engine::Time::realtimeSinceStartup())) + GetShowGap();
}

bool InterstitialAdHelper::IsAllowed() {
    auto ab = ConfigRegistry::GetABTestConfig();
    const bool cover = ab ? ab->RewardAdCoverInsertAd : true;
    // No level (a request from home): its counters read 0.
    const GameLayer* layer = GameLayer::Instance.get();
    const int rewarded = layer ? layer->adReviveTimes + layer->adAddEnergyBallTimes : 0;
    // With the cover rule on, one rewarded revive or energy-ball video in the current level is
    // enough to hold the interstitial back.
    if (cover && rewarded > 0) return false;
    if (PlayerDataHub::GetMaxPassedLevel() < GetOpenLevel()) return false;
    return IsGapElapsed();
}

void InterstitialAdHelper::ShowInterstitial(Action onDone, Action onFail) {
    ++s_requests;
    // Raised even for requests that end early below, so an answer still due for an older request
    // no longer matches.
    const uint64_t serial = ++s_serial;
    OnWatchVideoSuccess = nullptr;
    OnWatchVideoFail = nullptr;
    const bool skip = GameController::bCheckExist() && GameController::Instance().bSkipVideo;
    if (skip || PlayerDataHub::IsAdsRemoved()) {
        // onFail is not used on this path; both stored callbacks were cleared above, so none of an
        // older request remains.
        if (onDone) onDone();
        return;
    }
    OnWatchVideoSuccess = std::move(onDone);
    OnWatchVideoFail = std::move(onFail);
    if (!IsAllowed()) {
        Continue(false);
        return;
    }
    Design("Clicked");
    AdEvent(platform::AdAction::Clicked, kPlacement);
    if (AdMediationManager::bCheckExist() && AdMediationManager::Instance().CanShowInterstital()) {
        AnalyticsHub::LogEvent("InterVideo_NeedShow", "true");
        AdEvent(platform::AdAction::Show, kPlacement);
        // The gap starts before the show call, so an ad that then fails to start still delays the
        // next one.
        ResetNextAdTime();
        AnalyticsHub::LogEvent("InterVideo_CanShow", "1");
        const bool started = AdMediationManager::Instance().ShowInterstitial(
            [serial](AdResult result, const std::string& name, const std::string& placement, const std::string& tag) {
                // If request 4 is answered after request 5 began, 4 differs from 5 and the answer
                // is dropped; otherwise it would run the callbacks of request 5.
                if (serial != s_serial) {
                    engine::Log::Info("InterstitialAdHelper: a late answer of an earlier request; nothing runs");
                    return;
                }
                OnInterstitialResult(result, name, placement, tag);
            },
            kShowPlacement);
        Design("Show");
        // The serial is compared again because a callback run inside the show call may already
        // have begun a new request, whose callbacks must stay untouched.
        if (!started && serial == s_serial) {
            engine::Log::Info("InterstitialAdHelper: the interstitial did not start; the game goes on");
            Continue(true);
        }
        return;
    }
    auto ab = ConfigRegistry::GetABTestConfig();
    // Restarts the wait after an unavailable ad only if the config row asks for it; otherwise the
    // next request may try again at once.
    if (ab && ab->InsertAdFailResetGap) ResetNextAdTime();
    Design("FailedShow");
    AdEvent(platform::AdAction::FailedShow, kPlacement);
    AnalyticsHub::LogEvent("InterVideo_NeedShow", "false");
    Continue(false);
}

void InterstitialAdHelper::OnInterstitialResult(AdResult result, const std::string& networkName,
                                                const std::string& networkPlacement, const std::string& tag) {
    engine::Log::Info(engine::Format("InterstitialAdHelper: result {0}, network {1}, placement {2}, tag {3}",
                                     static_cast<int>(result), networkName, networkPlacement, tag));
    if (result != AdResult::AD_Interstitial_SUCCESS) {
        Continue(true);
        return;
    }
    // The game continues first, so code run by onDone still sees the interstitial count without
    // this ad.
    Continue(false);
    PlayerDataHub::AddInterstitialAdCount();
    AnalyticsHub::ReportInterstitialShown(kShowPlacement, true);
    AdEvent(platform::AdAction::RewardReceived, tag);
    Design("RewardReceived");
}

void InterstitialAdHelper::Continue(bool failed) {
    // Both callbacks are moved out and cleared before either runs, because a callback may start a
    // new request that fills these fields. A second Continue then finds nothing to run. A failure
    // without onFail falls back to onDone, so the game does not stall.
    Action done = std::move(OnWatchVideoSuccess);
    Action fail = std::move(OnWatchVideoFail);
    OnWatchVideoSuccess = nullptr;
    OnWatchVideoFail = nullptr;
    if (failed && fail) fail();
    else if (done) done();
}

void InterstitialAdHelper::ResetForTests() {
    s_requests = 0;
    // Raised instead of set to 0, so answers still under way stay outdated.
    ++s_serial;
    nNextAdTime = 0;
    OnWatchVideoSuccess = nullptr;
    OnWatchVideoFail = nullptr;
}

}  // namespace game
