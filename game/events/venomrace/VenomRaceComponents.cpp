/*
 * Registers the venom race's panels, its entry button and its ranking row with the engine's
 * component registry in a single call.
 */
#include "game/events/venomrace/VenomRaceComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/events/venomrace/SelectLevelRacePlayerInfo.h"
#include "game/events/venomrace/VenomRaceButton.h"
#include "game/events/venomrace/VenomRaceLauncherPanel.h"
#include "game/events/venomrace/VenomRacePage.h"
#include "game/events/venomrace/VenomRacePanel.h"
#include "game/events/venomrace/VenomRaceSignUp.h"
#include "game/events/venomrace/VenomRaceWin.h"

namespace game {

// A further component of the race needs both its include above and its own line here, since
// nothing is gathered automatically in this function.
void RegisterVenomRaceComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<VenomRaceLauncherPanel>();
    ComponentRegistry::Register<VenomRacePanel>();
    ComponentRegistry::Register<VenomRacePage>();
    ComponentRegistry::Register<VenomRaceSignUp>();
    ComponentRegistry::Register<VenomRaceWin>();
    ComponentRegistry::Register<VenomRaceButton>();
    ComponentRegistry::Register<SelectLevelRacePlayerInfo>();
}

}  // namespace game
