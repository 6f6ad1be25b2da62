/*
 * Takes the ball off the board first and then blasts the tiles around the place where it stood,
 * passing on the ball that set it off.
 */
#include "game/balls/special/BangaloreBall.h"

#include "engine/core/Transform.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SkeletonSteps.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardState.h"

namespace game {

void BangaloreBall::Init() {
    ballType = BallType::Bangalore;
    BaseBall::Init();
}

void BangaloreBall::EliminateBall(BaseBall* hitter) {
    // Copied first, so the blast does not depend on what Recycle leaves in the fields.
    const int r = row, c = column;
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) {
        if (engine::Transform* node = GetThisPosition())
            fx->ShowBangaloreBallEffect(node->position().x, node->position().y);
    }
    SetBallEliminate(false, true);
    Recycle();
    SkeletonSteps::BlastAround(r, c, kReach, this, hitter);
}

}  // namespace game
