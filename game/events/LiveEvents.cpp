#include "game/events/LiveEvents.h"

#include "game/events/PearlRushManager.h"
#include "game/events/RequestActivityManager.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/LiveEventHooks.h"

namespace game::LiveEvents {

void OnHomeStart() {
    OnFirstRunLoading();
    RequestActivityManager::Instance().RefreshAllActivity();
}

void OnFirstRunLoading() {
    PearlRushManager::Instance().OnSingletonInit();
    standin::VenomRaceOnSingletonInit();
}

void OnMainLineLevelStart() { PearlRushManager::Instance().OnMainLineLevelStart(); }

void InstallHooks() {
    LiveEventHooks::onHomeStart = OnHomeStart;
    LiveEventHooks::onMainLineLevelStart = OnMainLineLevelStart;
}

}  // namespace game::LiveEvents
