/*
 * Reads a JSON asset into a struct on first use and caches it, checking each value on its own so
 * that one bad entry leaves the others in effect. Get fills the cache, while FromJsonText runs the
 * same checks on a string and leaves the cache untouched.
 */
#include "game/home/SettingPageConfig.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {

namespace {
std::optional<SettingPageConfig>& Cached() {
    static std::optional<SettingPageConfig> c;
    return c;
}

// On entry out holds the default. A missing key keeps it silently; 0, 101, 2.5 or a quoted "5"
// keeps it with a warning.
void ReadCount(const nlohmann::json& j, const char* key, int32_t& out) {
    if (!j.contains(key)) return;
    const nlohmann::json& v = j[key];
    // The range is tested in 64 bits before narrowing, so 4294967301 is refused instead of
    // wrapping to 5.
    if (v.is_number_integer() && v.get<int64_t>() >= 1 && v.get<int64_t>() <= 100) {
        out = v.get<int32_t>();
        return;
    }
    engine::Log::Warning(engine::Format("{0}: \"{1}\" is not a count from 1 to 100; {2} is used",
                                        SettingPageConfig::kAssetPath, key, out));
}

SettingPageConfig FromJson(const nlohmann::json& j) {
    SettingPageConfig c;
    if (!j.is_object()) {
        engine::Log::Warning(engine::Format("{0}: not an object; defaults are used", SettingPageConfig::kAssetPath));
        return c;
    }
    if (j.contains("supportEmail") && j["supportEmail"].is_string()) c.supportEmail = j["supportEmail"];
    ReadCount(j, "debugTapsLeft", c.debugTapsLeft);
    ReadCount(j, "debugTapsRight", c.debugTapsRight);
    if (j.contains("repairAwardCeiling")) {
        const nlohmann::json& v = j["repairAwardCeiling"];
        if (v.is_number_integer() && v.get<int64_t>() >= 1 && v.get<int64_t>() <= INT32_MAX)
            c.repairAwardCeiling = v.get<int32_t>();
        else
            engine::Log::Warning(engine::Format("{0}: \"repairAwardCeiling\" is not a positive count; {1} is used",
                                                SettingPageConfig::kAssetPath, c.repairAwardCeiling));
    }
    return c;
}
}  // namespace

const SettingPageConfig& SettingPageConfig::Get() {
    std::optional<SettingPageConfig>& c = Cached();
    if (!c) {
        auto asset = engine::Resources::Load<engine::JsonAsset>(kAssetPath);
        if (!asset) engine::Log::Warning(engine::Format("{0}: not found; defaults are used", kAssetPath));
        // Defaults are cached as well, so a missing asset is looked up and logged once.
        c = asset ? FromJson(asset->json()) : SettingPageConfig{};
    }
    return *c;
}

SettingPageConfig SettingPageConfig::FromJsonText(const std::string& text) {
    // With exceptions off, malformed text parses to a discarded value, which is not an object and
    // so gives the defaults.
    return FromJson(nlohmann::json::parse(text, nullptr, false));
}

// References handed out by Get before this call must not be used after it.
void SettingPageConfig::ResetForTests() { Cached().reset(); }

}  // namespace game
