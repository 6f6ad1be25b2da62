#include "game/startup/LaunchStandIns.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"
#include "game/framework/FrameworkStandIns.h"

namespace game::standin {

namespace {
void Note(const std::string& what) { NoteOnce(what); }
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

void ResetForTests() { ResetFrameworkStandInsForTests(); }

}  // namespace game::standin
