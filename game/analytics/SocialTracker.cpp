/*
 * Sends events and purchases to the platform's social network service and starts that service.
 * Both start routes go through StartSocial, which either activates a service that is already
 * running or begins its set-up with a completion callback. The service's own IsInitialized is the
 * shared state: senders check it at each call and drop what comes too early, with no queue.
 */
#include "game/analytics/SocialTracker.h"

#include <functional>

#include "game/analytics/AttributionTracker.h"
#include "game/framework/DebugLog.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/SdkConfigAccess.h"
#include "platform/Services.h"

namespace game {

namespace {
void Debug(const std::string& line) { DebugLog::LogAtLevel(line, DebugLogLevel::EM_DEBUGGER_LOG); }

// Already started: an app activation. Otherwise the service's set-up with the app id.
bool StartSocial(std::function<void()> onInitComplete) {
    auto& social = platform::Services::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        // onInitComplete is not called on this path; false tells the caller that no set-up was
        // begun, so Init skips its debug line.
        return false;
    }
    platform::SocialInitOptions o;
    o.appId = SdkConfigAccess::GetSocialAppId();
    o.onVisibilityChange = [](bool) {};
    social.Init(o, std::move(onInitComplete));
    return true;
}
}  // namespace

// Different texts can end up equal: "1.25" and "12.5" both give "125". Tabs and other characters
// stay.
std::string SocialTracker::Clean(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '.') out.push_back(c);
    return out;
}

void SocialTracker::LogEvent(const std::string& name, const std::string& value) {
    auto& social = platform::Services::Social();
    if (!social.IsInitialized()) return;
    const std::string clean = Clean(value);
    social.LogAppEvent(name, 1.0f, {{clean, clean}});
}

void SocialTracker::LogEventWithValue(const std::string& name, const std::string& key, const std::string& value,
                                      int count) {
    auto& social = platform::Services::Social();
    if (!social.IsInitialized()) return;
    // The count travels as the value-to-sum, where LogEvent sends 1; the event name is passed
    // uncleaned in both.
    social.LogAppEvent(name, static_cast<float>(count), {{Clean(key), Clean(value)}});
}

void SocialTracker::Init(const std::string&) {
    if (StartSocial(&SocialTracker::OnSdkInitialized))
        Debug("social network service starting, app id " + SdkConfigAccess::GetSocialAppId());
}

void SocialTracker::OnSdkInitialized() {
    auto& social = platform::Services::Social();
    // Completion does not mean success, so the state is asked again before the app is activated.
    if (!social.IsInitialized()) {
        Debug("the social network service failed to initialise");
        return;
    }
    social.ActivateApp();
    Debug("the social network service loaded");
    social.SetDataProcessingOptions({});
    SocialInitHook::OnSocialSdkReady(true);
}

void SocialTracker::LogPurchase(const std::string& contentId, double price, const std::string& currency, int quantity) {
    auto& social = platform::Services::Social();
    // This return also skips the attribution tracker below, so neither service gets a purchase
    // made before the set-up is done.
    if (!social.IsInitialized()) return;
    using S = platform::SocialNetworkService;
    // The price is narrowed to float for this service; the attribution tracker gets the full
    // double.
    social.LogPurchase(static_cast<float>(price), currency,
                       {{S::kParamContentId, contentId},
                        {S::kParamContentType, "buydiamond"},
                        {S::kParamCurrency, currency},
                        {S::kParamNumItems, std::to_string(quantity)}});
    AttributionTracker::LogPurchase(price, quantity, currency);
    Debug("y1y2 LogPurchase:  " + FormatUtils::GeneralNumber(price) + " " + currency + " ");
}

void SocialSdkHelper::Init() { StartSocial(&SocialSdkHelper::OnInitComplete); }

// Only activates the app: the data processing options and SocialInitHook belong to the callback of
// SocialTracker::Init.
void SocialSdkHelper::OnInitComplete() {
    auto& social = platform::Services::Social();
    if (social.IsInitialized()) social.ActivateApp();
    else Debug("the social network service failed to initialise");
}

}  // namespace game
