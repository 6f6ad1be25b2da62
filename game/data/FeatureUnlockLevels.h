#pragma once
// Levels from which in-level features open; the skills compare them with the current level.

#include <cstdint>

namespace game {

struct FeatureUnlockLevels {
    static constexpr int32_t select_props_unLock_1 = 3;
    static constexpr int32_t select_props_unLock_2 = 4;
    // The energy gauge stays hidden below it (tests lower it).
    static inline int32_t energy_unLock = 9999999;
    static constexpr int32_t bomb_unLock = 11;
    static constexpr int32_t Comb_unLock = 29;
    static constexpr int32_t task_unLock = 10;
};

}  // namespace game
