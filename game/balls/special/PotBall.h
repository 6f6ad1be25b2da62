#pragma once
// A pot: broken by a shot next to it, it swallows that shot when it is a plain
// colour ball (with or without a skill); an effect breaks it and stays.

#include "game/balls/BaseBall.h"

namespace game {

class PotBall : public BaseBall {
    ENGINE_COMPONENT(PotBall)
public:
    PotBall() = default;
    PotBall(const PotBall& o) : BaseBall(o) {}

    void Init() override;
    void EliminateBall(BaseBall* hitter) override;
};

}  // namespace game
