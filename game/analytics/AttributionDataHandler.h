#pragma once
// The attribution record: the raw conversion data of the last delivery (kept
// in stored settings), the seven fields the game reads from it, and whether
// the record changed. Conversion data may name the player's campaign: it is
// never written to the log; debug builds log its keys only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/Singleton.h"

namespace game {

struct ConversionInfo {
    std::string UserCategory;            // "af_status"
    std::string AFChannel;               // "af_channel"
    std::string AFSiteId;                // "af_siteid"
    std::string CampaignID;              // "campaign_id"
    std::string Campaign;                // "campaign"
    std::string MediaSource;             // "media_source"
    std::string IsFirstLaunch = "true";  // "is_first_launch"

    bool operator==(const ConversionInfo&) const = default;
};

class AttributionDataHandler : public Singleton<AttributionDataHandler> {
public:
    ConversionInfo conversionInfo;
    // Raised when the record needs an update; nothing subscribes yet.
    std::function<void()> AttributionInfoUpdated;
    bool NeedUpdate() const { return m_needUpdate; }

    std::string GetUserCategory() const { return conversionInfo.UserCategory; }
    bool IsFirstLaunch() const { return conversionInfo.IsFirstLaunch == "true"; }
    // nullopt is an absent text: nothing is stored.
    void OnConversionDataReceived(const std::optional<std::string>& text);

    // Not an object, or absent: the defaults. A JSON object without "is_first_launch" gives "false".
    static ConversionInfo ParseConversionData(const std::optional<std::string>& text);
    // The debug-build line about a conversion text: its keys, never its values.
    static void LogKeys(const std::string& label, const std::optional<std::string>& text);

private:
    friend class Singleton<AttributionDataHandler>;
    AttributionDataHandler();
    bool m_needUpdate = false;
};

}  // namespace game
