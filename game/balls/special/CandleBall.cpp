/*
 * Sets up the candle's spine and runs two separate actions: the burn, which leaves the candle on
 * the board, and the candle's own elimination. The burn raises the animation count, waits on the
 * board controller and picks its balls only after the delay, so it acts on the board as it then
 * stands.
 */
#include "game/balls/special/CandleBall.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/balls/BallLinks.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SkeletonSteps.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardState.h"

namespace game {

void CandleBall::Init() {
    ballType = BallType::Candle;
    if (!spine) spine = transform()->Find("Ball_Sprite/Spine");
    if (spine && !skeletonAnimation) skeletonAnimation = spine->gameObject()->GetComponent<engine::SkeletonAnimation>();
    if (spine) spine->gameObject()->SetActive(true);
    SkeletonSteps::Play(skeletonAnimation.get(), "idle", true, 0);
    BaseBall::Init();
}

// Tries the nearest row first and stops at the first one with a ball: if rows 1 and 2 below are
// empty and row 3 has two balls, those two are returned and row 4 is not read.
std::vector<BaseBall*> CandleBall::BallsBelow(const BoardState& board, int row, int column) {
    for (int a = 1; a <= kRowsBelow; ++a) {
        std::vector<BaseBall*> balls = board.GetBallsAtTiles(board.GetTileNodesInRowBelow(row, column, a));
        if (!balls.empty()) return balls;
    }
    return {};
}

void CandleBall::CandleSkill(BaseBall* source, float delay) {
    BoardControllerLink& controller = BallLinks::Board();
    controller.AddAnmCount();
    if (!SkeletonSteps::Play(skeletonAnimation.get(), "skill", false, 1)) delay = 0;
    // The burn is for the candle that lit: one gone meanwhile burns nothing.
    const HeldBall held(this);
    // Held like the candle, as the source may be gone when the burn runs.
    const HeldBall cause(source);
    controller.DelayCall(delay, [held, cause] {
        BaseBall* candle = held.Live();
        BoardState* board = Board();
        std::vector<BaseBall*> burnt;
        if (candle && board && candle->row >= 0) burnt = BallsBelow(*board, candle->row, candle->column);
        // Lowered even when the candle or the board is gone, to match the AddAnmCount above.
        BallLinks::Board().SubAnmCount();
        for (BaseBall* b : burnt) b->EliminateEffect(cause.Live());
    });
}

void CandleBall::EliminateBall(BaseBall* hitter) {
    if (hitter && hitter != this && !hitter->isEliminate) SpecialBallSteps::ConsumeHitter(hitter);
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) {
        const engine::Vector3 at = transform()->position();
        fx->ShowPotEffect(at.x, at.y);
    }
    SpecialBallSteps::EliminateRun(this, hitter, 0.1f);
}

}  // namespace game
