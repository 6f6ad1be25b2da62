#pragma once

#include <cstdint>
#include <string>

#include "game/board/BallType.h"

namespace game {

// A Collect level's goal: how many balls of a kind to collect.
struct LevelGoal {
    BallType ballType = BallType::None;
    int32_t Amount = 0;

    // "Collect {amount} {kind name}".
    std::string ToString() const;

    bool operator==(const LevelGoal&) const = default;
};

}  // namespace game
