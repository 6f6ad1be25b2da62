#include "game/events/LiveEvents.h"

#include "game/events/PearlRushManager.h"
#include "game/events/RequestActivityManager.h"
#include "game/startup/LaunchStandIns.h"

namespace game::LiveEvents {

void OnHomeStart() {
    OnFirstRunLoading();
    RequestActivityManager::Instance().RefreshAllActivity();
}

void OnFirstRunLoading() {
    PearlRushManager::Instance().OnSingletonInit();
    standin::VenomRaceOnSingletonInit();
}

}  // namespace game::LiveEvents
