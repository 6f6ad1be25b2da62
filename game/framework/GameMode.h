#pragma once

#include <cstdint>

namespace game {

// Which path the running level belongs to.
enum class GameMode : int32_t {
    None = 0,
    MainLine = 1,
    Event = 2,
};

}  // namespace game
