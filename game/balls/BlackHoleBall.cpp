#include "game/balls/BlackHoleBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/balls/BallLinks.h"
#include "game/framework/DebugLog.h"

namespace game {

void BlackHoleBall::Init() {
    ballType = BallType::BlackHole;
    BaseBall::Init();
}

void BlackHoleBall::EliminateBall(BaseBall* hitter) {
    if (!hitter || hitter->lastEliminateType != BallType::None) return;
    Swallow(this, hitter, BallType::BlackHole, false);
}

void BlackHoleBall::Swallow(BaseBall* hole, BaseBall* hitter, BallType holeKind, bool drawSkillHitter) {
    hitter->lastEliminateType = holeKind;
    DebugLog::Log("打到了:" + BallTypeName(hole->ballType));
    BoardControllerLink& board = BallLinks::Board();
    board.AddAnmCount();
    // Tile and ball are captured now: a step that finds the hitter reused since only lowers the counter.
    const engine::Vector3 into = hole->transform()->position();
    engine::Ref<BaseBall> held(hitter);
    const uint32_t uses = hitter->recycleCount;
    auto reused = [held, uses] { return !held || held->recycleCount != uses; };
    board.DelayCall(kTakeDelay, [held, reused, into, drawSkillHitter] {
        BoardControllerLink& later = BallLinks::Board();
        if (reused()) {
            later.SubAnmCount();
            return;
        }
        BaseBall* ball = held.get();
        ball->SetBallEliminate(false, false);
        if (ball->skillType != SkillType::None && !drawSkillHitter) {
            // Off the board and back to its pool, not left on screen without a tile.
            ball->Recycle();
            later.SubAnmCount();
            return;
        }
        later.DelayCall(0, [held, reused, into] {
            if (reused()) {
                BallLinks::Board().SubAnmCount();
                return;
            }
            engine::Transform* t = held->transform();
            engine::DOMove(t, into, kMoveSeconds).SetLink(held.get());
            engine::DOScale(t, 0.0f, kShrinkSeconds).SetEase(engine::Ease::InSine).SetLink(held.get());
            // The end runs on the board's delayed calls, so the counter is lowered even if a tween is cut.
            BallLinks::Board().DelayCall(kShrinkSeconds, [held, reused] {
                if (!reused()) {
                    held->Recycle();
                    held->transform()->SetLocalScale({1, 1, 1});
                }
                BallLinks::Board().SubAnmCount();
            });
        });
    });
}

}  // namespace game
