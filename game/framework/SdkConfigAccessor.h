#pragma once
// Settings of the maker's event-tracking client, read anywhere through static
// getters. Nothing fills the record today, so every getter answers its default
// (empty text, false) and the configuration log stays silent.

#include <string>

#include "game/framework/Singleton.h"

namespace game {

struct SdkConfig {
    bool in_debug_mode = false;
    std::string varnosil_hose_domain_development;  // backend base address, development builds
    std::string varnosil_hose_domain_production;   // backend base address, release builds
    std::string varnosil_hose_ad_event_route;      // route of the ad-event request (POST)
    std::string varnosil_hos_custom_event_route;   // route of the custom-event request
    std::string varnosil_app_name;                 // application name sent with every event
};

class SdkConfigAccessor : public Singleton<SdkConfigAccessor> {
public:
    static bool GetInDebugMode();
    static std::string GetHoseDomainDevelopment();
    static std::string GetHoseDomainProduction();
    static std::string GetHoseAdEventRoute();
    static std::string GetHosCustomEventRoute();
    static std::string GetAppName();

    static void SetConfig(const SdkConfig& config);
    static void SetDebugMode(bool on);

private:
    friend class Singleton<SdkConfigAccessor>;
    SdkConfigAccessor() = default;
    SdkConfig _config;
};

}  // namespace game
