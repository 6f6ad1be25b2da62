#pragma once

#include <string>

namespace game {

// The board skills a player can fire.
enum class SkillType { None = 0, Bomb = 1, Rainbow = 2, Thunderbolt = 3, Rocket = 4, Javelin = 5 };

// The member name ("Bomb" ... "Javelin"; "None" for anything else).
inline std::string SkillTypeName(SkillType skill) {
    switch (skill) {
        case SkillType::Bomb: return "Bomb";
        case SkillType::Rainbow: return "Rainbow";
        case SkillType::Thunderbolt: return "Thunderbolt";
        case SkillType::Rocket: return "Rocket";
        case SkillType::Javelin: return "Javelin";
        default: return "None";
    }
}

}  // namespace game
