#pragma once
// How a level is won.

#include <cstdint>

namespace game {

enum class LevelMode : int32_t {
    ClearAll = 0,         // no ball to clear is left
    Collect = 1,          // the collected amount reaches the goals' total
    PolygonRotate = 2,    // at the first goal check
    GuideWayFinding = 3,  // the board controller decides
    SavingAnimals = 4,    // every animal of the level is rescued
};

inline constexpr bool IsKnownLevelMode(int32_t value) { return value >= 0 && value <= 4; }

}  // namespace game
