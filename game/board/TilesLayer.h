#pragma once
// The level scene's layer of tile nodes: one child "row_{r}" per row, each
// with one child "column_{c}" per tile; a ball on the board hangs at local 0
// under its tile node. The board controller builds the nodes.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BaseGameComponent.h"

namespace game {

class TilesLayer : public BaseGameComponent {
    ENGINE_COMPONENT(TilesLayer)
public:
    TilesLayer() = default;
    TilesLayer(const TilesLayer& o) : BaseGameComponent(o) {}

    // The layer, once it has started.
    static inline engine::Ref<TilesLayer> Instance;

    void Start() override;
    // "row_{row}/column_{column}", or the row node "row_{row}" for column -1; nothing when missing.
    engine::Transform* GetBallNode(int row, int column) const;
};

}  // namespace game
