#include "game/startup/LaunchStandIns.h"

#include <set>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game::standin {

namespace {
std::set<std::string>& Said() {
    static auto* s = new std::set<std::string>();
    return *s;
}
void Note(const std::string& what) {
    if (Said().insert(what).second) engine::Log::Info("[stand-in] " + what);
}
}  // namespace

void InitFirstAnalytics() { Note("first analytics service initialised"); }
void ThridManagerOnInit() { Note("outside services started"); }
void ReportGameStart() { Note("game start reported"); }

void TaskDataManagerInit() { Note("task data loaded"); }
void EnergyManagerInitEnergy(bool applyForcedQuit) {
    Note(engine::Format("energy initialised (forced-quit penalty {0})", applyForcedQuit));
}
void EnergyManagerSetForceQuit(bool on) { Note("energy forced-quit mark set"); }
void PlayerDataHubSetWinInRowForceQuit(bool on) { Note("win-streak forced-quit mark set"); }
void PlayerDataHubOnEnergyRocketLevelStart() { Note("energy rocket level start"); }
void PiggyBankRecheckOpen() { Note("piggy bank level hook"); }
void DeclineSetCurLevel(int32_t level) { Note("decline challenge progress recorded"); }
void ItemManagerInitItem() { Note("items initialised"); }
bool ItemManagerIsTimedItemRunning(int32_t itemId) {
    Note("timed items are never held (no item manager yet)");
    return false;
}
void TodayCountingDownInit() { Note("day clock started"); }

bool AdMediationManagerIsCanShow() { return false; }

bool PearlRushOpenAndSignedUp() { return false; }
void PearlRushEnterLevel() {}
bool VenomRaceIsRunning() { return false; }
void VenomRaceStashCurrentLevel() {}
void LiveEventManagersOnSingletonInit() { Note("live-event managers set up"); }

void ShowMainMenuUIPanel() {
    engine::Log::Info("MainMenuUIPanel is not built yet: the run stays on the empty home scene");
}
void ShowGameUIPanel() { engine::Log::Info("GameUIPanel is not built yet: the run stays on the empty home scene"); }
void ShowVoteUIPanel(std::function<void()> callback) {
    Note("VoteUIPanel is not built yet: the rate popup is skipped");
    if (callback) callback();
}

void ResetForTests() { Said().clear(); }

}  // namespace game::standin
