#pragma once
// What each kind of the home popup queue tests, changes and opens when its
// turn comes (the game's handler of HomePopupSequencer).

#include <functional>

#include "game/framework/HomePopupSequencer.h"

namespace game::HomePopupKinds {

HomePopupSequencer::Step Handle(HomePopupKind kind, std::function<void()> next);

// The energy rocket's turn on its own, for the queue and tests.
HomePopupSequencer::Step EnergyRocketStep(std::function<void()> next);

}  // namespace game::HomePopupKinds
