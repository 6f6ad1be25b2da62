// The lucky wheel: daily spins refilled each new day, free spins given once,
// a weighted roll over the wheel slots and the spin-count boxes.
#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/HomePopupSequencer.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/WeightedRandomUtils.h"

namespace game {

namespace {

constexpr const char* kTurntableConfigError = "LoadTurntableModel Error\uFF1A";
// The progress bar has four equal segments, one per count box.
const std::vector<float> kBoxSegments = {0.25f, 0.25f, 0.25f, 0.25f};

// Filled on the first call that finds matching slots and returned as it is afterwards. An empty
// cache counts as not filled, so calls made before the table is loaded do no harm: the next call
// scans again. The caller gets a reference into the cache, which LoadTurntableConfig empties.
const std::vector<TurntableSlotConfig>& CachedSlots(std::vector<TurntableSlotConfig>& cache, int32_t packType) {
    if (cache.empty() && PlayerDataHub::m_TurnTableModel)
        for (const TurntableSlotConfig& slot : PlayerDataHub::m_TurnTableModel->turnTableModels)
            if (slot.PackType == packType) cache.push_back(slot);
    return cache;
}

TurntableData& Wheel() { return EnsureRecord(PlayerDataHub::m_TurnTableData, PlayerDataHub::TurntableDataKey); }

}  // namespace

// The table must come before the record, because the daily and free spin counts are taken from it.
void PlayerDataHub::InitTurntable(bool isNewDay) {
    LoadTurntableConfig();
    LoadTurntableData(isNewDay);
    const TurntableData& wheel = *m_TurnTableData;
    engine::Log::Info(engine::Format("Turntable: open {0}, daily spins {1}, free spins {2}, total {3}",
                                     IsTurntableOpen(), wheel.m_nTurnCount, wheel.m_nFreeCount,
                                     wheel.m_nTotalTurnCount));
}

void PlayerDataHub::LoadTurntableConfig() {
    // The slot lists are rebuilt from the table loaded now.
    NormalModels.clear();
    CountModel.clear();
    FeatureConfig::LoadOrLog(m_TurnTableModel, TurntableTable, TurntableTable, {}, kTurntableConfigError);
}

void PlayerDataHub::LoadTurntableData(bool isNewDay) {
    // Asked before anything is saved here: a save under this key would make a new player look like
    // an old one and withhold the free spins.
    const bool firstRecord = !LocalSaveStore::Instance().HasKey(TurntableDataKey);
    m_TurnTableData = SaveDataSerializer::Instance().Load<TurntableData>(TurntableDataKey);
    const int32_t daily = m_TurnTableModel ? m_TurnTableModel->maxTurnCount : 0;
    if (firstRecord) {
        // Free spins come with the first record only.
        m_TurnTableData->m_nTurnCount = daily;
        m_TurnTableData->m_nFreeCount = m_TurnTableModel ? m_TurnTableModel->freeTurnCount : 0;
        SaveTurntableData();
    }
    // The daily count is set, not added to: 2 spins left over with an allowance of 5 give 5, not
    // 7. Free spins are left alone.
    if (isNewDay) {
        m_TurnTableData->m_nTurnCount = daily;
        SaveTurntableData();
    }
}

void PlayerDataHub::SaveTurntableData() { SaveRecord(m_TurnTableData, TurntableDataKey); }

// The level being played is the highest passed one plus 1, so an open level of 10 is met once
// level 9 is passed. The sum is made in 64 bits so that it cannot overflow. Without a table the
// wheel is closed.
bool PlayerDataHub::IsTurntableOpen() {
    return m_TurnTableModel && static_cast<int64_t>(GetMaxPassedLevel()) + 1 >= m_TurnTableModel->openLevel;
}

// Looks at the daily spins only; remaining free spins do not make this true.
bool PlayerDataHub::HasTurntableSpins() { return Wheel().m_nTurnCount > 0; }

// Returns true when the wheel should pop up now. The flag is saved before returning, so a restart
// does not pop it up again, and a refusal leaves the flag unset for a later try.
bool PlayerDataHub::TryPopTurntable() {
    if (Wheel().m_bPoped || !IsTurntableOpen() || !HasTurntableSpins() || HomePopupSequencer::IsPopBudgetUsedUp())
        return false;
    m_TurnTableData->m_bPoped = true;
    SaveTurntableData();
    return true;
}

void PlayerDataHub::UseFreeTurntableSpin() {
    TurntableData& wheel = Wheel();
    wheel.m_nFreeCount -= 1;
    // A free spin moves the player towards the count boxes just as a daily one does.
    wheel.m_nTotalTurnCount = AddClamped(wheel.m_nTotalTurnCount, 1);
    SaveTurntableData();
}

// With no daily spins left nothing changes, so the total for the count boxes does not grow either.
void PlayerDataHub::ConsumeTurntableSpin() {
    TurntableData& wheel = Wheel();
    if (wheel.m_nTurnCount <= 0) return;
    wheel.m_nTurnCount -= 1;
    wheel.m_nTotalTurnCount = AddClamped(wheel.m_nTotalTurnCount, 1);
    SaveTurntableData();
}

// Returns a position counted from 1, which leaves 0 to mean that there are no wheel slots: picked
// index 2 comes back as 3. It only rolls; spending the spin is left to the two methods above.
int32_t PlayerDataHub::RollTurntableReward() {
    const std::vector<TurntableSlotConfig>& slots = GetTurntableNormalRewards();
    if (slots.empty()) return 0;
    std::vector<int> weights;
    weights.reserve(slots.size());
    for (const TurntableSlotConfig& slot : slots) weights.push_back(slot.weight);
    return WeightedRandomUtils::PickIndex(weights) + 1;
}

const std::vector<TurntableSlotConfig>& PlayerDataHub::GetTurntableNormalRewards() {
    return CachedSlots(NormalModels, TurntableSlotConfig::kWheelSlot);
}

const std::vector<TurntableSlotConfig>& PlayerDataHub::GetTurntableCountRewards() {
    return CachedSlots(CountModel, TurntableSlotConfig::kCountBox);
}

// A kind other than the count box falls back to the wheel slots.
const std::vector<TurntableSlotConfig>& PlayerDataHub::GetTurntableRewards(int32_t kind) {
    return kind == TurntableSlotConfig::kCountBox ? GetTurntableCountRewards() : GetTurntableNormalRewards();
}

// Returns 0 for a box not yet reached or not existing, 1 for one ready to claim and 2 for one
// already claimed. For a count box, weight is the number of spins needed, not a chance: with a
// weight of 10, a total of 9 gives 0 and a total of 10 gives 1.
int32_t PlayerDataHub::GetTurntableCountRewardState(int32_t boxIndex) {
    const std::vector<TurntableSlotConfig>& boxes = GetTurntableCountRewards();
    if (boxIndex < 0 || static_cast<size_t>(boxIndex) >= boxes.size()) return 0;
    TurntableData& wheel = Wheel();
    if (!wheel.m_listCountAwarded) wheel.m_listCountAwarded.emplace();
    if (wheel.m_nTotalTurnCount < boxes[static_cast<size_t>(boxIndex)].weight) return 0;
    const std::vector<int32_t>& claimed = *wheel.m_listCountAwarded;
    return std::find(claimed.begin(), claimed.end(), boxIndex) != claimed.end() ? 2 : 1;
}

// Records the claim only; no reward is given here. Claiming the same box twice leaves one entry.
void PlayerDataHub::MarkTurntableCountRewardClaimed(int32_t boxIndex) {
    TurntableData& wheel = Wheel();
    if (!wheel.m_listCountAwarded) wheel.m_listCountAwarded.emplace();
    std::vector<int32_t>& claimed = *wheel.m_listCountAwarded;
    if (std::find(claimed.begin(), claimed.end(), boxIndex) == claimed.end()) claimed.push_back(boxIndex);
    // With four boxes, index 3 ends the cycle. Spins beyond the last threshold are not carried
    // over, and with the total at 0 earlier boxes have to be reached again.
    if (static_cast<size_t>(boxIndex) + 1 == GetTurntableCountRewards().size()) {
        // The last box: a new cycle of boxes.
        wheel.m_nTotalTurnCount = 0;
        claimed.clear();
    }
    SaveTurntableData();
}

// The thresholds are the box weights in table order, passed along with the four bar segments.
// Since the total returns to 0 after the last box, the bar starts over with it.
float PlayerDataHub::GetTurntableProgress() {
    std::vector<int> thresholds;
    for (const TurntableSlotConfig& box : GetTurntableCountRewards()) thresholds.push_back(box.weight);
    return WeightedRandomUtils::AccumulateOverThresholds(Wheel().m_nTotalTurnCount, thresholds, kBoxSegments);
}

}  // namespace game
