#pragma once
// The identity the maker's event tracker copies into every record, and the
// kinds of its ad events (an event's name is the kind's name).

#include <string>

namespace game {

struct VarnosilHoseConfigModel {
    std::string app_name;
    std::string app_version;
    std::string user_id;
    std::string bundle_id;
    std::string idfv;
    std::string idfa;
    std::string android_id;
    std::string gaid;
    std::string country_code;
    std::string attribution;  // the saved conversion data
    std::string media_source;
    bool in_debug_mode = false;
};

enum class VarnosilAdEventNameEnum { ad_click = 0, video_imp = 1, interstitial_imp = 2, iap = 3 };

inline const char* EventName(VarnosilAdEventNameEnum kind) {
    switch (kind) {
        case VarnosilAdEventNameEnum::ad_click: return "ad_click";
        case VarnosilAdEventNameEnum::video_imp: return "video_imp";
        case VarnosilAdEventNameEnum::interstitial_imp: return "interstitial_imp";
        case VarnosilAdEventNameEnum::iap: return "iap";
    }
    return "ad_click";
}

}  // namespace game
