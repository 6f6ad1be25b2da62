#pragma once
// Events of the attribution service: every event the sender carries, with a
// one-entry parameter map {value: value}; success markers of the milestones;
// purchases; the revenue check of paid ad impressions.

#include <string>

#include "game/analytics/TrackerBase.h"

namespace game {

class AttributionTracker : public TrackerBase {
public:
    static constexpr double kMaxAdRevenue = 2.5;

    void LogEvent(const std::string& name, const std::string& value) override { SendEvent(name, value, value); }
    void LogValueEvent(const std::string&, double, int) override {}
    std::string GetTrackerText() override { return {}; }
    void LogLevelStart(const std::string& text) override { SendEvent("level_start", "action", text); }
    void LogLevelEnd(const std::string& text) override { SendEvent("level_end", "action", text); }
    void LogEventWithValue(const std::string& name, const std::string& key, const std::string& value, int) override {
        SendEvent(name, key, value);
    }
    void LogLevelExit(const std::string& text) override { SendEvent("level_end", "action", text); }
    void Init(const std::string&) override {}

    static void SendEvent(const std::string& name, const std::string& key, const std::string& value);
    static void SendSuccessEvent(const std::string& name);
    static void LogPurchase(double price, int quantity, const std::string& currency);
    // 0 to 2.5 goes on as revenue; anything else (NaN included) is reported as "error_advenue".
    static void TrackAdRevenue(double revenue);
};

}  // namespace game
