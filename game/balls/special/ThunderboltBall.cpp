/*
 * Takes the thunderbolt and its hitter off the board first, then clears the row the thunderbolt
 * stood in. The row goes to the game layer's elimination animation, or without a layer each ball
 * is hit directly.
 */
#include "game/balls/special/ThunderboltBall.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"

namespace game {

void ThunderboltBall::Init() {
    ballType = BallType::Thunderbolt;
    BaseBall::Init();
}

void ThunderboltBall::EliminateBall(BaseBall* hitter) {
    BoardState* board = Board();
    // Row and position are copied before Recycle, after which the ball need not hold them any
    // more.
    const int r = row;
    const engine::Vector3 at = transform()->position();
    SetBallEliminate(false, true);
    Recycle();
    if (hitter) {
        hitter->SetBallEliminate(false, true);
        hitter->Recycle();
    }
    if (EffectAnimation* fx = EffectAnimation::Instance.get()) {
        fx->PlayThunderboltEffect(at.x, at.y);
    }
    if (!board) return;
    std::vector<BaseBall*> rowBalls;
    // A ball can fill several slots of a row, so it is listed once and hit once.
    for (const auto& slot : board->GetRowBalls(r))
        if (BaseBall* b = slot.get();
            b && b != this && std::find(rowBalls.begin(), rowBalls.end(), b) == rowBalls.end())
            rowBalls.push_back(b);
    if (GameLayer* layer = GameLayer::Instance.get()) {
        layer->PlayEliminateBallAnimation(rowBalls, this, 0);
        return;
    }
    for (BaseBall* b : rowBalls) b->EliminateEffect(this);
}

}  // namespace game
