/*
 * Announces a changed item by sending the whole record over the game event bus.
 */
#include "game/data/TimedItemData.h"

#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"

namespace game {

void TimedItemData::DispatchItemChange() const { GameEventBus::Instance().Send(DataEventNames::ItemChange, *this); }

}  // namespace game
