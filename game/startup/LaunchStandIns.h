#pragma once
// Start-up stand-ins: the least form of each service that the launch, the panel
// manager and the loading screen call but that a later subsystem builds. Each
// is called in its place in the start order; the issue that builds the real
// service replaces the call and deletes the stand-in here. Every stand-in logs
// one line the first time it runs, so the start order stays visible. The
// framework's own stand-ins (audio) are in game/framework/FrameworkStandIns.h.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/framework/FrameworkStandIns.h"

namespace game::standin {

// --- analytics and attribution ----------------------------------------------
// The analytics service that starts before anything else.
void InitFirstAnalytics();
// Starts the outside services once (analytics, attribution, ad mediation).
void ThridManagerOnInit();  // "Thrid": the game's own spelling, kept on purpose
// The start-game report: builds the player profile record and sends it.
void ReportGameStart();

// --- balls and effects ---------------------------------------------------------
// The ball pools: one pool per ball kind, filled.
void PoolManagerOnInit();

// --- player data, configuration, rewards --------------------------------------
void TaskDataManagerInit();
void EnergyManagerInitEnergy(bool applyForcedQuit);
void EnergyManagerSetForceQuit(bool on);
void PlayerDataHubRefreshForNewDay();
void PlayerDataHubSetWinInRowForceQuit(bool on);
void PlayerDataHubOnEnergyRocketLevelStart();
// Whether no level was ever played (the saved first-run flag); false here, so
// the loading screen goes home.
bool PlayerDataHubIsDirectEnterGame();
void PlayerDataHubUpdateDirectEnterGame(bool on);
void ItemManagerInitItem();
void TodayCountingDownInit();

// --- ads -----------------------------------------------------------------------
// Whether a rewarded advertisement is ready: never, until the ad front end exists.
bool AdMediationManagerIsCanShow();

// --- game server and asset packages -------------------------------------------
void InitAssetPackages();
// Loads a module panel's template from a named package: the built-in assets here.
const engine::GameObject* LoadModulePanelTemplate(const std::string& packageName, const std::string& assetPath);
// The content host of the live events' resources.
std::string ActivityResourceBaseUrl();
void HotUpdateInitServer(const std::string& baseUrl);
void HotUpdateAddUpdateQueue(const std::string& packageName, const std::string& version);
// Called after each package update succeeded, with the package name.
void HotUpdateAddPackageUpdatedHandler(std::function<void(const std::string& packageName)> handler);

// --- live events -----------------------------------------------------------------
// The game server's Unix time in seconds, 0 until known; written only by GameService.
struct TimeFormatUtil {
    static inline int64_t serverTimestamp = 0;
};
bool PearlRushOpenAndSignedUp();
void PearlRushEnterLevel();  // records the multiplier, drops it to 1 and saves
bool VenomRaceIsRunning();
void VenomRaceStashCurrentLevel();
void LiveEventManagersOnSingletonInit();

// --- board and levels ---------------------------------------------------------------
// The board's scene component: only marks the fight layer object here.
class GameLayer : public engine::Component {
    ENGINE_COMPONENT(GameLayer)
};

// --- panels of later subsystems -----------------------------------------------------
// The home menu and the in-level display are not built yet: the run stays on
// the empty home scene with a log line.
void ShowMainMenuUIPanel();
void ShowGameUIPanel();

// Tests only.
void ResetForTests();

}  // namespace game::standin
