/*
 * Enters the panels of the events page and the types they are built from, such as the EventItem
 * rows MainEventUIPanel looks for, into the component registry in one call, one line for each
 * type.
 */
#include "game/events/EventPageComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/events/EventItem.h"
#include "game/events/GoldenLeaguePanel.h"
#include "game/events/MainEventUIPanel.h"
#include "game/events/decline/DeclineItem.h"
#include "game/events/decline/DeclineMainPanel.h"
#include "game/events/decline/DeclinePopPanel.h"

namespace game {

void RegisterEventPageComponents() {
    engine::ComponentRegistry::Register<MainEventUIPanel>();
    engine::ComponentRegistry::Register<EventItem>();
    engine::ComponentRegistry::Register<DeclineMainPanel>();
    engine::ComponentRegistry::Register<DeclineItem>();
    engine::ComponentRegistry::Register<DeclinePopPanel>();
    engine::ComponentRegistry::Register<GoldenLeaguePanel>();
}

}  // namespace game
