#pragma once
// Silhouettes of the balls that cover more than their own tile. An offset is
// (dx, dy): dx columns to the right, dy rows upward, written for a ball in a
// long row (in a row an odd dy away, dx 0 is the short-row tile just right of
// the ball). The ball's own tile is never listed.

#include <span>

#include "engine/core/Math.h"

namespace game {

class ShapeTable {
public:
    // The offsets of a shape number in table order: 1..6 and 101..112 are
    // animal silhouettes standing on the ball's row, 7..99 every tile within two
    // steps, any other number the six neighbours.
    static std::span<const engine::Vector2Int> Offsets(int shape);
};

}  // namespace game
