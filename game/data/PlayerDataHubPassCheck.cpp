// The pass: the season's state from its time window and open levels, its
// one-second countdown and "PassCheckMsg", the gates on earning experience and
// the claimed rewards.
#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/TimeFormatUtil.h"

namespace game {

namespace {

// The reference is to the hub's own record, so callers change it in place and then save it
// themselves.
PassCheckData& Pass() { return EnsureRecord(PlayerDataHub::m_PassCheckData, PlayerDataHub::PassCheckDataKey); }

// The last won level's experience, when it is set, joins the pending experience.
void MoveFightExpToPending(PassCheckData& pass) {
    // Both numbers must be above 0. An experience of 40 with factor 2 adds 80; the product is
    // taken in 64 bits and clamped before it is added.
    if (pass.m_nFightAddExp > 0 && pass.m_nFightAddExpFactor > 0)
        pass.m_nWaitToAddExp = AddClamped(
            pass.m_nWaitToAddExp, ClampToInt32(static_cast<int64_t>(pass.m_nFightAddExp) * pass.m_nFightAddExpFactor));
}

}  // namespace

// Parts are separated by semicolons and their fields by commas: "5,20;6,1" gives two items, 5 with
// 20 and 6 with 1. A field that is no number falls back to 0.
std::vector<RewardItem> PassLevelReward::GetRewardItems() const {
    std::vector<RewardItem> items;
    for (const std::string& part : engine::Split(reward, ';')) {
        // Skips the gap left by a trailing or doubled semicolon, which would otherwise become an
        // item.
        if (part.empty()) continue;
        const std::vector<std::string> fields = engine::Split(part, ',');
        // Guards the index, so a part with too few fields does not read past the end.
        const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
        items.emplace_back(FormatUtils::ParseIntOr(field(0), 0), FormatUtils::ParseIntOr(field(1), 0), kSource);
    }
    return items;
}

void PlayerDataHub::InitPassCheck(bool) {
    // Called for its effect: the record must exist before the lines below dereference
    // m_PassCheckData, even when no configuration arrives.
    Pass();
    m_PassCheckModel = FeatureConfig::LoadRemote<PassCheckConfig>(PassCheckTable, {});
    // A different season number wipes the progress and takes the new number. Without a
    // configuration the old record is left alone, so a failed load costs the player nothing.
    if (m_PassCheckModel && m_PassCheckData->m_nPerioid != m_PassCheckModel->periods) {
        m_PassCheckData->Reset(m_PassCheckModel->periods);
        SavePassCheckData();
    }
    RefreshPassCheckState();
    engine::Log::Info(engine::Format("PassCheck: {0}, {1} s left, season {2}, level {3}", ToName(m_emPassCheckStatus),
                                     m_nPassCheckCD, m_PassCheckData->m_nPerioid, m_PassCheckData->m_nExpLevel));
}

// Ended with 0 seconds is the answer unless the record, the configuration and the level range all
// allow more. The message goes out in every case.
void PlayerDataHub::RefreshPassCheckState() {
    m_nPassCheckCD = 0;
    m_emPassCheckStatus = PassCheckStatus::Em_Ended;
    // Stopped before the tests, so a pass that is no longer open leaves no old countdown running.
    m_PassCehckTimer.Stop();
    if (m_PassCheckData && m_PassCheckModel && IsLevelInOpenRange(m_PassCheckModel->openLevel, GetCurrentLevel())) {
        const SeasonWindow window =
            SeasonWindow::At(m_PassCheckModel->startTime, m_PassCheckModel->endTime, TimeFormatUtil::GetUnixSeconds());
        // The phase is converted by number, so the values of PassCheckStatus must stay in step
        // with those of the window's phase.
        m_emPassCheckStatus = static_cast<PassCheckStatus>(window.phase);
        m_nPassCheckCD = window.seconds;
        // When the countdown ends, this same refresh runs again and works out the next phase and
        // its seconds from the clock.
        m_PassCehckTimer.Start(m_nPassCheckCD, NotifyPassCheckState, RefreshPassCheckState);
    }
    NotifyPassCheckState();
}

void PlayerDataHub::NotifyPassCheckState() {
    GameEventBus::Instance().Send(GameEvents::PassCheckMsg, m_emPassCheckStatus, m_nPassCheckCD);
}

void PlayerDataHub::SavePassCheckData() { SaveRecord(m_PassCheckData, PassCheckDataKey); }

// The row belongs to m_PassCheckModel, so the pointer is good only until the configuration is
// loaded again.
const PassLevelConfig* PlayerDataHub::GetPassLevelConfig(int32_t level) {
    if (!m_PassCheckModel) return nullptr;
    for (const PassLevelConfig& row : m_PassCheckModel->passLevelConfig)
        if (row.level == level) return &row;
    return nullptr;
}

// Despite the name the argument is a pass level, not an amount of experience.
const PassLevelConfig* PlayerDataHub::GetPassLevelConfigByExp(int32_t level) { return GetPassLevelConfig(level); }

bool PlayerDataHub::IsPassMaxLevel(int32_t level) {
    // Without a configuration or rows the maximum stays -1, so levels from 0 up count as the last
    // one and no experience can be gained.
    int32_t max = -1;
    if (m_PassCheckModel)
        for (const PassLevelConfig& row : m_PassCheckModel->passLevelConfig) max = std::max(max, row.level);
    return level >= max;
}

bool PlayerDataHub::CanGainPassExp() {
    return m_emPassCheckStatus == PassCheckStatus::Em_Going && !IsPassMaxLevel(Pass().m_nExpLevel);
}

// Adds to the pending amount only; the pass level does not move here. The gate has already called
// Pass(), so the record exists when it is dereferenced.
bool PlayerDataHub::AddPassCheckExp(int32_t exp) {
    if (!CanGainPassExp()) return false;
    m_PassCheckData->m_nWaitToAddExp = AddClamped(m_PassCheckData->m_nWaitToAddExp, exp);
    SavePassCheckData();
    return true;
}

// Keeps one win at a time, apart from the pending amount. If 30 from an earlier win is still held,
// it moves to pending before the new values replace it. When the gate refuses, the earlier win
// stays held.
bool PlayerDataHub::SetFightPassExp(int32_t exp, int32_t factor) {
    if (!CanGainPassExp()) return false;
    // Straight to the next level from the win panel: the earlier win is not applied yet.
    MoveFightExpToPending(*m_PassCheckData);
    m_PassCheckData->m_nFightAddExp = exp;
    m_PassCheckData->m_nFightAddExpFactor = factor;
    SavePassCheckData();
    return true;
}

void PlayerDataHub::ApplyFightPassExp() {
    PassCheckData& pass = Pass();
    // Added, not replaced: several wins can come home before the pass panel moves them on.
    MoveFightExpToPending(pass);
    // Cleared after the move, so a second call finds nothing to add.
    pass.m_nFightAddExp = 0;
    pass.m_nFightAddExpFactor = 0;
    SavePassCheckData();
}

void PlayerDataHub::MarkPassRewardClaimed(int32_t passLevel, int32_t rewardIndex) {
    // Indexing creates an empty list for a pass level that has none yet; the search below keeps an
    // index from being stored twice.
    std::vector<int32_t>& claimed = Pass().m_mapRewardedDict[passLevel];
    if (std::find(claimed.begin(), claimed.end(), rewardIndex) == claimed.end()) claimed.push_back(rewardIndex);
    SavePassCheckData();
}

bool PlayerDataHub::IsPassRewardClaimed(int32_t passLevel, int32_t rewardIndex) {
    const auto& map = Pass().m_mapRewardedDict;
    // Looks up without indexing, so a mere question adds no empty list to the record.
    auto it = map.find(passLevel);
    return it != map.end() && std::find(it->second.begin(), it->second.end(), rewardIndex) != it->second.end();
}

void PlayerDataHub::MarkPassCheckBought() {
    Pass().m_bBought = true;
    SavePassCheckData();
}

}  // namespace game
