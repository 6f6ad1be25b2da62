#pragma once
// The common app and device values every business record receives, built once
// per process at the first report.

#include <string>

namespace game {

struct BizReportItem {
    std::string app_name;
    std::string app_version;
    std::string user_id;
    std::string bundle_id;
    std::string android_id;
    std::string gaid;
    std::string country_code;
    std::string timezone;
    std::string ba;
    std::string os;
    bool in_debug_mode = false;  // carried, never read
};

}  // namespace game
