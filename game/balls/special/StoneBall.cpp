/*
 * Sets the stone's kind before the shared setup, and answers an elimination with an effect at the
 * ball's position and a log line. Nothing here marks the ball eliminated or recycles it.
 */
#include "game/balls/special/StoneBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SpecialBallSteps.h"

namespace game {

void StoneBall::Init() {
    ballType = BallType::Stone;
    BaseBall::Init();
}

void StoneBall::EliminateBall(BaseBall*) {
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) {
        const engine::Vector3 at = transform()->position();
        fx->ShowStoneBallEffectPool(at.x, at.y);
    }
    engine::Log::Info("打到了石头球:" + gameObject()->name());
}

}  // namespace game
