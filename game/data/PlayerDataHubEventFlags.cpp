// The small flags of the live events: the golden league's popup, the race and
// pearl-rush entry buttons (kept in the local store) and the run flags.
#include "game/analytics/EventLogSender.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/LocalSaveStore.h"
#include "game/startup/GameController.h"
#include "game/startup/LiveEventHooks.h"

namespace game {

// Defaults to true, so the popup is wanted until a false is stored; the two entry buttons below
// default to hidden.
bool PlayerDataHub::IsGoldenLeagueNeedPop() { return LocalSaveStore::Instance().Get(GoldenLeagueNeedPopKey, true); }
void PlayerDataHub::SetGoldenLeagueNeedPop(bool on) { LocalSaveStore::Instance().Set(GoldenLeagueNeedPopKey, on); }

bool PlayerDataHub::IsVenomRaceEnterButtonShown() {
    return LocalSaveStore::Instance().Get(VenomRaceEnterButtonKey, false);
}
void PlayerDataHub::SetVenomRaceEnterButtonShown(bool on) {
    LocalSaveStore::Instance().Set(VenomRaceEnterButtonKey, on);
}

bool PlayerDataHub::IsPearlRushEnterButtonShown() {
    return LocalSaveStore::Instance().Get(PearlRushEnterButtonKey, false);
}
void PlayerDataHub::SetPearlRushEnterButtonShown(bool on) {
    LocalSaveStore::Instance().Set(PearlRushEnterButtonKey, on);
}

// Reading clears the flag: after it was set, the first call returns true and the next one false,
// so one caller alone can act on it.
bool PlayerDataHub::ConsumePearlRushShowed() {
    const bool showed = mPearlRushShowed;
    mPearlRushShowed = false;
    return showed;
}

bool PlayerDataHub::TryMarkVenomRaceReady() {
    // The hook may be unset, so it is tested before it is called; without it the player counts as
    // not joined.
    if (LiveEventHooks::isVenomRaceJoined && LiveEventHooks::isVenomRaceJoined()) return false;
    // Needs the button visible, not yet reported, and a return home from a won level.
    if (!mVenomRaceButtonIsShow || mVenomRaceButtonWasShown || !GameController::bHomeFromWin) return false;
    EventLogSender::Instance().LogEvent("VenomRaceStage", "ready", {});
    ProgressionAnalytics::DesignEvent("VenomRaceStage:ready");
    // Blocks later calls, so the two ready events are not sent again while this flag stands.
    mVenomRaceButtonWasShown = true;
    return true;
}

}  // namespace game
