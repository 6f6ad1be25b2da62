/*
 * Decides from the player's records whether two home popups are due and opens them. A records
 * change that belongs to a popup is made only after its panel's Open has returned a panel, so a
 * failed opening can be tried again later.
 */
#include "game/events/EventHomePopups.h"

#include "game/data/PlayerDataHub.h"
#include "game/events/GoldenLeaguePanel.h"
#include "game/events/decline/DeclinePopPanel.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"

namespace game {

bool TestGoldenLeaguePop() {
    // With a maximum of 100, a player at 99 gets false and a set flag; passing 100 then makes the
    // popup due.
    const bool reached = PlayerDataHub::GetMaxPassedLevel() >= PlayerDataHub::GetMaxLevel();
    const bool flag = PlayerDataHub::IsGoldenLeagueNeedPop();
    if (!reached && !flag) PlayerDataHub::SetGoldenLeagueNeedPop(true);
    return reached && flag;
}

bool OpenGoldenLeaguePop(std::function<void()> onClose) {
    if (!GoldenLeaguePanel::Open(std::move(onClose))) return false;
    PlayerDataHub::SetGoldenLeagueNeedPop(false);
    return true;
}

bool TestDeclinePop() { return PlayerDataHub::IsDeclineOpen() && PlayerDataHub::GetDeclineData().m_bIsFirstPop; }

bool OpenDeclinePop(std::function<void()> onClose) {
    // The event starts only once its invitation is on screen (the panel draws on its first frame).
    if (!DeclinePopPanel::Open(std::move(onClose))) return false;
    PlayerDataHub::StartDeclineFirstOpen();
    PlayerDataHub::ClearDeclineFirstPop();
    // Sent last, because listeners such as EventItem read the challenge's state again on this
    // event and must find the run already started.
    GameEventBus::Instance().Send(DataEventNames::UpdateDeclineItem);
    return true;
}

}  // namespace game
