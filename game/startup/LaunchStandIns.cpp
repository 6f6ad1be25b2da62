#include "game/startup/LaunchStandIns.h"

#include <string>

#include "engine/assets/Prefab.h"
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

void PoolManagerOnInit() { Note("ball pools created"); }

void TaskDataManagerInit() { Note("task data loaded"); }
void EnergyManagerInitEnergy(bool applyForcedQuit) {
    Note(engine::Format("energy initialised (forced-quit penalty {0})", applyForcedQuit));
}
void EnergyManagerSetForceQuit(bool on) { Note("energy forced-quit mark set"); }
void PlayerDataHubRefreshForNewDay() { Note("player data refreshed for the day"); }
void PlayerDataHubSetWinInRowForceQuit(bool on) { Note("win-streak forced-quit mark set"); }
void PlayerDataHubOnEnergyRocketLevelStart() { Note("energy rocket level start"); }
bool PlayerDataHubIsDirectEnterGame() {
    Note("first-run flag read (not a first run)");
    return false;
}
void PlayerDataHubUpdateDirectEnterGame(bool on) { Note("first-run flag cleared"); }
void ItemManagerInitItem() { Note("items initialised"); }
void TodayCountingDownInit() { Note("day clock started"); }

const engine::GameObject* LoadModulePanelTemplate(const std::string& packageName, const std::string& assetPath) {
    Note("module panels load from the built-in assets");
    auto prefab = engine::Resources::Load<engine::Prefab>(assetPath);
    if (!prefab) {
        engine::Log::Error(engine::Format("Package {0}: no asset {1}", packageName, assetPath));
        return nullptr;
    }
    return prefab->templateRoot();
}

bool AdMediationManagerIsCanShow() { return false; }

void InitAssetPackages() { Note("asset-package system initialised"); }
std::string ActivityResourceBaseUrl() { return {}; }
void HotUpdateInitServer(const std::string& baseUrl) { Note("hot-update server started"); }
void HotUpdateAddUpdateQueue(const std::string& packageName, const std::string& version) {
    Note(engine::Format("package {0} version {1} queued for update", packageName, version));
}
void HotUpdateAddPackageUpdatedHandler(std::function<void(const std::string&)> handler) {
    Note("package-updated handler registered");
}

bool PearlRushOpenAndSignedUp() { return false; }
void PearlRushEnterLevel() {}
bool VenomRaceIsRunning() { return false; }
void VenomRaceStashCurrentLevel() {}
void LiveEventManagersOnSingletonInit() { Note("live-event managers set up"); }

void ShowMainMenuUIPanel() {
    engine::Log::Info("MainMenuUIPanel is not built yet: the run stays on the empty home scene");
}
void ShowGameUIPanel() { engine::Log::Info("GameUIPanel is not built yet: the run stays on the empty home scene"); }

void ResetForTests() {
    ResetFrameworkStandInsForTests();
    TimeFormatUtil::serverTimestamp = 0;
}

}  // namespace game::standin
