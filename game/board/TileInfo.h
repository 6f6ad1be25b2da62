#pragma once
// One tile of a level file: the ball kind, its colour or parameter, its cover.

#include <cstdint>
#include <string>

#include "game/board/BallCoverType.h"
#include "game/board/BallType.h"

namespace game {

class TileInfo {
public:
    BallType ballType = BallType::None;
    BallCoverType ballCoverType = BallCoverType::None;
    int32_t specialParam = 0;
    std::string extendParam;  // kind-specific text; empty when the file has none
    bool isLink = false;
    int32_t row = -1;  // -1 until the board is built
    int32_t column = -1;

    TileInfo() = default;
    TileInfo(BallType type, int32_t param, BallCoverType cover)
        : ballType(type), ballCoverType(cover), specialParam(param) {}

    bool IsEmpty() const { return ballType == BallType::None; }
    // Same kind and parameter; a Question tile, and a RandomColor or DoubleColor
    // tile whose colour is not settled (parameter 0), never join another tile.
    bool IsSameGroupAs(const TileInfo& other) const;

    bool operator==(const TileInfo&) const = default;
};

}  // namespace game
