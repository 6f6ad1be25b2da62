#pragma once
// One row of the revive prices (table "ReviveConfig", remote key "ReveiveConfig").

#include <cstdint>
#include <string>

namespace game {

struct ReviveConfig {
    int32_t count = 0;         // which revive of the level (1 = the first)
    int32_t amount = 0;        // coin price
    std::string reward;        // id of the item given with it
    int32_t actionNumber = 0;  // balls added

    // The price of a revive when no row is loaded.
    static ReviveConfig Default(int32_t count) { return ReviveConfig{count, 800, "10004", 3}; }

    template <class V> void Fields(V& v) {
        v("count", count);
        v("amount", amount);
        v("reward", reward);
        v("actionNumber", actionNumber);
    }
};

}  // namespace game
