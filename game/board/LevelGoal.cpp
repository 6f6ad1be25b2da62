/*
 * Renders a goal as text; 5 gives "Collect 5" plus the kind's name.
 */
#include "game/board/LevelGoal.h"

#include "engine/core/Format.h"

namespace game {

std::string LevelGoal::ToString() const { return engine::Format("Collect {0} {1}", Amount, BallTypeName(ballType)); }

}  // namespace game
