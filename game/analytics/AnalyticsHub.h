#pragma once
// The one door for analytics reports: named events, rewarded and
// interstitial ads, paid impressions and purchases. Each fans out to the event
// sender, the statistics reporter, the business reporter and the maker's event
// tracker. No state of its own but the once-per-process tracker start.
// Main thread only.

#include <string>

#include "game/analytics/AdImpressionInfo.h"
#include "game/analytics/VarnosilHoseConfigModel.h"

namespace game {

class AnalyticsHub {
public:
    static constexpr const char* kTrackerConfigAsset = "Configs/VarnosilHoseConfig";

    // Builds the identity and starts the event tracker; once per process, and
    // only while tracking is allowed (the player's consent).
    static void InitEventTracking();
    static void SetEventTrackingAllowed(bool allowed);
    static bool EventTrackingAllowed();
    static void LogEvent(const std::string& eventName, const std::string& value);
    static void ReportRewardAd(const std::string& placement, bool business);
    static void ReportInterstitialShown(const std::string& placement, bool business);
    static void ReportVideoImpression(const AdImpressionInfo& info, const std::string& placement);
    static void ReportInterstitialImpression(const AdImpressionInfo& info, const std::string& placement);
    // Failures are logged and dropped, so the ad flow goes on.
    static void ReportAdImpression(VarnosilAdEventNameEnum kind, const AdImpressionInfo& info,
                                   const std::string& placement);
    // Failures are logged and dropped, so the shop flow goes on.
    static void ReportPurchase(double price, const std::string& title, const std::string& currency,
                               const std::string& productId, const std::string& order, const std::string& flag);
    static void ReportChannelConfirm();

    static VarnosilHoseConfigModel BuildIdentity();
    static bool EventTrackingStarted();
    static void ResetForTests();
};

}  // namespace game
