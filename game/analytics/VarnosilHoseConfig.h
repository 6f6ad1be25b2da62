#pragma once
// The event-tracking client's built-in asset "Configs/VarnosilHoseConfig":
// the debug switch and the two backend domains. The domains are settings: the
// asset's values, or the environment's BUBBLE_EVENT_TRACKING_DOMAIN for both.
// Only https addresses are taken (plain http to this machine only, for the
// local collector); any other is logged and left unset, and an unset domain
// sends nothing.

#include <optional>
#include <string>

namespace game {

struct VarnosilHoseConfig {
    static constexpr const char* kAssetPath = "Configs/VarnosilHoseConfig";
    static constexpr const char* kDomainEnv = "BUBBLE_EVENT_TRACKING_DOMAIN";

    bool isDebug = false;
    std::string domain_development;
    std::string domain_production;

    const std::string& Domain() const { return isDebug ? domain_development : domain_production; }

    // The asset with the settings applied; nothing when the asset is missing or unreadable (logged).
    static std::optional<VarnosilHoseConfig> Load();
    // Whether requests may go to this address: https, or http to a loopback host.
    static bool IsAllowedAddress(const std::string& url);
};

}  // namespace game
