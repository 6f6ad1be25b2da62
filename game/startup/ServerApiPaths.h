#pragma once
// Full URLs of the level-content, leaderboard and configuration requests, on the
// base address of the game-server client. Query values are percent-encoded.

#include <string>
#include <string_view>

namespace game {

class ServerApiPaths {
public:
    static std::string MainLevelListUrl();
    static std::string MainLevelContentsUrl();
    static std::string RankInfoUrl();
    // With the device's country code as the "countryCode" query value.
    static std::string CountryRankInfoUrl();
    static std::string CountryRankInfoUrl(std::string_view countryCode);
    static std::string ConfigQueryUrl();
    static std::string RankUploadUrl();

    // Percent-encoding of a query value (letters, digits and "-_.~" stay).
    static std::string EscapeQueryValue(std::string_view value);
};

}  // namespace game
