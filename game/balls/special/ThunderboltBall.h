#pragma once
// A thunderbolt: set off by a shot next to it or by an effect, it clears every
// ball of its row. Plain API for other callers: make one with
// BallFactory::CreateBall(BallType::Thunderbolt); EliminateEffect(hitter) sets it off.

#include "game/balls/BaseBall.h"

namespace game {

class ThunderboltBall : public BaseBall {
    ENGINE_COMPONENT(ThunderboltBall)
public:
    ThunderboltBall() = default;
    ThunderboltBall(const ThunderboltBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;
};

}  // namespace game
