#pragma once

#include <cstdint>

namespace game {

// A row of the level difficulty table.
struct LevelDifficulty {
    int32_t ID = 0;    // level number
    int32_t Diff = 0;  // difficulty
};

}  // namespace game
