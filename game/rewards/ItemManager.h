#pragma once
// The player's item store: coins, boosters, skill items and the unlimited time
// of their timed variants, and the saved list of rewards announced but not yet
// collected. Every grant, price and reward passes through bAddItem. Energy
// (99999) and unlimited energy (30001) go to the energy store, the ads-removed
// item (77777) to the player data. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/run/Scheduler.h"
#include "game/data/RewardItem.h"
#include "game/data/TimedItemData.h"
#include "game/framework/MonoSingleton.h"

namespace game {

class ItemManager : public MonoSingleton<ItemManager> {
    ENGINE_COMPONENT(ItemManager)
public:
    static constexpr const char* DataKey = "ItemData";
    static constexpr const char* CacheDataKey = "CacheItemData";
    // GiveCacheItem's value for "all that is pending".
    static constexpr int32_t kWholePending = 2147483647;

    // Start-up: loads the items, re-derives the unlimited times, credits the
    // rewards left pending by the last run and starts the tick.
    void InitItem();

    // Credits (positive) or spends (negative); false when refused, nothing changed.
    bool bAddItem(int32_t itemId, int32_t value, const std::string& source);
    // The record of the id, or null (also before InitItem).
    const TimedItemData* GetItemData(int32_t itemId) const;
    // "ItemChange" for the record of the id, when there is one.
    void BroadCastItemMsg(int32_t itemId) const;

    // Pending rewards.
    void AddCacheItemToMap(const std::vector<RewardItem>* items);
    void AddCacheItemToMap(const std::vector<RewardItem>& items) { AddCacheItemToMap(&items); }
    void GiveCacheItem(int32_t itemId, int32_t value, const std::string& source);
    void GiveAllCacheItem();
    const std::optional<std::vector<RewardItem>>& m_listCacheRewardItem() const { return m_cache; }

    // The one-second tick of the unlimited times (the timer calls it).
    void TimeMinus();
    void SetTicking(bool on);

    const std::optional<std::vector<TimedItemData>>& m_listItemData() const { return m_items; }

    // Back from the background: the unlimited times are derived again from their expiries.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // ExpireCD from ExpireTime for every record.
    void RederiveUnlimitedTimes();
    TimedItemData* Find(int32_t itemId);
    // Step 4 of bAddItem: the change to the item list; nullopt when refused.
    std::optional<TimedItemData> ChangeItem(int32_t itemId, int32_t value, int64_t seconds, bool timed);
    void SaveItems() const;
    void SaveCacheItems() const;
    static void Report(int32_t itemId, int64_t amount, const std::string& source);

    std::optional<std::vector<TimedItemData>> m_items;
    std::optional<std::vector<RewardItem>> m_cache;
    engine::TimerHandle m_tick;
};

}  // namespace game
