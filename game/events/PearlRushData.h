#pragma once
// The pearl rush's saved record ("PearlRushData"): the run the player takes
// part in or last saw, the player's state in it, and the first places won.

#include <cstdint>
#include <optional>

#include "game/events/PearlRushConfig.h"
#include "game/events/PlayerPearlRushData.h"

namespace game {

struct PearlRushData {
    std::optional<PearlRushConfig> pearlRushConfig;
    std::optional<PlayerPearlRushData> playerDataPearlRush;
    int32_t firstCount = 0;  // first-place rewards collected

    // Both made on first use when the record holds none. (The config's reader
    // carries a Get: a member function cannot share its type's name.)
    PearlRushConfig& GetPearlRushConfig() {
        if (!pearlRushConfig) pearlRushConfig.emplace();
        return *pearlRushConfig;
    }
    PlayerPearlRushData& PlayerDataPearlRush() {
        if (!playerDataPearlRush) playerDataPearlRush.emplace();
        return *playerDataPearlRush;
    }

    template <class V> void Fields(V& v) {
        v("pearlRushConfig", pearlRushConfig);
        v("playerDataPearlRush", playerDataPearlRush);
        v("firstCount", firstCount);
    }
};

}  // namespace game
