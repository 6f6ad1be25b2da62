#pragma once

#include <cstdint>

namespace game {

// Energy prop of a level; carried by the level file.
enum class EnergyPropType : int32_t {
    None = 0,
    EnergyRocket = 1,
};

}  // namespace game
