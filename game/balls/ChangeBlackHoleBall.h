#pragma once
// A black hole that opens and closes at every end of shot. Open, it swallows a
// landing hitter (one with a skill too); closed, the hitter stays and is matched.

#include "game/balls/BaseBall.h"

namespace game {

class ChangeBlackHoleBall : public BaseBall {
    ENGINE_COMPONENT(ChangeBlackHoleBall)
public:
    static constexpr const char* kOpen1 = "Ball_Sprite/Ef_BlackHole/open1";
    static constexpr const char* kOpen2 = "Ball_Sprite/Ef_BlackHole/open2";
    static constexpr const char* kClose = "Ball_Sprite/Ef_BlackHole/close";
    static constexpr const char* kStar = "Ball_Sprite/Ef_BlackHole/fx7_star";

    ChangeBlackHoleBall() = default;
    ChangeBlackHoleBall(const ChangeBlackHoleBall& o) : BaseBall(o) {}

    // specialParam 1: open, 2: closed; any other value (logged, naming the tile): open.
    void Init() override;
    void EliminateBall(BaseBall* hitter) override;
    // Shows Switch: the open glow, or the closed lid.
    void ChangeState();

    // Prefab and level name; true: the hole is open.
    bool Switch = true;
};

}  // namespace game
