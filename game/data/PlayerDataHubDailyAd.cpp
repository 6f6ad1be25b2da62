// Daily advertisement rewards: coins for each rewarded advertisement of the
// day, up to the rows of the table; the count starts again each new day.
#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"

namespace game {

namespace {
constexpr const char* kDailyAdConfigError = "InitDailyAdModel Error\uFF1A";
}  // namespace

// The data must be loaded before the log line, which reads the count from it, and the table before
// the availability shown there.
void PlayerDataHub::InitDailyAd(bool isNewDay) {
    LoadDailyAdConfig();
    LoadDailyAdData(isNewDay);
    engine::Log::Info(
        engine::Format("DailyAd: available {0}, watched today {1}", IsDailyAdAvailable(), m_DailyAdData->m_nWatchedAd));
}

void PlayerDataHub::LoadDailyAdConfig() {
    FeatureConfig::LoadOrLog(m_DailyAdModel, DailyAdTable, DailyAdTable, {}, kDailyAdConfigError);
}

void PlayerDataHub::LoadDailyAdData(bool isNewDay) {
    m_DailyAdData = SaveDataSerializer::Instance().Load<DailyAdData>(DailyAdDataKey);
    if (!isNewDay) return;
    // Saved straight away, so the new day's zero holds even if the game closes before an
    // advertisement is watched.
    m_DailyAdData->m_nWatchedAd = 0;
    SaveDailyAdData();
}

void PlayerDataHub::SaveDailyAdData() { SaveRecord(m_DailyAdData, DailyAdDataKey); }

// The watched count is compared with the number of reward rows: with 5 rows, counts 0 to 4 leave
// an advertisement open and 5 does not. A negative count is taken as 0, since the cast would turn
// it into a huge number.
bool PlayerDataHub::IsDailyAdAvailable() {
    if (!m_DailyAdModel || !m_DailyAdData) return false;
    return GetCurrentLevel() >= m_DailyAdModel->OpenLevel &&
           static_cast<size_t>(std::max(m_DailyAdData->m_nWatchedAd, 0)) < m_DailyAdModel->RewardList.size();
}

// Searches by the row's Stage value, not by its position; null means no table or no such stage.
const DailyAdReward* PlayerDataHub::GetDailyAdReward(int32_t stage) {
    if (!m_DailyAdModel) return nullptr;
    for (const DailyAdReward& row : m_DailyAdModel->RewardList)
        if (row.Stage == stage) return &row;
    return nullptr;
}

void PlayerDataHub::SetDailyAdWatchedCount(int32_t count) {
    // Replaces the count instead of adding to it, so the caller passes the new total.
    EnsureRecord(m_DailyAdData, DailyAdDataKey).m_nWatchedAd = count;
    SaveDailyAdData();
}

}  // namespace game
