#pragma once
// The item and energy stores and the day clock live above the player data and
// the start-up, which reach them through these calls. The stores fill them
// when the game registers its parts (RewardStores::Connect); while a call is
// empty its caller logs it once and goes on as if nothing was held.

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
    // ItemManager.GetItemData(id).Num, or 0 without a record.
    std::function<int64_t(int32_t itemId)> itemCount;
    // Start-up: EnergyManager.InitEnergy, ItemManager.InitItem, TodayCountingDown.Init.
    std::function<void(bool withForceQuitPenalty)> initEnergy;
    std::function<void()> initItems;
    std::function<void()> initDayClock;

    static RewardStoreHooks& Get() {
        static RewardStoreHooks hooks;
        return hooks;
    }
};

}  // namespace game
