/*
 * Keeps the latest conversion text and the fields parsed from it. The constructor restores the
 * text stored by an earlier run; each delivery then stores its raw text, parses it, compares it
 * with the record held so far and raises the update function if needed.
 */
#include "game/analytics/AttributionDataHandler.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "game/framework/BuildSettings.h"
#include "game/framework/JsonNode.h"
#include "game/framework/UserPrefsData.h"

namespace game {

namespace {
// A value's text form: strings as they are, anything else as JSON.
std::string TextOf(const JsonNode& v) { return v.is_string() ? v.AsString() : v.Dump(); }
}  // namespace

void AttributionDataHandler::LogKeys(const std::string& label, const std::optional<std::string>& text) {
    if (!BuildSettings::IsDebugBuild()) return;
    std::string keys;
    if (!text) {
        keys = "absent";
    } else {
        try {
            const JsonNode root = JsonNode::Parse(*text);
            if (!root.is_object()) throw std::runtime_error("not an object");
            for (const auto& [name, value] : root.members()) keys += (keys.empty() ? "" : ", ") + name;
            if (keys.empty()) keys = "none";
        } catch (const std::exception&) {
            // Only the length is given, since a text that cannot be parsed has no keys to name.
            keys = "unreadable, " + std::to_string(text->size()) + " characters";
        }
    }
    engine::Log::Info("attribution: " + label + ", keys: " + keys);
}

AttributionDataHandler::AttributionDataHandler() {
    const std::string stored = UserPrefsData::Instance().GetAttributionData();
    LogKeys("Populate Data", stored);
    conversionInfo = ParseConversionData(stored);
}

ConversionInfo AttributionDataHandler::ParseConversionData(const std::optional<std::string>& text) {
    ConversionInfo info;
    // The defaults keep IsFirstLaunch at "true", so a start with nothing stored counts as a first
    // launch.
    if (!text || text->empty()) return info;
    try {
        const JsonNode root = JsonNode::Parse(*text);
        if (!root.is_object()) return info;
        const std::pair<const char*, std::string ConversionInfo::*> fields[] = {
            {"af_status", &ConversionInfo::UserCategory},   {"af_channel", &ConversionInfo::AFChannel},
            {"media_source", &ConversionInfo::MediaSource}, {"campaign_id", &ConversionInfo::CampaignID},
            {"af_siteid", &ConversionInfo::AFSiteId},       {"campaign", &ConversionInfo::Campaign},
        };
        // A missing key leaves its field empty. A value that is not a string is kept as its JSON
        // text, so a numeric campaign_id of 123 becomes "123".
        for (const auto& [key, field] : fields)
            if (const JsonNode* v = root.Find(key)) info.*field = TextOf(*v);
        const JsonNode* first = root.Find("is_first_launch");
        // Both the JSON value true and the string "true" end up as "true", the exact text that
        // IsFirstLaunch() compares with.
        info.IsFirstLaunch = first ? TextOf(*first) : "false";
    } catch (const std::exception& e) {
        // Not JSON (the empty text included): the defaults.
        if (BuildSettings::IsDebugBuild()) engine::Log::Info(std::string("catch ex : ") + e.what());
    }
    return info;
}

void AttributionDataHandler::OnConversionDataReceived(const std::optional<std::string>& text) {
    LogKeys("conversion data", text);
    if (!text) return;
    // The raw text is stored before parsing, so a text that yields only defaults also replaces the
    // stored one.
    UserPrefsData::Instance().SetAttributionData(*text);
    ConversionInfo parsed = ParseConversionData(text);
    // Must run before the move below overwrites the old record. Only status and channel count as a
    // change; a new campaign alone does not.
    const bool changed =
        parsed.UserCategory != conversionInfo.UserCategory || parsed.AFChannel != conversionInfo.AFChannel;
    conversionInfo = std::move(parsed);
    // IsFirstLaunch() reads the record just assigned, so a first-launch delivery asks for an
    // update even when status and channel are the same as before.
    m_needUpdate = changed || IsFirstLaunch();
    if (BuildSettings::IsDebugBuild())
        engine::Log::Info(std::string("Conversion Data Need Update") + (m_needUpdate ? "True" : "False"));
    if (m_needUpdate && AttributionInfoUpdated) AttributionInfoUpdated();
}

}  // namespace game
