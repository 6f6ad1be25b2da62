/*
 * Removes the bottle at once and hits the balls around its tile after a short delay, holding the
 * animation counter in between.
 */
#include "game/balls/special/MagicBottleBall.h"

#include "engine/core/Transform.h"
#include "game/balls/BallLinks.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardState.h"

namespace game {

void MagicBottleBall::Init() {
    ballType = BallType::MagicBottle;
    BaseBall::Init();
    isFind = false;
}

void MagicBottleBall::EliminateBall(BaseBall*) {
    // A second hit on a bottle already going off stops here, so the burst and the counter raise
    // happen once.
    if (isEliminate) return;
    // Tile and node are read before Recycle, since the steps below need the place where the bottle
    // stood.
    const int r = row, c = column;
    engine::Transform* node = GetThisPosition();
    SetBallEliminate(false, true);
    Recycle();
    if (EffectAnimation* fx = SpecialBallSteps::Fx(); fx && node)
        fx->ShowMagicBottleEffect(node->position().x, node->position().y);
    BoardControllerLink& controller = BallLinks::Board();
    controller.AddAnmCount();
    const HeldBall held(this);
    controller.DelayCall(kHitSeconds, [held, r, c] {
        BaseBall* bottle = held.Live();
        BoardState* board = BoardState::Current();
        // The bottle is passed on as the hitter, so the neighbours are hit only while it is still
        // the same ball. The counter is lowered either way.
        if (bottle && board) {
            for (BaseBall* b : board->GetNeighbourBalls(r, c, 1))
                if (b != bottle) b->EliminateEffect(bottle);
        }
        BallLinks::Board().SubAnmCount();
    });
}

}  // namespace game
