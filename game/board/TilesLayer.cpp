/*
 * Publishes the layer through Instance and finds tile nodes by name, so the names built here must
 * match the board controller's.
 */
#include "game/board/TilesLayer.h"

#include "engine/core/Format.h"

namespace game {

void TilesLayer::Start() { Instance = this; }

engine::Transform* TilesLayer::GetBallNode(int row, int column) const {
    engine::Transform* rowNode = transform()->Find(engine::Format("row_{0}", row));
    if (!rowNode || column == -1) return rowNode;
    return rowNode->Find(engine::Format("column_{0}", column));
}

}  // namespace game
