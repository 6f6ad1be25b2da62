// The win streak: won levels in a row inside the event window, up to three,
// broken by a quit, a given-up level or a game closed during a level.
#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/ChainedPopup.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/startup/GameController.h"
#include "game/startup/LaunchStandIns.h"

namespace game {

namespace {

constexpr const char* kWinInRowConfigError = "Init Win In Row Data Error\uFF1A";

WinInRowData& Streak() { return EnsureRecord(PlayerDataHub::m_WinInRowData, PlayerDataHub::WinInRowDataKey); }

}  // namespace

// The table is loaded first because IsWinInRowOpen reads it. The flag alone does not prove a
// closed game: it is also set while a level of this run is being played, hence the second check. A
// streak is also dropped when the event is closed, so it does not carry into a later window.
void PlayerDataHub::InitWinInRow(bool) {
    FeatureConfig::LoadOrLog(m_WinInRowModel, WinInRowTable, WinInRowTable, {}, kWinInRowConfigError);
    m_WinInRowData = SaveDataSerializer::Instance().Load<WinInRowData>(WinInRowDataKey);
    // A game closed during a level breaks the streak.
    const bool forcedQuit = m_WinInRowData->m_bWinInRowForceQuitGame && !IsInLevelOfThisRun();
    if (forcedQuit || !IsWinInRowOpen()) {
        m_WinInRowData->Reset();
        SaveWinInRowData();
    }
    engine::Log::Info(engine::Format("WinInRow: open {0}, streak {1}, wins at the top {2}", IsWinInRowOpen(),
                                     m_WinInRowData->m_nWinInRowProgress, m_WinInRowData->m_nWinInRowMaxCount));
}

bool PlayerDataHub::IsWinInRowOpen() {
    if (!m_WinInRowModel || GetMaxPassedLevel() < m_WinInRowModel->OpenLevel) return false;
    // Times that cannot be parsed become 0, and an end of 0 keeps the event closed. The start is
    // included and the end is not: a window from 1000 to 2000 is open at 1999 and closed at 2000.
    const int64_t start = FormatUtils::ParseLongOr(m_WinInRowModel->StartTime, 0);
    const int64_t end = FormatUtils::ParseLongOr(m_WinInRowModel->EndTime, 0);
    const int64_t now = TimeFormatUtil::GetUnixSeconds();
    return start <= now && now < end;
}

int32_t PlayerDataHub::GetWinInRowProgress() { return IsWinInRowOpen() ? Streak().m_nWinInRowProgress : 0; }

// The follow-up action is not lost on any path: it runs at once, or is handed to the popup when
// the panel is shown.
void PlayerDataHub::AddWinInRowProgress(int32_t wins, Action thenAction) {
    if (GameController::eGameMode == GameMode::Event || !IsWinInRowOpen()) {
        if (thenAction) thenAction();
        return;
    }
    WinInRowData& streak = Streak();
    const int32_t sum = AddClamped(streak.m_nWinInRowProgress, wins);
    // Compared before the clamp, which would hide the excess. With a maximum of 3, a win at 2
    // gives 3 and leaves the top count alone; the next gives 4, which raises the top count and is
    // stored as 3.
    if (sum > WinInRowConfig::kMaxProgress) streak.m_nWinInRowMaxCount = AddClamped(streak.m_nWinInRowMaxCount, 1);
    streak.m_nWinInRowProgress = std::clamp(sum, 0, WinInRowConfig::kMaxProgress);
    SaveWinInRowData();
    if (ShouldShowWinInRowPanel()) {
        ChainedPopup::Show(WinInRowUIPanel, {true, thenAction}, thenAction);
        return;
    }
    if (thenAction) thenAction();
}

// The panel still shows for the win that reaches the maximum, but not for further wins there.
// Streak() runs before the record is read directly.
bool PlayerDataHub::ShouldShowWinInRowPanel() {
    return IsWinInRowOpen() && Streak().m_nWinInRowProgress > 0 && m_WinInRowData->m_nWinInRowMaxCount < 1;
}

// Outside the event, switching the flag on stores false.
void PlayerDataHub::SetWinInRowForceQuit(bool on) {
    Streak().m_bWinInRowForceQuitGame = on && IsWinInRowOpen();
    SaveWinInRowData();
}

void PlayerDataHub::ResetWinInRowIfOpen() {
    if (!IsWinInRowOpen()) return;
    Streak().Reset();
    SaveWinInRowData();
}

// A streak of 1 reads the first entry; a streak of 0 gives index -1 and an empty list. An entry
// "5,6" yields 5 and 6, and a part that is not a number yields 0 instead of being skipped.
std::vector<int32_t> PlayerDataHub::GetWinInRowRewards() {
    std::vector<int32_t> items;
    const int32_t index = Streak().m_nWinInRowProgress - 1;
    if (!m_WinInRowModel || index < 0 || static_cast<size_t>(index) >= m_WinInRowModel->RewardList.size()) return items;
    const std::string& entry = m_WinInRowModel->RewardList[static_cast<size_t>(index)];
    if (entry.empty()) return items;
    for (const std::string& part : engine::Split(entry, ',')) items.push_back(FormatUtils::ParseIntOr(part, 0));
    return items;
}

void PlayerDataHub::SaveWinInRowData() { SaveRecord(m_WinInRowData, WinInRowDataKey); }

// Only the streak reset depends on the event being open; the energy change and the cleared flag
// apply to every quit.
void PlayerDataHub::OnLevelQuit() {
    ResetWinInRowIfOpen();
    standin::EnergyManagerAddEnergy(-1);
    standin::EnergyManagerSetForceQuit(false);
}

}  // namespace game
