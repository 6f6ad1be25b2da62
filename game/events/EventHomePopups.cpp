#include "game/events/EventHomePopups.h"

#include "game/data/PlayerDataHub.h"
#include "game/events/GoldenLeaguePanel.h"
#include "game/events/decline/DeclinePopPanel.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"

namespace game {

bool TestGoldenLeaguePop() {
    const bool reached = PlayerDataHub::GetMaxPassedLevel() >= PlayerDataHub::GetMaxLevel();
    const bool flag = PlayerDataHub::IsGoldenLeagueNeedPop();
    if (!reached) {
        if (!flag) PlayerDataHub::SetGoldenLeagueNeedPop(true);
        return false;
    }
    if (!flag) return false;
    PlayerDataHub::SetGoldenLeagueNeedPop(false);
    return true;
}

void OpenGoldenLeaguePop(std::function<void()> onClose) { GoldenLeaguePanel::Open(std::move(onClose)); }

bool TestDeclinePop() { return PlayerDataHub::IsDeclineOpen() && PlayerDataHub::GetDeclineData().m_bIsFirstPop; }

void OpenDeclinePop(std::function<void()> onClose) {
    PlayerDataHub::StartDeclineFirstOpen();
    PlayerDataHub::ClearDeclineFirstPop();
    GameEventBus::Instance().Send(DataEventNames::UpdateDeclineItem);
    DeclinePopPanel::Open(std::move(onClose));
}

}  // namespace game
