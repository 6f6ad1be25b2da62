#pragma once
// Text formats of single cells inside configuration tables.
//
//   reward list   "10001,2;88888,500"   item id and amount joined by ",", entries by ";"
//   level list    "3,12,40"             numbers joined by ","

#include <string>
#include <string_view>
#include <vector>

#include "game/data/RewardItem.h"

namespace game {

class ConfigValueParser {
public:
    // Empty entries (a trailing ";") are skipped. An entry that is not two integers
    // is skipped and logged. A non-empty source replaces "Unknown" on every entry.
    static std::vector<RewardItem> ParseRewardList(std::string_view text, std::string_view source = {});
    // The same format back, without a trailing separator.
    static std::string FormatRewardList(const std::vector<RewardItem>& items);
    static std::string FormatRewardList(const std::vector<RewardItem>* items);

    // A part that is not a number counts as 0; blank text is an empty list.
    static std::vector<int> ParseIntList(std::string_view text);
};

}  // namespace game
