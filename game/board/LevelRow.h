#pragma once

#include <vector>

#include "game/board/TileInfo.h"

namespace game {

// One row of a level: Columns tiles; in a short row the last one is padding.
struct LevelRow {
    std::vector<TileInfo> Tiles;

    bool operator==(const LevelRow&) const = default;
};

}  // namespace game
