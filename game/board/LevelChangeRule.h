#pragma once

#include <cstdint>

namespace game {

// Adds numChange balls to a level for app versions minVersion..maxVersion.
struct LevelChangeRule {
    int32_t level = 0;
    int32_t numChange = 0;
    int32_t minVersion = 0;
    int32_t maxVersion = 0;
};

}  // namespace game
