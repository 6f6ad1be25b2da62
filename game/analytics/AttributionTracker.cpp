/*
 * Passes named events and purchases to the platform's attribution service as text parameters, and
 * ad revenue to DeviceInfo once it is within range. The instance methods that carry an event all
 * go through SendEvent, while milestones, purchases and revenue use static calls that need no
 * tracker object.
 */
#include "game/analytics/AttributionTracker.h"

#include <cmath>

#include "game/analytics/EventLogSender.h"
#include "game/framework/DebugLog.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/FormatUtils.h"
#include "platform/Services.h"

namespace game {

void AttributionTracker::SendEvent(const std::string& name, const std::string& key, const std::string& value) {
    platform::Services::Attribution().LogEvent(name, {{key, value}});
    DebugLog::LogAtLevel("attribution event: " + name + " " + key + "=" + value, DebugLogLevel::EM_DEBUGGER_LOG);
}

void AttributionTracker::SendSuccessEvent(const std::string& name) {
    platform::Services::Attribution().LogEvent(name, {{"af_content_type", "success"}});
}

void AttributionTracker::LogPurchase(double price, int quantity, const std::string& currency) {
    platform::Services::Attribution().LogEvent("af_purchase", {{"af_currency", currency},
                                                               {"af_revenue", FormatUtils::GeneralNumber(price)},
                                                               {"af_quantity", std::to_string(quantity)}});
    DebugLog::LogAtLevel("y1y2 : " + currency, DebugLogLevel::EM_DEBUGGER_LOG);
}

// Both bounds are inclusive: 0 and 2.5 are passed on, while -0.1 or 2.6 becomes an error event and
// never reaches DeviceInfo.
void AttributionTracker::TrackAdRevenue(double revenue) {
    // Written as a positive check so that NaN fails it.
    if (!(revenue >= 0 && revenue <= kMaxAdRevenue)) {
        // This goes through the shared sender, so every registered tracker gets it, this class's
        // LogEvent included. That path does not lead back here, so it cannot loop.
        EventLogSender::Instance().LogEvent("error_advenue", FormatUtils::GeneralNumber(revenue), {});
        return;
    }
    DeviceInfo::ReportAdRevenue(revenue);
    DebugLog::LogAtLevel("y1y2  TrackAdEvents  prices :" + FormatUtils::GeneralNumber(revenue),
                         DebugLogLevel::EM_DEBUGGER_LOG);
}

}  // namespace game
