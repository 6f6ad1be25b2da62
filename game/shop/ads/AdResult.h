#pragma once
// Result codes of an ad show and the two callback shapes: what callers of the
// front receive, and what a format manager hands back to the front.

#include <cstdint>
#include <functional>
#include <string>

namespace game {

enum class AdResult : int32_t {
    AD_SUCCESS = 1,
    AD_CLICK = 2,
    AD_Video_Display = 3,
    AD_Video_Display_Failed = 4,
    AD_Video_Dismiss = 5,
    AD_Interstitial_SUCCESS = 6,
    AD_Interstitial_Display_Failed = 7,
    AD_Interstitial_Dismiss = 8,
};

const char* AdResultName(AdResult result);

using AdResultHandler = std::function<void(AdResult result, const std::string& networkName,
                                           const std::string& networkPlacement, const std::string& tag)>;
using AdEventSender = std::function<void(AdResult result, const std::string& networkName,
                                         const std::string& networkPlacement, const std::string& tag, double revenue)>;

}  // namespace game
