#pragma once
// The item and energy stores live above the player data. The player data hub
// reaches them through these calls, which the start-up fills; while a call is
// empty the hub logs it once and goes on as if nothing was held.

#include <cstdint>
#include <functional>

namespace game {

struct RewardStoreHooks {
    // EnergyManager.bAddEnergy: true when done.
    std::function<bool(int32_t amount)> addEnergy;
    // EnergyManager.SetForceQuit.
    std::function<void(bool on)> setForceQuit;
    // Whether the item's unlimited time runs (the base id's record has a countdown).
    std::function<bool(int32_t itemId)> isTimedItemRunning;

    static RewardStoreHooks& Get() {
        static RewardStoreHooks hooks;
        return hooks;
    }
};

}  // namespace game
