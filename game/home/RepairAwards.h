#pragma once
// The compensation awards the game server hands out on request: which of
// them may be credited, and the saved list of award texts already credited
// so that a repeated reply pays nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/RewardItem.h"

namespace game {

class JsonNode;

class RepairAwards {
public:
    static constexpr const char* kCreditedKey = "RepairAwardsCredited";
    static constexpr const char* kSource = "aboutus";

    // Coins, energy, the ads flag, the skill items, the boosters and their timed forms.
    static bool IsKnownItem(int32_t id);
    // The reply's "content"."awards" text; nothing (logged) when either is missing.
    static std::optional<std::string> AwardText(const JsonNode* data);
    // Known ids with counts from 1 to the ceiling; the rest is dropped, logged.
    static std::vector<RewardItem> Creditable(const std::string& awards, int32_t ceiling);

    static bool WasCredited(const std::string& awards);
    static void MarkCredited(const std::string& awards);
};

}  // namespace game
