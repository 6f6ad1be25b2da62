#pragma once
// The shop's stand-ins (none left); the test reset stays for the fixtures.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/data/RewardItem.h"

namespace game::standin {

void ResetShopStandInsForTests();

}  // namespace game::standin
