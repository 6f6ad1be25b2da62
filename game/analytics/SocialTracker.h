#pragma once
// Events of the social network service: every event the sender carries, once
// the service is initialised, with value-to-sum 1 and the parameter map
// {clean value: clean value} (blanks and dots removed); purchases.

#include <string>

#include "game/analytics/TrackerBase.h"

namespace game {

class SocialTracker : public TrackerBase {
public:
    void LogEvent(const std::string& name, const std::string& value) override;
    void LogValueEvent(const std::string&, double, int) override {}
    std::string GetTrackerText() override { return "Device Info"; }
    void LogLevelStart(const std::string&) override {}
    void LogLevelEnd(const std::string&) override {}
    void LogEventWithValue(const std::string& name, const std::string& key, const std::string& value,
                           int count) override;
    void LogLevelExit(const std::string&) override {}
    void Init(const std::string& group) override;

    // "1.25" -> "125": every blank and dot removed.
    static std::string Clean(const std::string& text);
    // content id: the product's title; quantity as passed (the purchase flow passes 0).
    static void LogPurchase(const std::string& contentId, double price, const std::string& currency, int quantity);
    static void OnSdkInitialized();
};

// Starts the social network service at start-up (the same start as SocialTracker.Init, without its line).
class SocialSdkHelper {
public:
    static void Init();
    static void OnInitComplete();
};

// Called when the social network service is ready.
class SocialInitHook {
public:
    static void OnSocialSdkReady(bool) {}
};

}  // namespace game
