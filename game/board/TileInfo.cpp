/*
 * Tiles group when kind and specialParam both match; a Question, or a RandomColor or DoubleColor
 * with parameter 0, matches nothing, not even itself.
 */
#include "game/board/TileInfo.h"

namespace game {

namespace {
bool NeverGroups(const TileInfo& t) {
    if (t.ballType == BallType::Question) return true;
    return (t.ballType == BallType::RandomColor || t.ballType == BallType::DoubleColor) && t.specialParam == 0;
}
}  // namespace

bool TileInfo::IsSameGroupAs(const TileInfo& other) const {
    if (NeverGroups(*this) || NeverGroups(other)) return false;
    return ballType == other.ballType && specialParam == other.specialParam;
}

}  // namespace game
