#pragma once
// A pockets ball: broken by a shot next to it, it leaves a new special ball of
// one of its listed kinds (a MagicBottle when none) in its tile 0.1 s later.

#include <vector>

#include "game/balls/BaseBall.h"

namespace game {

class PocketsBall : public BaseBall {
    ENGINE_COMPONENT(PocketsBall)
public:
    static constexpr float kReleaseSeconds = 0.1f;

    PocketsBall() = default;
    PocketsBall(const PocketsBall& o) : BaseBall(o) {}

    void Init() override;
    void EliminateBall(BaseBall* hitter) override;

    // The kinds the pocket may release, read from the tile's extendParam; kinds
    // that cannot stand in a tile are left out (logged, naming the tile).
    static std::vector<BallType> ReleasableKinds(const TileInfo& tile);
    // Puts a ball of one of the kinds (a MagicBottle when there are none) in the tile.
    static BaseBall* ReleaseBall(const std::vector<BallType>& kinds, int row, int column);
};

}  // namespace game
