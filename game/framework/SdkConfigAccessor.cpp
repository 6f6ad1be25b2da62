#include "game/framework/SdkConfigAccessor.h"

namespace game {

bool SdkConfigAccessor::GetInDebugMode() { return Instance()._config.in_debug_mode; }
std::string SdkConfigAccessor::GetHoseDomainDevelopment() {
    return Instance()._config.varnosil_hose_domain_development;
}
std::string SdkConfigAccessor::GetHoseDomainProduction() { return Instance()._config.varnosil_hose_domain_production; }
std::string SdkConfigAccessor::GetHoseAdEventRoute() { return Instance()._config.varnosil_hose_ad_event_route; }
std::string SdkConfigAccessor::GetHosCustomEventRoute() { return Instance()._config.varnosil_hos_custom_event_route; }
std::string SdkConfigAccessor::GetAppName() { return Instance()._config.varnosil_app_name; }

void SdkConfigAccessor::SetConfig(const SdkConfig& config) { Instance()._config = config; }
void SdkConfigAccessor::SetDebugMode(bool on) { Instance()._config.in_debug_mode = on; }

}  // namespace game
