#pragma once

namespace game {

// The board skills a player can fire.
enum class SkillType { None = 0, Bomb = 1, Rainbow = 2, Thunderbolt = 3, Rocket = 4, Javelin = 5 };

}  // namespace game
