/*
 * Converts table cells between text and values by splitting at separators. Reward parsing drops a
 * bad entry and goes on, while number parsing keeps a zero in its place. Formatting writes only id
 * and amount, so an item's Source is lost on a round trip.
 */
#include "game/data/ConfigValueParser.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {

std::vector<RewardItem> ConfigValueParser::ParseRewardList(std::string_view text, std::string_view source) {
    std::vector<RewardItem> out;
    for (const std::string& entry : engine::Split(text, ';')) {
        if (engine::Trim(entry).empty()) continue;
        const std::vector<std::string> parts = engine::Split(entry, ',');
        // A wrong number of parts leaves both values empty, so "10001", "10001,2,5" and "10001,x"
        // all end in the same skip below.
        const auto id = parts.size() == 2 ? engine::ParseInt(parts[0]) : std::nullopt;
        const auto amount = parts.size() == 2 ? engine::ParseInt(parts[1]) : std::nullopt;
        if (!id || !amount) {
            engine::Log::Warning(engine::Format("ParseRewardList: skipped \"{0}\" in \"{1}\"", entry, text));
            continue;
        }
        RewardItem item(*id, *amount);
        if (!source.empty()) item.Source = std::string(source);
        out.push_back(std::move(item));
    }
    return out;
}

std::string ConfigValueParser::FormatRewardList(const std::vector<RewardItem>& items) {
    std::string out;
    for (const RewardItem& item : items) {
        if (!out.empty()) out.push_back(';');
        out += engine::ToText(item.ItemID);
        out.push_back(',');
        out += engine::ToText(item.ItemValue);
    }
    return out;
}

std::string ConfigValueParser::FormatRewardList(const std::vector<RewardItem>* items) {
    // A null list formats like an empty one.
    return items ? FormatRewardList(*items) : std::string();
}

std::vector<int> ConfigValueParser::ParseIntList(std::string_view text) {
    std::vector<int> out;
    if (engine::Trim(text).empty()) return out;
    // Keeps positions: "3,x,12" gives 3, 0, 12.
    for (const std::string& part : engine::Split(text, ',')) out.push_back(engine::ParseInt(part).value_or(0));
    return out;
}

}  // namespace game
