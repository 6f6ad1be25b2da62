#pragma once
// The event-tracking client's base information (domains, routes, client
// name, debug mode), its constants and its debug logger. Main thread only.

#include <string>

namespace game {

struct VarnosilHoseConst {
    static constexpr unsigned char MaxConnectionPerServer = 3;
    static constexpr int RequestTimeout = 30;     // seconds
    static constexpr int ConnectionTimeout = 10;  // seconds
    static constexpr const char* POST = "POST";
    static constexpr const char* GET = "GET";
};

struct VarnosilHoseAPIBaseInfo {
    bool in_debug_mode = false;
    std::string varnosil_hose_domain_development;
    std::string varnosil_hose_domain_production;
    std::string varnosil_hose_ad_event_route;
    std::string varnosil_hos_custom_event_route;
    std::string varnosil_app_name;
};

class VarnosilHoseAPIBaseHelper {
public:
    static void ConfigAPIBaseInfo(const VarnosilHoseAPIBaseInfo& info);
    static const VarnosilHoseAPIBaseInfo& Info();

    static bool in_debug_mode();
    static void set_in_debug_mode(bool on);
    static const std::string& varnosil_hose_domain_development();
    static const std::string& varnosil_hose_domain_production();
    static const std::string& varnosil_hose_ad_event_route();
    static const std::string& varnosil_hose_custom_event_route();
    static const std::string& varnosil_app_name();

    // The domain a request without its own address goes to (by debug mode).
    static const std::string& Domain();
    static void ResetForTests();
};

class VarnosilHoseLogger {
public:
    // A debug line, written only in debug mode.
    static void log(const std::string& text);
};

}  // namespace game
