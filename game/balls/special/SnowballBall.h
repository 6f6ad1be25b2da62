#pragma once
// A snowball, what a snowman leaves behind: no turn-end step; set off, it goes
// with a splash. Plain API: BallFactory::CreateBall(BallType::Snowball).

#include "game/balls/BaseBall.h"

namespace game {

class SnowballBall : public BaseBall {
    ENGINE_COMPONENT(SnowballBall)
public:
    SnowballBall() = default;
    SnowballBall(const SnowballBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;
};

}  // namespace game
