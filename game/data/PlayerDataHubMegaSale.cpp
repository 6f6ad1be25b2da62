// The mega sale: one timed offer per installation, from the first refresh at
// its opening level until its time is over or it is bought.
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/HomePopupSequencer.h"
#include "game/framework/TimeFormatUtil.h"

namespace game {

namespace {
constexpr const char* kMegaSaleConfigError = "LoadMegaSaleModel Error\uFF1A";
}  // namespace

// With configOnly set, only the table is loaded: the saved record, the state and the timer stay as
// they are until the next refresh.
void PlayerDataHub::InitMegaSale(bool configOnly) {
    FeatureConfig::LoadOrLog(m_MegaSaleModel, MegaSaleTable, MegaSaleAsset, {}, kMegaSaleConfigError);
    if (configOnly) return;
    m_MegaSaleData = SaveDataSerializer::Instance().Load<MegaSaleData>(MegaSaleDataKey);
    RefreshMegaSaleState();
    engine::Log::Info(engine::Format("MegaSale: {0}, {1} s left, ends at {2}, bought {3}", ToName(m_emMegaSale),
                                     m_nMegaSaleCD, m_MegaSaleData->m_fEndTime, m_MegaSaleData->m_nBoughtCount));
}

// Starts from "ended, 0 seconds" and changes that only if the sale turns out to be running.
// Without a record or table, or once bought, it stops the timer and reports the end.
void PlayerDataHub::RefreshMegaSaleState() {
    m_nMegaSaleCD = 0;
    m_emMegaSale = MegaSaleState::Em_Ended;
    if (!m_MegaSaleData || !m_MegaSaleModel || m_MegaSaleData->IsBought()) {
        m_MegaSaleTimer.Stop();
        DispatchMegaSaleMsg();
        return;
    }
    MegaSaleData& sale = *m_MegaSaleData;
    const int64_t now = TimeFormatUtil::GetUnixSeconds();
    // An end time below 1 means the offer has not started. It starts here once OpenLevel is
    // passed, and the end is saved at once so a restart continues the same countdown: with
    // LastTime 3600, a start at 10000 ends at 13600, and at 12000 there are 1600 seconds left.
    if (sale.m_fEndTime < 1) {
        if (GetMaxPassedLevel() >= m_MegaSaleModel->OpenLevel) {
            sale.m_fEndTime = now + m_MegaSaleModel->LastTime;
            m_nMegaSaleCD = m_MegaSaleModel->LastTime;
            m_emMegaSale = MegaSaleState::Em_Going;
            SaveRecord(m_MegaSaleData, MegaSaleDataKey);
        }
    } else if (now < sale.m_fEndTime) {
        m_emMegaSale = MegaSaleState::Em_Going;
        m_nMegaSaleCD = ClampToInt32(sale.m_fEndTime - now);
    }
    DispatchMegaSaleMsg();
    m_MegaSaleTimer.Start(m_nMegaSaleCD, DispatchMegaSaleMsg, [] {
        // Storing the present moment as the end makes the refresh below find the time used up, so
        // the sale reads as ended.
        m_MegaSaleData->m_fEndTime = TimeFormatUtil::GetUnixSeconds();
        SaveRecord(m_MegaSaleData, MegaSaleDataKey);
        RefreshMegaSaleState();
    });
}

void PlayerDataHub::DispatchMegaSaleMsg() {
    GameEventBus::Instance().Send(GameEvents::MegaSaleMsg, m_emMegaSale, m_nMegaSaleCD);
}

// Decides from the record and the clock, not from m_emMegaSale, so the answer does not depend on
// when the state was last refreshed.
bool PlayerDataHub::IsMegaSaleRunning() {
    if (!m_MegaSaleModel || !m_MegaSaleData || m_MegaSaleData->IsBought()) return false;
    return GetMaxPassedLevel() >= m_MegaSaleModel->OpenLevel && m_MegaSaleData->m_fEndTime != 0 &&
           TimeFormatUtil::GetUnixSeconds() < m_MegaSaleData->m_fEndTime;
}

void PlayerDataHub::OnMegaSaleBought() {
    MegaSaleData& sale = EnsureRecord(m_MegaSaleData, MegaSaleDataKey);
    // A count below 1 becomes 1, so even a negative stored value counts as one purchase.
    sale.m_nBoughtCount = sale.m_nBoughtCount < 1 ? 1 : AddClamped(sale.m_nBoughtCount, 1);
    SaveRecord(m_MegaSaleData, MegaSaleDataKey);
    RefreshMegaSaleState();
}

bool PlayerDataHub::TryShowMegaSaleTip() {
    if (m_bMegaSaleTipped || !IsMegaSaleRunning() || HomePopupSequencer::IsPopBudgetUsedUp()) return false;
    // Set only after all the gates are passed, so a tip held back by the popup budget can still
    // come later.
    m_bMegaSaleTipped = true;
    return true;
}

}  // namespace game
