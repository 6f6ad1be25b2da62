/*
 * Offers the race on the home page as a side button and as a popup, asking the manager each time
 * whether its entrance may show.
 */
#include "game/events/venomrace/VenomRaceHome.h"

#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/venomrace/VenomRaceLauncherPanel.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/framework/PanelMgr.h"
#include "game/startup/GameController.h"

namespace game::VenomRaceHome {

namespace {
bool s_launcherShown = false;
}  // namespace

engine::GameObject* ShowEntryButton(engine::Transform* parent) {
    VenomRaceManager& mgr = VenomRaceManager::Instance();
    PlayerDataHub::mVenomRaceButtonIsShow = mgr.IsEntranceVisible(true);
    if (!PlayerDataHub::mVenomRaceButtonIsShow) return nullptr;
    return PanelMgr::Instance().ShowPanelPsdModules(VenomRaceManager::kPackageName, parent,
                                                    VenomRaceManager::kButtonPath);
}

bool TryShowLauncherPopup(engine::Transform* parent, std::function<void()> onDone) {
    VenomRaceManager& mgr = VenomRaceManager::Instance();
    // A race already joined gets no popup. onDone runs here too, so a queue waiting on it goes on.
    if (s_launcherShown || !GameController::bHomeFromWin || mgr.State().isJoin || !mgr.IsEntranceVisible(true)) {
        if (onDone) onDone();
        return false;
    }
    if (!VenomRaceLauncherPanel::Open(parent, onDone)) {
        if (onDone) onDone();
        return false;
    }
    // Set only after a successful opening, so a failed attempt leaves the next call free to try
    // again.
    s_launcherShown = true;
    return true;
}

void ResetForTests() { s_launcherShown = false; }

}  // namespace game::VenomRaceHome
