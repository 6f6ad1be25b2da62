#pragma once

#include "engine/core/Math.h"

namespace game {

// A tile that an aimed or landing shot will occupy.
struct TilePosition {
    int row = 0;
    int column = 0;
    engine::Vector2 position;       // world position of the tile centre
    engine::Vector2 localPosition;  // position under the board's tile node
};

}  // namespace game
