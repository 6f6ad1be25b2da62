// The purchase streak: a campaign from the server only, its state from the
// time window, the open levels and the steps claimed, and "PurInRowMsg".
#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/HomePopupSequencer.h"
#include "game/framework/TimeFormatUtil.h"

namespace game {

void PlayerDataHub::InitPurchaseInRow(bool) {
    // Fetched first, since the log line at the end reads the record even when the server sent no
    // campaign.
    PurchaseInRowData& data = EnsureRecord(m_PurInRowData, PurInRowDataKey);
    m_PurInRowModel = FeatureConfig::LoadRemote<PurchaseInRowConfig>(PurchaseInRowTable, {});
    // The record takes the new campaign only with its first claimed step.
    if (m_PurInRowModel && data.m_nPerioid != m_PurInRowModel->periods) {
        // Steps claimed in another campaign must not count in this one. Without a campaign the
        // record is left untouched.
        data.Reset();
        SaveRecord(m_PurInRowData, PurInRowDataKey);
    }
    RefreshPurchaseInRowState();
    engine::Log::Info(engine::Format("PurchaseInRow: {0}, {1} s left, step {2} claimed", ToName(m_emPurInRow),
                                     m_nPurInRowCD, data.m_nGotIndex));
}

// Begins with "ended" and stops the old countdown, so each failed condition below needs no
// handling of its own. The message is sent in either case.
void PlayerDataHub::RefreshPurchaseInRowState() {
    m_nPurInRowCD = 0;
    m_emPurInRow = PurInRowState::Em_Ended;
    m_PurInRowTimer.Stop();
    if (m_PurInRowData && m_PurInRowModel &&
        static_cast<size_t>(std::max(m_PurInRowData->m_nGotIndex, 0)) < m_PurInRowModel->RewardList.size() &&
        IsLevelInOpenRange(m_PurInRowModel->openLevel, GetCurrentLevel())) {
        const SeasonWindow window =
            SeasonWindow::At(m_PurInRowModel->startTime, m_PurInRowModel->endTime, TimeFormatUtil::GetUnixSeconds());
        // Converted by number, so PurInRowState must keep the same values as the window's phase.
        m_emPurInRow = static_cast<PurInRowState>(window.phase);
        m_nPurInRowCD = window.seconds;
        // The refresh itself runs at the end of the countdown and finds the next phase.
        m_PurInRowTimer.Start(m_nPurInRowCD, DispatchPurInRowMsg, RefreshPurchaseInRowState);
    }
    DispatchPurInRowMsg();
}

void PlayerDataHub::UpdatePurchaseInRow() { RefreshPurchaseInRowState(); }

void PlayerDataHub::DispatchPurInRowMsg() {
    GameEventBus::Instance().Send(GameEvents::PurInRowMsg, m_emPurInRow, m_nPurInRowCD);
}

// The step lives in the loaded configuration, so the pointer must not outlive a reload.
const PurchaseInRowStepConfig* PlayerDataHub::GetPurchaseInRowStep(int32_t stepId) {
    if (!m_PurInRowModel) return nullptr;
    for (const PurchaseInRowStepConfig& step : m_PurInRowModel->RewardList)
        if (step.id == stepId) return &step;
    return nullptr;
}

// Records the campaign together with the step, so the next start recognises the progress as
// belonging to it. State and message stay unchanged until UpdatePurchaseInRow or another refresh
// runs.
void PlayerDataHub::MarkPurchaseInRowStepGot(const PurchaseInRowStepConfig* step) {
    if (!step) return;
    PurchaseInRowData& data = EnsureRecord(m_PurInRowData, PurInRowDataKey);
    data.m_nPerioid = m_PurInRowModel ? m_PurInRowModel->periods : 0;
    data.m_nGotIndex = step->id;
    SaveRecord(m_PurInRowData, PurInRowDataKey);
}

bool PlayerDataHub::TryPopPurchaseInRow() {
    if (m_bPurInRowPoped || m_emPurInRow != PurInRowState::Em_Going || HomePopupSequencer::IsPopBudgetUsedUp())
        return false;
    // Set only when the popup may really open, so a used-up budget does not spend the one chance.
    m_bPurInRowPoped = true;
    return true;
}

}  // namespace game
