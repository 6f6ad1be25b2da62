#pragma once
// The level chest a level counts towards: it pays at LevelId and fills over
// the Step levels up to it. Chests stand at 9, then every 10 levels to 299,
// every 20 to 599, every 40 after; each pays 50 coins and, in turn, 5 minutes
// of double reward, of booster 1 and of booster 2.

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/data/RewardItem.h"

namespace game {

struct LevelChestConfig {
    int32_t LevelId = 0;
    int32_t Step = 0;
    std::string_view Rewards;  // "item|amount" joined by commas

    // Unreadable numbers are logged and read as 0; the source is "LevelChest".
    std::vector<RewardItem> GetRewards() const;
};

// Without a table, in constant time: the chest of the level (levels below 1 count as 1).
LevelChestConfig GetLevelChestConfig(int32_t level);

}  // namespace game
