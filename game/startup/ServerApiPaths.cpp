/*
 * Builds request URLs by adding a fixed path to the server address, and escapes the one value that
 * goes into a query.
 */
#include "game/startup/ServerApiPaths.h"

#include "game/framework/DeviceInfo.h"
#include "game/startup/HttpService.h"

namespace game {

namespace {
// Asked anew for each URL, so a changed address takes effect with the next one built.
std::string Base() { return HttpService::Instance().GetRequestAddress(); }
}  // namespace

std::string ServerApiPaths::MainLevelListUrl() { return Base() + "/u3d/mainLevel/list"; }
std::string ServerApiPaths::MainLevelContentsUrl() { return Base() + "/u3d/mainLevel/getContents"; }
std::string ServerApiPaths::RankInfoUrl() { return Base() + "/u3d/vrk/rankInfo"; }
std::string ServerApiPaths::CountryRankInfoUrl() { return CountryRankInfoUrl(DeviceInfo::GetCountryCode()); }
std::string ServerApiPaths::CountryRankInfoUrl(std::string_view countryCode) {
    return Base() + "/u3d/vrk/rankInfo?countryCode=" + EscapeQueryValue(countryCode);
}
std::string ServerApiPaths::ConfigQueryUrl() { return Base() + "/config/info/query"; }
std::string ServerApiPaths::RankUploadUrl() { return Base() + "/u3d/vrk/upload"; }

std::string ServerApiPaths::EscapeQueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // A lower bound only: an escaped byte takes three characters.
    out.reserve(value.size());
    // Unsigned matters: a byte above 0x7F read as a negative char would give a negative index into
    // kHex.
    for (unsigned char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            // High half first, then low. A space (0x20) becomes %20, and a multi-byte UTF-8
            // character is escaped byte by byte, so C3 A9 becomes %C3%A9.
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace game
