// The decline challenge: fifteen extra levels against the clock, its reward
// boxes and the run's state.
#include <algorithm>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/TimeFormatUtil.h"

namespace game {

namespace {

constexpr const char* kDeclineConfigError = "InitDeclineModel Error\uFF1A";

// The last reward row of that challenge level, or null.
const DeclineLevelReward* LastRewardRow(int32_t level) {
    // The loop has no early exit, so a later row for the same level replaces an earlier one. The
    // pointer leads into _DeclineRewardModels and must not be kept across InitDecline, which
    // assigns that list anew.
    const DeclineLevelReward* found = nullptr;
    for (const DeclineLevelReward& row : PlayerDataHub::_DeclineRewardModels)
        if (row.level == level) found = &row;
    return found;
}

// A box is granted only above the last box level granted: one whose box level
// does not rise with the level could never be granted.
void CheckBoxLevelsRise(const std::vector<DeclineLevelReward>& rows) {
    // Pointers are sorted instead of rows, which leaves the table order that LastRewardRow depends
    // on untouched.
    std::vector<const DeclineLevelReward*> byLevel;
    for (const DeclineLevelReward& row : rows) byLevel.push_back(&row);
    std::stable_sort(byLevel.begin(), byLevel.end(),
                     [](const DeclineLevelReward* a, const DeclineLevelReward* b) { return a->level < b->level; });
    // Starting at 0 means a first box level of 0 or less is reported too.
    int32_t highest = 0;
    for (const DeclineLevelReward* row : byLevel) {
        if (row->boxLevel <= highest)
            engine::Log::Warning(
                engine::Format("Decline: the box of level {0} has box level {1}, not above {2}; "
                               "it can never be granted",
                               row->level, row->boxLevel, highest));
        // The highest value stays even after a lower row: box levels 3, 1, 2 bring a warning for
        // both the 1 and the 2.
        highest = std::max(highest, row->boxLevel);
    }
}

}  // namespace

// The table and the saved run have to be in place before UpdateDeclineState, which derives the
// state from both.
void PlayerDataHub::InitDecline() {
    FeatureConfig::LoadOrLog(DeclineModel, DeclineTable, DeclineTable, {}, kDeclineConfigError);
    // Without a table the rows become an empty list, so the reward lookups find nothing instead of
    // using rows from an earlier load.
    _DeclineRewardModels = DeclineModel ? DeclineModel->declineModels : std::vector<DeclineLevelReward>{};
    CheckBoxLevelsRise(_DeclineRewardModels);
    _DeclineData = SaveDataSerializer::Instance().Load<DeclineData>(_DeclineDataKey);
    UpdateDeclineState();
    engine::Log::Info(engine::Format("Decline: {0}, level {1}, ends at {2}", ToName(_DeclineState),
                                     _DeclineData->m_nCurLevel, GetDeclineEndTime()));
}

DeclineData& PlayerDataHub::GetDeclineData() { return EnsureRecord(_DeclineData, _DeclineDataKey); }

void PlayerDataHub::SaveDeclineData() { SaveRecord(_DeclineData, _DeclineDataKey); }

// Without its table the challenge stays closed.
bool PlayerDataHub::IsDeclineOpen() { return DeclineModel && GetCurrentLevel() > DeclineModel->openLevel; }

// Standing on the last level is not finished; the current level has to go beyond DeclineMaxLevel.
bool PlayerDataHub::IsDeclineFinished() { return GetDeclineData().m_nCurLevel > DeclineMaxLevel; }

// A start time of 0 means the clock has not started, and the end is then 0 as well. A start of
// 1000 with a duration of 600 ends at 1600; without the table the duration counts as 0.
int64_t PlayerDataHub::GetDeclineEndTime() {
    const DeclineData& data = GetDeclineData();
    if (data.m_nStartTime == 0) return 0;
    return data.m_nStartTime + (DeclineModel ? DeclineModel->duration : 0);
}

bool PlayerDataHub::IsDeclineExpired() {
    // The start test is needed because an unstarted run has end time 0, which lies before the
    // present and would look expired. The end second itself still belongs to the run: with an end
    // of 1600, expiry begins at 1601.
    return GetDeclineData().m_nStartTime != 0 && GetDeclineEndTime() < TimeFormatUtil::GetUnixSeconds();
}

void PlayerDataHub::UpdateDeclineState() {
    // The order of the tests decides. Locked outranks everything, and finished comes before
    // expired, so a completed run does not turn into an ended one when its time passes.
    if (!IsDeclineOpen()) _DeclineState = DeclineState::Em_Locked;
    else if (IsDeclineFinished()) _DeclineState = DeclineState::Em_Finished;
    else if (IsDeclineExpired()) _DeclineState = DeclineState::Em_Ended;
    else _DeclineState = DeclineState::Em_Opened;
}

// Reads the state as last set, without working it out again; call UpdateDeclineState first when
// the level or the clock may have changed it.
bool PlayerDataHub::IsDeclineNotFinished() { return _DeclineState != DeclineState::Em_Finished; }

void PlayerDataHub::StartDeclineFirstOpen() {
    DeclineData& data = GetDeclineData();
    // The flag makes this a one-time step: the first call clears and saves it, and later calls
    // return before they can restart the clock or the level.
    if (!data.m_bIsFirstOpen) return;
    data.m_bIsFirstOpen = false;
    data.m_nCurLevel = 1;
    data.m_nLastLevel = 1;
    data.m_nStartTime = TimeFormatUtil::GetUnixSeconds();
    SaveDeclineData();
}

void PlayerDataHub::ClearDeclineFirstPop() {
    GetDeclineData().m_bIsFirstPop = false;
    SaveDeclineData();
}

// Gives the current run a fresh clock; the level and the claimed boxes stay, unlike in
// ResetDecline.
void PlayerDataHub::RestartDeclineTimer() {
    GetDeclineData().m_nStartTime = TimeFormatUtil::GetUnixSeconds();
    SaveDeclineData();
    _DeclineState = DeclineState::Em_Opened;
}

// Starts the run over from level 1 with no boxes claimed and a new clock. The first-open and
// first-pop flags are left as they are.
void PlayerDataHub::ResetDecline() {
    DeclineData& data = GetDeclineData();
    data.m_nCurLevel = 1;
    data.m_nRewardBoxClaimCount = 0;
    data.m_nLastLevel = 1;
    data.m_nStartTime = TimeFormatUtil::GetUnixSeconds();
    SaveDeclineData();
    _DeclineState = DeclineState::Em_Opened;
}

// Stores the level without touching _DeclineState, so a finish shows in the state after the next
// UpdateDeclineState.
void PlayerDataHub::SetDeclineCurLevel(int32_t level) {
    GetDeclineData().m_nCurLevel = level;
    SaveDeclineData();
}

// Until this is called, m_nLastLevel may differ from the current level, so a caller that needs the
// old value has to read it first.
void PlayerDataHub::SyncDeclineLastLevel() {
    DeclineData& data = GetDeclineData();
    data.m_nLastLevel = data.m_nCurLevel;
    SaveDeclineData();
}

void PlayerDataHub::SetDeclineRewardBoxClaimCount(int32_t count) {
    GetDeclineData().m_nRewardBoxClaimCount = count;
    SaveDeclineData();
}

bool PlayerDataHub::IsDeclineRewardLevel(int32_t level) { return LastRewardRow(level) != nullptr; }

int32_t PlayerDataHub::GetDeclineBoxLevel(int32_t level) {
    const DeclineLevelReward* row = LastRewardRow(level);
    // A level without a reward row gives box level 1, so the result alone does not tell whether
    // there is a box; IsDeclineRewardLevel does.
    return row ? row->boxLevel : 1;
}

std::vector<RewardItem> PlayerDataHub::GetDeclineRewardItems(int32_t level) {
    const DeclineLevelReward* row = LastRewardRow(level);
    // The items are copied, so the caller may keep or change them without affecting the table.
    return row ? row->itemGroup : std::vector<RewardItem>{};
}

}  // namespace game
