#pragma once
// Start-up stand-ins: the least form of each service that the launch, the panel
// manager and the loading screen call but that a later subsystem builds. Each
// is called in its place in the start order; the issue that builds the real
// service replaces the call and deletes the stand-in here. Every stand-in logs
// one line the first time it runs, so the start order stays visible. The
// framework's own stand-ins (audio) are in game/framework/FrameworkStandIns.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/board/LevelDataPair.h"
#include "game/board/LevelInfo.h"
#include "game/framework/FrameworkStandIns.h"

namespace game::standin {

// --- analytics and attribution ----------------------------------------------
// The analytics service that starts before anything else.
void InitFirstAnalytics();
// Starts the outside services once (analytics, attribution, ad mediation).
void ThridManagerOnInit();  // "Thrid": the game's own spelling, kept on purpose
// The start-game report: builds the player profile record and sends it.
void ReportGameStart();
// An analytics event with its value, to every tracker and the maker's backend.
void AnalyticsHubLogEvent(const std::string& eventName, const std::string& value);
// An event with one key and value, to every tracker.
void EventLogSenderLogEvent(const std::string& eventName, const std::string& key, const std::string& value);
// A design event of the outside analytics service.
void AnalyticsDesignEvent(const std::string& eventText);
// Every analytics call above, oldest first, as "name=value" / "name:key=value" / the design text (tests).
const std::vector<std::string>& LoggedAnalytics();

// --- player data, configuration, rewards --------------------------------------
void EnergyManagerInitEnergy(bool applyForcedQuit);
void EnergyManagerSetForceQuit(bool on);
// Adds (or, negative, spends) energy; true when done. Nothing is kept here: always true.
bool EnergyManagerAddEnergy(int32_t amount);
void ItemManagerInitItem();
// Whether the player holds the timed item with its countdown running; never here.
bool ItemManagerIsTimedItemRunning(int32_t itemId);
void TodayCountingDownInit();

// --- level reports ------------------------------------------------------------------
// GameStatsReporter.ReportEnterLevel: logs the level start; nothing is sent yet.
void GameStatsReporterReportEnterLevel(int32_t level, bool retry, bool businessReport);
// The analytics progression event Start with its parts.
void AnalyticsProgressionStart(const std::string& part1, const std::string& part2, const std::string& part3);

// --- live events -----------------------------------------------------------------
bool PearlRushOpenAndSignedUp();
void PearlRushEnterLevel();  // records the multiplier, drops it to 1 and saves
bool VenomRaceIsRunning();
// Whether the player has joined the current race: never, until the race exists.
bool VenomRaceIsJoin();
void VenomRaceStashCurrentLevel();
void LiveEventManagersOnSingletonInit();

// --- panels of later subsystems -----------------------------------------------------
// The home menu and the in-level display are not built yet: the run stays on
// the empty home scene with a log line.
void ShowMainMenuUIPanel();
void ShowGameUIPanel();
// The rate popup (a home-screen panel): not built yet, so the callback runs at once.
void ShowVoteUIPanel(std::function<void()> callback);

// Tests only.
void ResetForTests();

}  // namespace game::standin
