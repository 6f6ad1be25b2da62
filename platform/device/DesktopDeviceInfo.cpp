/*
 * Answers device queries from the application, the environment, uname and the machine id, and
 * turns sharing and toasts into log lines. Values given through the setters win over what would be
 * looked up. The advertising id is computed from GetDeviceId, so overriding the device id changes
 * both. Text that cannot be read as a version or locale gives 0 or an empty string.
 */
#include "platform/device/DesktopDeviceInfo.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "platform/device/EditorDeviceInfo.h"
#include "platform/web/UrlOpener.h"

namespace platform {

int64_t DesktopDeviceInfo::VersionCodeFromText(std::string_view version) {
    auto parts = engine::Split(engine::Trim(version), '.');
    if (parts.empty() || parts.size() > 3) return 0;
    int64_t code = 0;
    // Missing parts count as zero, so "1.2" gives 10200. "1.100" is refused below because it would
    // come to 20000, the code of "2.0".
    const int64_t weights[3] = {10000, 100, 1};
    for (size_t i = 0; i < parts.size(); ++i) {
        auto n = engine::ParseInt(parts[i]);
        // minor and patch must fit their two digits; major is bounded to keep the sum small
        if (!n || *n < 0 || (i > 0 && *n > 99) || *n > 99999) return 0;
        code += *n * weights[i];
    }
    return code;
}

std::string DesktopDeviceInfo::CountryFromLocale(std::string_view locale) {
    // language[_TERRITORY][.codeset][@modifier]
    auto cut = locale.find_first_of(".@");
    // Uncut, "en_US.UTF-8" would leave "US.UTF-8" as the territory and fail the length check.
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    auto sep = locale.find_first_of("_-");
    if (sep == std::string_view::npos) return {};
    std::string_view territory = locale.substr(sep + 1);
    // Only two letters pass, so "es_419" and "zh_Hant_TW" (territory text "Hant_TW") give an empty
    // result.
    if (territory.size() != 2) return {};
    for (char c : territory)
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    return engine::ToUpper(territory);
}

int64_t DesktopDeviceInfo::GetVersionCode() {
    // Tests for presence, not value, so an override of 0 is honoured.
    if (m_versionCode) return *m_versionCode;
    return VersionCodeFromText(engine::Application::version());
}

std::string DesktopDeviceInfo::GetCountryCode() {
    if (!m_country.empty()) return m_country;
    // Returned exactly as written, without the upper-casing and length check that a locale's
    // territory gets.
    if (const char* c = std::getenv("BUBBLE_COUNTRY"); c && *c) return c;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        // The search ends here even without a territory: LC_ALL=C gives an empty country although
        // LANG may be "en_US".
        return CountryFromLocale(v);  // the first one set decides, as for the locale itself
    }
    return {};
}

std::string DesktopDeviceInfo::GetOSVersion() {
    utsname u{};
    if (uname(&u) != 0) return "0";
    // This is the kernel's release, not the version of a distribution.
    return u.release;
}

void DesktopDeviceInfo::Quit() { engine::Application::Quit(); }

std::string DesktopDeviceInfo::GetOSType() { return engine::Application::platformName(); }

void DesktopDeviceInfo::Share(const ShareContent& content) {
    // Only the link is logged; the other fields of the content are ignored.
    engine::Log::Info(engine::Format("Share: {0}", content.linkUrl));
}

// The division drops part hours toward zero: 19800 seconds (UTC+5:30) gives 5.
int DesktopDeviceInfo::GetTimeZone() { return engine::Clock::LocalOffsetSeconds() / 3600; }

std::string DesktopDeviceInfo::GetDeviceId() {
    // Looked up on first use and then kept; SetDeviceId with an empty text makes the next call
    // look it up again.
    if (m_deviceId.empty()) m_deviceId = EditorDeviceInfo::MachineDeviceId();
    return m_deviceId;
}

std::string DesktopDeviceInfo::GetAdvertisingId() {
    // Two rounds over the device id give 32 hexadecimal digits, stable per machine.
    std::string id = GetDeviceId();
    uint64_t h1 = 1469598103934665603ull, h2 = 0x84222325cbf29ce4ull;
    for (unsigned char c : id) {
        // Unsigned arithmetic wraps at 64 bits, which the hash relies on. The halves differ
        // through their start values and the constant added to h2; changing any of these numbers
        // changes every machine's id.
        h1 = (h1 ^ c) * 1099511628211ull;
        h2 = (h2 ^ c) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
    }
    // Holds 32 digits and the terminator; %016llx pads each half with zeros, so the length never
    // varies.
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(h1),
                  static_cast<unsigned long long>(h2));
    return buf;
}

namespace {
// The store page of the game: "storeUrl" of the asset App/StorePage.
std::string StoreAddress() {
    static constexpr const char* kStorePageAsset = "App/StorePage";
    std::string address;
    if (auto asset = engine::Resources::Load<engine::JsonAsset>(kStorePageAsset)) {
        const nlohmann::json& j = asset->json();
        // The order matters: operator[] on a const json needs an existing key, and converting a
        // value that is not a string would throw.
        if (j.is_object() && j.contains("storeUrl") && j["storeUrl"].is_string()) address = j["storeUrl"];
    }
    if (address.empty())
        engine::Log::Warning(engine::Format("OpenStorePage: no store address in {0}", kStorePageAsset));
    return address;
}
}  // namespace

// Opens the store address in the browser, or shows it when that fails.
bool DesktopDeviceInfo::OpenStorePage() {
    const std::string address = StoreAddress();
    if (address.empty()) {
        engine::Log::Error(std::string("没有找到谷歌应用商店或者无法打开   ") + "no store address is set" + " ");
        return false;
    }
    const OpenResult r = UrlOpener::Open(address);
    // Success means the opener took the address; the fallback toast below is only a log line and
    // still ends in false.
    if (r.opened) return true;
    // The player asked for the page: at least show where it is.
    ShowToast("Rate us at " + address);
    engine::Log::Error(std::string("没有找到谷歌应用商店或者无法打开   ") + r.reason + " ");
    return false;
}

void DesktopDeviceInfo::ShowToast(const std::string& text) { engine::Log::Info(engine::Format("Toast: {0}", text)); }

}  // namespace platform
