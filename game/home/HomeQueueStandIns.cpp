/*
 * Opens the debug panel by name when it can be found and otherwise notes that it does not open;
 * the returned bool tells the caller which it was.
 */
#include "game/home/HomeQueueStandIns.h"

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"

namespace game::standin {

namespace {

bool ShowByName(const char* panelName, const char* issue) {
    if (!PanelMgr::bCheckExist()) return false;
    PanelMgr& panels = PanelMgr::Instance();
    // A panel that is already loaded or a prefab under PanelPath will do. With neither, opening is
    // not even tried.
    const bool hasAsset = panels.GetPanelById(panelName) ||
                          engine::Resources::Exists<engine::Prefab>(std::string(UILayers::PanelPath) + panelName);
    if (hasAsset && panels.ShowPopByName(panelName, {})) return true;
    NoteOnce(std::string(panelName) + " is not built yet (" + issue + "): it does not open");
    return false;
}

}  // namespace

bool ShowGmPanel() { return ShowByName("GmPanel", "debug tools"); }

void ResetHomeQueueStandInsForTests() { ResetFrameworkStandInsForTests(); }

}  // namespace game::standin
