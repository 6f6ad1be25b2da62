#include "game/analytics/VarnosilHoseAPIBaseHelper.h"

#include "game/framework/DebugLog.h"

namespace game {

namespace {
VarnosilHoseAPIBaseInfo& Slot() {
    static auto* info = new VarnosilHoseAPIBaseInfo();
    return *info;
}
}  // namespace

void VarnosilHoseAPIBaseHelper::ConfigAPIBaseInfo(const VarnosilHoseAPIBaseInfo& info) { Slot() = info; }
const VarnosilHoseAPIBaseInfo& VarnosilHoseAPIBaseHelper::Info() { return Slot(); }
bool VarnosilHoseAPIBaseHelper::in_debug_mode() { return Slot().in_debug_mode; }
void VarnosilHoseAPIBaseHelper::set_in_debug_mode(bool on) { Slot().in_debug_mode = on; }
const std::string& VarnosilHoseAPIBaseHelper::varnosil_hose_domain_development() {
    return Slot().varnosil_hose_domain_development;
}
const std::string& VarnosilHoseAPIBaseHelper::varnosil_hose_domain_production() {
    return Slot().varnosil_hose_domain_production;
}
const std::string& VarnosilHoseAPIBaseHelper::varnosil_hose_ad_event_route() {
    return Slot().varnosil_hose_ad_event_route;
}
const std::string& VarnosilHoseAPIBaseHelper::varnosil_hose_custom_event_route() {
    return Slot().varnosil_hos_custom_event_route;
}
const std::string& VarnosilHoseAPIBaseHelper::varnosil_app_name() { return Slot().varnosil_app_name; }
const std::string& VarnosilHoseAPIBaseHelper::Domain() {
    return Slot().in_debug_mode ? Slot().varnosil_hose_domain_development : Slot().varnosil_hose_domain_production;
}
void VarnosilHoseAPIBaseHelper::ResetForTests() { Slot() = VarnosilHoseAPIBaseInfo(); }

void VarnosilHoseLogger::log(const std::string& text) {
    if (VarnosilHoseAPIBaseHelper::in_debug_mode()) DebugLog::Log(text);
}

}  // namespace game
