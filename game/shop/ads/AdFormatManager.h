#pragma once
// What the rewarded and the interstitial managers share: the ad-unit id, loads
// with back-off, the sender of the current show and the service's events
// checked against the unit id. Called only by the front, on the main thread.
//
// Retries: after the n-th failed load in a row the next load waits
// 2^min(6, n) seconds; none is made while the game is in the background (it
// runs on return); after ten failures in a row loading stops, logged, until
// the next show request or the return to the foreground.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/run/Scheduler.h"
#include "game/analytics/AdImpressionInfo.h"
#include "game/shop/ads/AdResult.h"
#include "platform/ads/AdService.h"

namespace game {

class AdFormatManager : public engine::Component {
public:
    static constexpr int kMaxFailuresInARow = 10;
    // Seconds before the load that follows the given count of failures in a row.
    static float RetryDelay(int failuresInARow);

    void Init();
    bool IsCanShow() const;
    // Stores the sender and shows when an ad is ready; false (nothing kept) otherwise.
    bool ShowAd(AdEventSender sender, const std::string& placement);
    void SendMsg(const std::string& message) {}

    std::string adUnitId;
    int retryAttempt = 0;
    AdEventSender mSender;

    bool inited() const { return m_inited; }
    bool loadingStopped() const { return m_stopped; }
    bool retryPending() const { return static_cast<bool>(m_retry); }

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

protected:
    virtual platform::AdFormat Format() const = 0;
    virtual std::string ReadAdUnitId() const = 0;
    virtual const char* Tag() const = 0;
    // The format's own events, on top of loaded and load failed.
    virtual void AddFormatHandlers(platform::AdEventHandlers& h) = 0;

    void LoadAd();
    bool Matches(const std::string& unit, const char* event) const;
    // Calls the sender and keeps it.
    void Notify(AdResult result, const platform::AdInfo& info);
    // Calls the sender and clears it: the show's last word.
    void NotifyOnce(AdResult result, const platform::AdInfo& info);
    // The paid-impression reports; each guarded so that one failing skips no other.
    void ReportImpression(const platform::AdInfo& info, bool attribution);

private:
    void OnLoaded();
    void OnLoadFailed(const platform::AdError& error);
    void ResumeLoading(const char* why);

    bool m_inited = false;
    bool m_paused = false;
    bool m_stopped = false;
    bool m_missedRetry = false;  // a retry fell due in the background
    int m_handlers = 0;
    engine::TimerHandle m_retry;
};

class RewardAdsManager : public AdFormatManager {
    ENGINE_COMPONENT(RewardAdsManager)
protected:
    platform::AdFormat Format() const override { return platform::AdFormat::Rewarded; }
    std::string ReadAdUnitId() const override;
    const char* Tag() const override { return "RewardAdsManager"; }
    void AddFormatHandlers(platform::AdEventHandlers& h) override;
};

class InterstitialAdsManager : public AdFormatManager {
    ENGINE_COMPONENT(InterstitialAdsManager)
protected:
    platform::AdFormat Format() const override { return platform::AdFormat::Interstitial; }
    std::string ReadAdUnitId() const override;
    const char* Tag() const override { return "InterstitialAdsManager"; }
    void AddFormatHandlers(platform::AdEventHandlers& h) override;
};

// Runs one report, logging a failure instead of letting it end the caller's step.
void GuardReport(const char* what, const std::function<void()>& report);

}  // namespace game
