/*
 * Makes the level's popups and the sound switch known to the component registry with one explicit
 * call per class, so a new component of this group needs its own line and include here.
 */
#include "game/levelpanels/LevelPanelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/home/SettingMusic.h"
#include "game/levelpanels/FailLevelPanel.h"
#include "game/levelpanels/PausePanel.h"
#include "game/levelpanels/RevivePanel.h"
#include "game/levelpanels/WinLevelPanel.h"

namespace game {

void RegisterLevelPanelComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PausePanel>();
    ComponentRegistry::Register<RevivePanel>();
    ComponentRegistry::Register<AdRebornTipUIPanel>();
    ComponentRegistry::Register<WinLevelPanel>();
    ComponentRegistry::Register<FailLevelPanel>();
    ComponentRegistry::Register<SettingMusic>();
}

}  // namespace game
