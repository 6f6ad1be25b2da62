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
std::vector<std::string>& Analytics() {
    static auto* v = new std::vector<std::string>();
    return *v;
}
const std::vector<std::string>& LoggedAnalytics() { return Analytics(); }
void AnalyticsHubLogEvent(const std::string& eventName, const std::string& value) {
    Note("analytics events are only logged (no analytics hub yet)");
    Analytics().push_back(eventName + "=" + value);
    engine::Log::Info(engine::Format("[analytics] {0} {1}", eventName, value));
}
void EventLogSenderLogEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    Note("tracker events are only logged (no event-log sender yet)");
    Analytics().push_back(eventName + ":" + key + "=" + value);
    engine::Log::Info(engine::Format("[analytics] {0} {1}={2}", eventName, key, value));
}
void AnalyticsDesignEvent(const std::string& eventText) {
    Note("design events are only logged (no analytics service yet)");
    Analytics().push_back(eventText);
    engine::Log::Info("[analytics] design " + eventText);
}

void EnergyManagerInitEnergy(bool applyForcedQuit) {
    Note(engine::Format("energy initialised (forced-quit penalty {0})", applyForcedQuit));
}
void EnergyManagerSetForceQuit(bool on) { Note("energy forced-quit mark set"); }
bool EnergyManagerAddEnergy(int32_t amount) {
    Note(engine::Format("energy changed by {0} (no energy manager yet)", amount));
    return true;
}
void ItemManagerInitItem() { Note("items initialised"); }
bool ItemManagerIsTimedItemRunning(int32_t itemId) {
    Note("timed items are never held (no item manager yet)");
    return false;
}
void TodayCountingDownInit() { Note("day clock started"); }

void GameStatsReporterReportEnterLevel(int32_t level, bool retry, bool businessReport) {
    engine::Log::Info(engine::Format("statics:  reportEnterLevel :{0}", level));
    Note("level reports are logged only (no analytics yet)");
}
void AnalyticsProgressionStart(const std::string& part1, const std::string& part2, const std::string& part3) {
    Note("analytics progression events are dropped (no analytics yet)");
}

bool PearlRushOpenAndSignedUp() { return false; }
void PearlRushEnterLevel() {}
bool VenomRaceIsRunning() { return false; }
bool VenomRaceIsJoin() { return false; }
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

void ResetForTests() {
    ResetFrameworkStandInsForTests();
    Analytics().clear();
}

}  // namespace game::standin
