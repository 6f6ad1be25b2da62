// Today's purchase counts of the shop packs, emptied each new day, and the
// shop list they filter.
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"

namespace game {

namespace {

constexpr int32_t kDailyPack = 1;
constexpr int32_t kRemoveAdsPack = 2;

// The reference is to the shared record itself, so a count written through it is what the next
// SaveRecord stores.
std::map<int32_t, int32_t>& DayCounts() {
    return EnsureRecord(PlayerDataHub::m_mapShopBuyDayCountDic, PlayerDataHub::ShopDataKey);
}

}  // namespace

// The emptied map is saved at once, so a restart later on the same day does not bring back
// yesterday's counts. The list is rebuilt after the clearing because its filter reads these
// counts, and before the log line, which dereferences the list.
void PlayerDataHub::LoadShopDayBuyCounts(bool isNewDay) {
    m_mapShopBuyDayCountDic = SaveDataSerializer::Instance().Load<std::map<int32_t, int32_t>>(ShopDataKey);
    if (isNewDay) {
        m_mapShopBuyDayCountDic->clear();
        SaveRecord(m_mapShopBuyDayCountDic, ShopDataKey);
    }
    RefreshShopList();
    engine::Log::Info(engine::Format("Shop: {0} packs listed, {1} counted today", m_ProperShopList->size(),
                                     m_mapShopBuyDayCountDic->size()));
}

// Looks up with find instead of operator[], so asking about a pack that was never bought adds no
// zero entry to the saved map.
int32_t PlayerDataHub::GetShopDayBuyCount(int32_t packId) {
    const std::map<int32_t, int32_t>& counts = DayCounts();
    auto it = counts.find(packId);
    return it == counts.end() ? 0 : it->second;
}

void PlayerDataHub::AddShopDayBuyCount(int32_t packId, int32_t count, bool refreshList) {
    const std::optional<ShopPackConfig> pack = ConfigRegistry::GetShopPack(packId);
    if (!pack) {
        engine::Log::Error(engine::Format("AddShopDayBuyCount: no shop pack {0}; nothing is counted", packId));
        return;
    }
    // This pack's place in the list hangs on IsAdsRemoved, not on a count, so a rebuild is all it
    // needs.
    if (pack->PackType == kRemoveAdsPack) {
        if (refreshList) RefreshShopList();
        return;
    }
    if (pack->DayBuyCount < 1) return;  // unlimited packs are not counted
    int32_t& bought = DayCounts()[packId];
    bought = AddClamped(bought, count);
    SaveRecord(m_mapShopBuyDayCountDic, ShopDataKey);
    // The list can change only once the limit is reached: with a limit of 3, going from 1 to 2
    // skips the rebuild and going from 2 to 3 runs it.
    if (refreshList && bought >= pack->DayBuyCount) RefreshShopList();
}

void PlayerDataHub::RefreshShopList() {
    if (!m_ProperShopList) m_ProperShopList.emplace();
    m_ProperShopList->clear();
    const bool adsRemoved = IsAdsRemoved();
    for (const ShopPackConfig& pack : *ConfigRegistry::GetShopModel()) {
        // With a limit of 3 the pack stays listed at counts 0 to 2 and drops out at 3. A limit of
        // 0 hides it from the start, since 0 >= 0, and a negative limit never hides it.
        if (pack.PackType == kDailyPack && pack.DayBuyCount >= 0 && GetShopDayBuyCount(pack.ID) >= pack.DayBuyCount)
            continue;
        if (pack.PackType == kRemoveAdsPack && adsRemoved) continue;
        m_ProperShopList->push_back(pack);
    }
    // Sent after the loop, so listeners that read the list find it complete.
    GameEventBus::Instance().Send(GameEvents::ShopListChanged);
}

}  // namespace game
