#pragma once
// Settings of the settings page (asset "App/SettingPage"): the support
// address, the tap counts of the hidden debug switch and the ceiling of one
// compensation award. A missing or unreadable value keeps its default, logged.

#include <cstdint>
#include <string>

namespace game {

struct SettingPageConfig {
    static constexpr const char* kAssetPath = "App/SettingPage";

    std::string supportEmail = "support@grelby.com";
    int32_t debugTapsLeft = 5;
    int32_t debugTapsRight = 3;
    int32_t repairAwardCeiling = 10000;

    // Read once, kept for the process.
    static const SettingPageConfig& Get();
    static SettingPageConfig FromJsonText(const std::string& text);
    static void ResetForTests();
};

}  // namespace game
