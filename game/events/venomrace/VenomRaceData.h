#pragma once
// The race's saved record ("VenomRaceData"): the activity description and the
// player's race against 19 simulated opponents over 7 stages.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "game/events/venomrace/VenomRaceConfig.h"
#include "game/framework/JsonValueTypeRegistry.h"

namespace game {

// One simulated opponent.
struct VenomRaceRobotData {
    int32_t headId = 0;   // 1 to 15
    int32_t frameId = 0;  // always 1
    int32_t posX = 0;     // local position on the track after its last move; 0 when not placed
    int32_t posY = 0;

    template <class V> void Fields(V& v) {
        v("headId", headId);
        v("frameId", frameId);
        v("posX", posX);
        v("posY", posY);
    }
};

struct PlayerVenomRaceData {
    static constexpr int32_t kStages = 7;
    static constexpr size_t kRobotCount = 20;   // entry 0 is never shown: the player takes slot 0
    static constexpr size_t kStageEntries = 8;  // stages 0 to 7

    int32_t currentLevel = 0;  // 0 to 7 (7: finished); -1 while a level is played
    int32_t lastWinPersonCount = 0;
    std::vector<VenomRaceRobotData> venomRaceRobotDatas;
    std::vector<int32_t> perTurnWinPersonCount;  // still in the race at each stage
    int64_t endTime = 0;
    bool isJoin = false;
    bool isEnd = false;

    bool IsRaceTimeUp() const;
    bool IsRaceRunning() const { return isJoin && !IsRaceTimeUp() && !isEnd; }
    // Entry of the stage list, 0 for a stage outside it.
    int32_t PersonCountAt(int32_t stage) const;

    template <class V> void Fields(V& v) {
        v("currentLevel", currentLevel);
        v("lastWinPersonCount", lastWinPersonCount);
        v("venomRaceRobotDatas", venomRaceRobotDatas);
        v("perTurnWinPersonCount", perTurnWinPersonCount);
        v("endTime", endTime);
        v("isJoin", isJoin);
        v("isEnd", isEnd);
    }
};

struct VenomRaceData {
    std::optional<VenomRaceConfig> venomRaceConfig;
    std::optional<PlayerVenomRaceData> playerVenomRaceData;

    // Both made on first use when the record holds none.
    VenomRaceConfig& GetVenomRaceConfig() {
        if (!venomRaceConfig) venomRaceConfig.emplace();
        return *venomRaceConfig;
    }
    PlayerVenomRaceData& GetPlayerVenomRaceData() {
        if (!playerVenomRaceData) playerVenomRaceData.emplace();
        return *playerVenomRaceData;
    }

    // Written under both spellings the saved data carries (the properties and
    // the fields); read from whichever is present and not null.
    template <class V> void Fields(V& v) {
        if constexpr (std::is_same_v<V, JsonRecordReader>) {
            std::optional<PlayerVenomRaceData> player;
            std::optional<VenomRaceConfig> config;
            v("PlayerVenomRaceData", player);
            v("VenomRaceConfig", config);
            if (config) venomRaceConfig = std::move(config);
            if (player) playerVenomRaceData = std::move(player);
            config.reset();
            player.reset();
            v("venomRaceConfig", config);
            v("playerVenomRaceData", player);
            if (config) venomRaceConfig = std::move(config);
            if (player) playerVenomRaceData = std::move(player);
        } else {
            v("PlayerVenomRaceData", playerVenomRaceData);
            v("VenomRaceConfig", venomRaceConfig);
            v("venomRaceConfig", venomRaceConfig);
            v("playerVenomRaceData", playerVenomRaceData);
        }
    }
};

}  // namespace game
