/*
 * Spends the shot if it is a plain colour ball, plays the pot's effect and leaves the removal to
 * EliminateRun.
 */
#include "game/balls/special/PotBall.h"

#include "engine/core/Transform.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SpecialBallSteps.h"

namespace game {

void PotBall::Init() {
    ballType = BallType::Pot;
    BaseBall::Init();
}

void PotBall::EliminateBall(BaseBall* hitter) {
    // A null hitter is allowed: nothing is spent and the pot still breaks.
    if (hitter && hitter->ballType == BallType::BaseColor) SpecialBallSteps::ConsumeHitter(hitter);
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) {
        const engine::Vector3 at = transform()->position();
        fx->ShowPotEffect(at.x, at.y);
    }
    SpecialBallSteps::EliminateRun(this, hitter, 0.1f);
}

}  // namespace game
