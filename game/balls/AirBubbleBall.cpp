/*
 * Sets a bubble up with its circle collider closed, lets callers open and close it through
 * SetIsEntity, and shows the pop effect.
 */
#include "game/balls/AirBubbleBall.h"

#include "engine/core/Transform.h"
#include "game/balls/effects/pools/EffectAnimation.h"

namespace game {

void AirBubbleBall::Init() {
    ballType = BallType::AirBubble;
    BaseBall::Init();
    CloseCircleCollider();
}

// Only shows the effect at the ball's position; without an EffectAnimation it does nothing.
void AirBubbleBall::EliminateBall(BaseBall*) {
    if (EffectAnimation* fx = EffectAnimation::Instance.get()) {
        const engine::Vector3 at = transform()->position();
        fx->ShowAirBubbleBallEffectPool(at.x, at.y);
    }
}

void AirBubbleBall::SetIsEntity(bool solid) {
    if (solid) OpenCircleCollider();
    else CloseCircleCollider();
}

}  // namespace game
