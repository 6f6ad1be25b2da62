#pragma once
// Mobile country code (three digits, as text) to two-letter country code.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

class MccCountryTable {
public:
    // "mmc" is the game's own spelling of "mcc", kept on purpose.
    static const std::unordered_map<std::string, std::string>& mmcToCountry();
    // The entries in their filling order.
    static const std::vector<std::pair<std::string, std::string>>& Entries();
    // Empty text for a code that is not in the table.
    static std::string Lookup(std::string_view mcc);
};

}  // namespace game
