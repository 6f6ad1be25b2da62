#pragma once
// The parts of a tip that reveal themselves one by one remember their scale
// before the reveal. The game keys them by name, so two parts of one name would
// share one scale: here each part keeps its own, and a repeated name is logged.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

// The local scale of each part, in the parts' order.
std::vector<engine::Vector3> RecordPartScales(const std::vector<engine::GameObject*>& parts, const char* context);

}  // namespace game
