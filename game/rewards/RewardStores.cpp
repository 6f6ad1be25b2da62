/*
 * Each hook is a capture-free lambda that fetches its singleton when it is called, so Connect
 * itself creates no store, and running it again just assigns the same calls anew.
 */
#include "game/rewards/RewardStores.h"

#include "game/data/RewardStoreHooks.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/TodayCountingDown.h"

namespace game::RewardStores {

void Connect() {
    auto& hooks = RewardStoreHooks::Get();
    hooks.addEnergy = [](int32_t amount) { return EnergyManager::Instance().bAddEnergy(amount); };
    hooks.setForceQuit = [](bool on) { EnergyManager::Instance().SetForceQuit(on); };
    // An id the item store has no data for counts as not running.
    hooks.isTimedItemRunning = [](int32_t itemId) {
        const TimedItemData* item = ItemManager::Instance().GetItemData(itemId);
        return item && item->HasExpireCountdown();
    };
    // An id without data gives a count of 0.
    hooks.itemCount = [](int32_t itemId) -> int64_t {
        const TimedItemData* item = ItemManager::Instance().GetItemData(itemId);
        return item ? item->Num : 0;
    };
    hooks.initEnergy = [](bool withForceQuitPenalty) { EnergyManager::Instance().InitEnergy(withForceQuitPenalty); };
    hooks.initItems = [] { ItemManager::Instance().InitItem(); };
    hooks.initDayClock = [] { TodayCountingDown::Instance().Init(); };
}

}  // namespace game::RewardStores
