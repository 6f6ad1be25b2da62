/*
 * Keeps the player's item counts and unlimited times, and beside them a list of rewards that are
 * granted but not yet credited. Grants and spends go through bAddItem, which hands energy and ad
 * removal to their own stores and puts the rest through ChangeItem, a save and a dispatch, then
 * reports them. Pending rewards enter by AddCacheItemToMap and leave by GiveCacheItem, or by
 * InitItem at the next start. An unlimited time is kept twice: ExpireCD is the seconds the tick
 * counts down, ExpireTime the absolute end from which start and resume derive those seconds again.
 */
#include "game/rewards/ItemManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/analytics/GameStatsReporter.h"
#include "game/analytics/ItemChangeRecord.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/rewards/EnergyManager.h"
#include "game/shooter/SkillItemIds.h"

namespace game {

namespace {
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();

bool FitsInt32(int64_t v) { return v >= kInt32Min && v <= kInt32Max; }

void LogOverflow(int32_t itemId, int64_t wanted) {
    engine::Log::Warning(
        engine::Format("ItemManager: item {0} would reach {1}, beyond a 32-bit count; refused", itemId, wanted));
}
}  // namespace

void ItemManager::InitItem() {
    m_items = SaveDataSerializer::Instance().Load<std::vector<TimedItemData>>(DataKey);
    // Re-derive the unlimited times first, so that pending timed grants extend
    // what is left now and not what was left when the last run ended.
    RederiveUnlimitedTimes();
    // Pending energy is credited through EnergyManager, which saves the record it holds in memory,
    // so its own record must have been loaded before this.
    GiveAllCacheItem();
    SetTicking(true);
}

// Expects m_items to be loaded. An end in the past gives 0, so a time that ran out while the game
// was closed does not show as negative.
void ItemManager::RederiveUnlimitedTimes() {
    const int64_t now = TimeFormatUtil::GetUnixSeconds();
    for (TimedItemData& item : *m_items) {
        // Held at the ends, so a saved expiry far off cannot wrap.
        const int64_t left = item.ExpireTime - now;
        item.ExpireCD = left > 0 ? static_cast<int32_t>(std::min(left, kInt32Max)) : 0;
    }
}

void ItemManager::OnApplicationPause(bool paused) {
    if (paused || !m_items) return;
    // Noted before the times are derived again: a time that ended in the background no longer
    // shows a countdown afterwards, but its listeners must still hear of the end.
    std::vector<TimedItemData> running;
    for (const TimedItemData& item : *m_items)
        if (item.HasExpireCountdown()) running.push_back(item);
    RederiveUnlimitedTimes();
    for (const TimedItemData& before : running) {
        const TimedItemData* item = GetItemData(before.ItemId);
        if (!item) continue;
        // A copy, since the erase below would leave the pointer dangling before the dispatch.
        const TimedItemData shown = *item;
        // A record whose time ran out in the background and holds nothing goes, as at a tick.
        if (shown.Num < 1 && !shown.HasExpireCountdown())
            std::erase_if(*m_items, [&](const TimedItemData& r) { return r.ItemId == shown.ItemId; });
        shown.DispatchItemChange();
    }
}

// The pointer leads into the vector and holds only until a record is added or erased. Null means
// no such record, or no list yet.
TimedItemData* ItemManager::Find(int32_t itemId) {
    if (!m_items) return nullptr;
    for (TimedItemData& item : *m_items)
        if (item.ItemId == itemId) return &item;
    return nullptr;
}

const TimedItemData* ItemManager::GetItemData(int32_t itemId) const {
    return const_cast<ItemManager*>(this)->Find(itemId);
}

void ItemManager::BroadCastItemMsg(int32_t itemId) const {
    if (const TimedItemData* item = GetItemData(itemId)) item->DispatchItemChange();
}

// False means refused, with nothing reported. For timed items the value is in minutes: 30 becomes
// 1800 s.
bool ItemManager::bAddItem(int32_t itemId, int32_t value, const std::string& source) {
    int64_t reported = value;
    if (itemId == SkillItemIds::Item_Enegy_Endless) {
        const int64_t seconds = static_cast<int64_t>(value) * 60;
        if (!FitsInt32(seconds)) {
            LogOverflow(itemId, seconds);
            return false;
        }
        EnergyManager::Instance().AddEnergyVipTime(static_cast<int32_t>(seconds));
    } else if (itemId == SkillItemIds::Item_Energy) {
        // The energy store's answer: a spend it refuses is no spend here either.
        if (!EnergyManager::Instance().bAddEnergy(value)) return false;
    } else if (itemId == SkillItemIds::Item_RemoveAd) {
        // Only a grant removes the advertisements.
        if (value < 0) return false;
        if (value == 0) return true;
        PlayerDataHub::SetRemovedAd(true);
    } else {
        // A timed item is stored under the id it maps to, so the unlimited time and the count of
        // an item share one record. Report still gets the id that was asked for.
        const auto [timed, id] = SkillItemIds::MapToTimedItem(itemId);
        const int64_t seconds = timed ? static_cast<int64_t>(value) * 60 : 0;
        if (timed) reported = seconds;
        TimedItemData* item = Find(id);
        if (!timed && item && value < 0 && item->HasExpireCountdown()) return true;  // free while unlimited
        auto changed = ChangeItem(id, value, seconds, timed);
        if (!changed) return false;
        // Saved before anyone hears of it: a listener that flushes writes the change too.
        SaveItems();
        // Dispatches the copy from ChangeItem, because a record spent down to zero may already
        // have left the list.
        changed->DispatchItemChange();
    }
    Report(itemId, reported, source);
    return true;
}

// Changes the list in memory only; the caller saves. Returns a copy of the record as changed, or
// nullopt when the change is refused.
std::optional<TimedItemData> ItemManager::ChangeItem(int32_t id, int32_t value, int64_t seconds, bool timed) {
    if (!m_items) m_items.emplace();
    TimedItemData* item = Find(id);
    const int64_t now = TimeFormatUtil::GetUnixSeconds();
    if (timed) {
        // New time is added to what is left: 120 s left plus 30 minutes gives 1920 s. A negative
        // amount may shorten the time, but not below zero.
        const int64_t total = seconds + (item ? item->ExpireCD : 0);
        if (total < 0) return std::nullopt;
        if (total > kInt32Max) {
            LogOverflow(id, total);
            return std::nullopt;
        }
        if (!item) {
            m_items->emplace_back(id);
            item = &m_items->back();
        }
        item->ExpireCD = static_cast<int32_t>(total);
        // Set together with ExpireCD, so that a later start or resume derives the same remaining
        // time.
        item->ExpireTime = now + total;
        return *item;
    }
    if (!item) {
        // A spend of an item the player does not hold is refused and creates no record.
        if (value < 0) return std::nullopt;
        TimedItemData made(id);
        made.Num = value;
        m_items->push_back(made);
        return made;
    }
    const int64_t count = static_cast<int64_t>(item->Num) + value;
    if (count < 0) return std::nullopt;
    if (count > kInt32Max) {
        LogOverflow(id, count);
        return std::nullopt;
    }
    item->Num = static_cast<int32_t>(count);
    // Copied before the erase, so listeners can still be told that the count is now 0.
    TimedItemData touched = *item;
    // A record with no count left stays while its unlimited time runs, as the time lives in the
    // same record.
    if (count == 0 && !item->HasExpireCountdown())
        std::erase_if(*m_items, [id](const TimedItemData& r) { return r.ItemId == id; });
    return touched;
}

void ItemManager::Report(int32_t itemId, int64_t amount, const std::string& source) {
    const std::string id = engine::ToText(itemId);
    const std::string amountText = engine::ToText(amount);
    const char* currency = itemId == SkillItemIds::Item_CoinID ? "Gold" : "Item";
    // The amount fits by now: plain amounts come from a 32-bit value, and timed seconds were
    // bounded in ChangeItem.
    const auto num = static_cast<int32_t>(amount);
    if (amount >= 0) {
        ItemChangeRecord record = ItemChangeRecord::Create(id, amountText, 0, num, source);
        GameStatsReporter::ReportPropChange(false, id, record, true);
        ProgressionAnalytics::DesignEvent("PropsGet:" + id + ":" + source, static_cast<double>(amount));
        ProgressionAnalytics::ResourceEvent(platform::ResourceFlow::Source, currency, static_cast<float>(amount),
                                            source, id);
    } else {
        // Costs are sent as positive numbers, with the direction given by the event name and the
        // flow; the change record keeps the signed amount.
        ProgressionAnalytics::DesignEvent("PropsCost:" + id + ":" + source, static_cast<double>(-amount));
        ItemChangeRecord record = ItemChangeRecord::Create(id, amountText, 1, num, source);
        GameStatsReporter::ReportPropChange(true, id, record, true);
        ProgressionAnalytics::ResourceEvent(platform::ResourceFlow::Sink, currency, static_cast<float>(-amount), source,
                                            id);
    }
}

void ItemManager::AddCacheItemToMap(const std::vector<RewardItem>* items) {
    if (!items) return;
    if (!m_cache) m_cache.emplace();
    for (const RewardItem& copy : *items) {
        // Holds one entry per item id: 5 pending plus 3 more become a single entry of 8, which
        // keeps the source of the first.
        auto same = std::find_if(m_cache->begin(), m_cache->end(),
                                 [&](const RewardItem& r) { return r.ItemID == copy.ItemID; });
        if (same == m_cache->end()) {
            m_cache->push_back(copy);
            continue;
        }
        const int64_t sum = static_cast<int64_t>(same->ItemValue) + copy.ItemValue;
        if (!FitsInt32(sum)) {
            LogOverflow(copy.ItemID, sum);
            // Only the overflowing reward is left out; the others in the list are still booked.
            continue;
        }
        same->ItemValue = static_cast<int32_t>(sum);
    }
    SaveCacheItems();
}

namespace {
// A credit out of the pending rewards writes two records (the pending list and the
// item); both stores flush now so the throttle holds the next flush back and the
// two reach the disk together: a kill can neither lose the credit nor repeat it.
void FlushBeforeCredit() {
    PrefsStore::Instance().Save(true);
    LocalSaveStore::Instance().Save(true);
}
}  // namespace

// Credits only what is booked: without an entry for the item nothing happens, so repeating a call
// after the entry is used up gives nothing.
void ItemManager::GiveCacheItem(int32_t itemId, int32_t value, const std::string& source) {
    if (!m_cache) return;
    auto entry =
        std::find_if(m_cache->begin(), m_cache->end(), [&](const RewardItem& r) { return r.ItemID == itemId; });
    if (entry == m_cache->end()) return;
    if (value < 1) {
        engine::Log::Warning(
            engine::Format("ItemManager: a pending credit of {0} x {1} is no credit; ignored", value, itemId));
        return;
    }
    // An entry with nothing to give is dropped from the list without a credit.
    if (entry->ItemValue < 1) {
        m_cache->erase(entry);
        SaveCacheItems();
        return;
    }
    int32_t amount = value == kWholePending ? entry->ItemValue : value;
    // Has to come before either record changes, so that the reduced list and the credited item are
    // held back for the same later flush.
    FlushBeforeCredit();
    // With 8 pending, a credit of 5 leaves 3, while a credit of 10 pays out 8 and removes the
    // entry.
    if (static_cast<int64_t>(entry->ItemValue) - amount < 1) {
        amount = entry->ItemValue;  // never more than is pending
        m_cache->erase(entry);
    } else {
        entry->ItemValue -= amount;
    }
    // Written before the credit, because bAddItem tells listeners, and a flush by one of them must
    // not store the item beside an entry that still owes it.
    SaveCacheItems();
    bAddItem(itemId, amount, source);
}

void ItemManager::GiveAllCacheItem() {
    m_cache = SaveDataSerializer::Instance().Load<std::vector<RewardItem>>(CacheDataKey);
    if (m_cache->empty()) return;
    // One entry at a time, each leaving the list as it is credited: a flush between
    // two entries (a listener's) writes a list that matches the items.
    const std::vector<RewardItem> pending = *m_cache;
    // Runs over a copy, as crediting erases from m_cache and a listener may change it too. The
    // match on all three fields passes over an entry that is no longer there.
    for (const RewardItem& entry : pending) {
        auto it = std::find_if(m_cache->begin(), m_cache->end(), [&](const RewardItem& r) {
            return r.ItemID == entry.ItemID && r.ItemValue == entry.ItemValue && r.Source == entry.Source;
        });
        if (it == m_cache->end()) continue;
        FlushBeforeCredit();
        // Copied out because the erase ends the element that it points to.
        const RewardItem credit = *it;
        m_cache->erase(it);
        SaveCacheItems();
        if (credit.ItemValue > 0) bAddItem(credit.ItemID, credit.ItemValue, credit.Source);
    }
    m_cache->clear();
    SaveCacheItems();
}

// Counts each running time down by one second. Nothing is saved here: the stored ExpireTime does
// not change, and the seconds are derived from it at the next start.
void ItemManager::TimeMinus() {
    if (!m_items) return;
    // Walk by index over a list that may shrink, visiting every record once.
    for (size_t i = 0; i < m_items->size();) {
        TimedItemData& item = (*m_items)[i];
        if (!item.HasExpireCountdown()) {
            ++i;
            continue;
        }
        item.ExpireCD = item.ExpireCD > 1 ? item.ExpireCD - 1 : 0;
        // The dispatch uses a copy and comes last, since the erase ends the reference and a
        // listener may change the list. After an erase i stays put, because the next record has
        // moved into its place.
        const TimedItemData copy = item;
        if (copy.Num < 1 && !copy.HasExpireCountdown()) m_items->erase(m_items->begin() + static_cast<ptrdiff_t>(i));
        else ++i;
        copy.DispatchItemChange();
    }
}

void ItemManager::SetTicking(bool on) {
    engine::Engine::Get().scheduler().Cancel(m_tick);
    if (!on) return;
    // Ticks once right away, so listeners hear of the running times without waiting a second; the
    // old timer was cancelled above, which keeps it to one.
    TimeMinus();
    m_tick = InvokeRepeating([this] { TimeMinus(); }, 1.0f, 1.0f);
}

void ItemManager::SaveItems() const {
    // With no list loaded nothing is written, so an early call cannot replace the saved items with
    // an empty list.
    if (m_items) SaveDataSerializer::Instance().Save(DataKey, *m_items);
}

void ItemManager::SaveCacheItems() const {
    if (m_cache) SaveDataSerializer::Instance().Save(CacheDataKey, *m_cache);
}

// The repeating callback captures a plain this and must end with the object.
void ItemManager::OnDestroy() { engine::Engine::Get().scheduler().Cancel(m_tick); }

}  // namespace game
