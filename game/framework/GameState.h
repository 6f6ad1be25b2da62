#pragma once

namespace game {

// State of the level being played.
enum class GameState { Play = 0, Win = 1, Fail = 2 };

}  // namespace game
