#pragma once
// A stone: not hit by shots, not in colour groups; only effects remove it.

#include "game/balls/BaseBall.h"

namespace game {

class StoneBall : public BaseBall {
    ENGINE_COMPONENT(StoneBall)
public:
    StoneBall() = default;
    StoneBall(const StoneBall& o) : BaseBall(o) {}

    void Init() override;
    void EliminateBall(BaseBall* hitter) override;
};

}  // namespace game
