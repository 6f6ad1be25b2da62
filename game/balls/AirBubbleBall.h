#pragma once
// The air bubble: shots and the aim line pass through it (its collider is
// closed); a shot flying through pops it. Only effects remove it.
//
// Plain API for other work (board skills' aim preview): SetIsEntity(true) makes
// it solid for a cast, SetIsEntity(false) lets shots through again.

#include "game/balls/BaseBall.h"

namespace game {

class AirBubbleBall : public BaseBall {
    ENGINE_COMPONENT(AirBubbleBall)
public:
    AirBubbleBall() = default;
    AirBubbleBall(const AirBubbleBall& o) : BaseBall(o) {}

    void Init() override;
    void EliminateBall(BaseBall* hitter) override;
    void SetIsEntity(bool solid);
};

}  // namespace game
