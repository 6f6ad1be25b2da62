/*
 * Forwards start-up and level-start moments to the event managers. The managers are set up before
 * the activity refresh is requested, and InstallHooks lets the start-up code reach them through
 * function hooks.
 */
#include "game/events/LiveEvents.h"

#include "game/events/PearlRushManager.h"
#include "game/events/RequestActivityManager.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/startup/LiveEventHooks.h"

namespace game::LiveEvents {

void OnHomeStart() {
    OnFirstRunLoading();
    RequestActivityManager::Instance().RefreshAllActivity();
}

void OnFirstRunLoading() {
    PearlRushManager::Instance().OnSingletonInit();
    VenomRaceManager::Instance().OnSingletonInit();
}

void OnMainLineLevelStart() {
    PearlRushManager::Instance().OnMainLineLevelStart();
    VenomRaceManager& race = VenomRaceManager::Instance();
    // A level start stashes the stage only while a race is running.
    if (race.IsRaceRunning()) race.StashCurrentLevel();
}

void InstallHooks() {
    LiveEventHooks::onMainLineLevelStart = OnMainLineLevelStart;
    // The state is read at each call, so the hook gives the current answer rather than the one at
    // installation.
    LiveEventHooks::isVenomRaceJoined = [] { return VenomRaceManager::Instance().State().isJoin; };
}

}  // namespace game::LiveEvents
