#include "game/balls/CloudBall.h"

#include "engine/core/Transform.h"
#include "game/balls/effects/pools/EffectAnimation.h"

namespace game {

void CloudBall::Init() {
    ballType = BallType::Cloud;
    BaseBall::Init();
}

void CloudBall::EliminateBall(BaseBall* hitter) {
    // Only a plain shot vanishes with the cloud: an effect or skill ball is still at work,
    // and a lone cloud that goes by itself is its own hitter.
    if (hitter && hitter != this && !hitter->isEliminate && !IsEffectBall(hitter)) {
        hitter->SetBallEliminate(false, false);
        hitter->Recycle();
    }
    if (EffectAnimation* fx = EffectAnimation::Instance.get()) {
        const engine::Vector3 at = transform()->position();
        fx->ShowCloudBallEffectPool(at.x, at.y);
    }
}

}  // namespace game
