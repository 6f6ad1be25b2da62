/*
 * Runs a bomb's count down from 3 and carries out its blast. SubNum lowers the count at once,
 * flips the number picture and, after both halves of the flip, sets off a bomb whose count ran
 * out. EliminateBall takes the bomb off the board before blasting the rings around it. The
 * controller's animation count stays raised during the flip, and the delayed steps reach the bomb
 * through a HeldBall.
 */
#include "game/balls/special/TimedBombBall.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallLinks.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SkeletonSteps.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardState.h"

namespace game {

std::string TimedBombBall::NumSpritePath(int count) { return "Sprites/Atlas/Ball/TimedBomb/" + std::to_string(count); }

void TimedBombBall::Init() {
    ballType = BallType::TimedBomb;
    BaseBall::Init();
    Type = kStartCount;
    if (!NumImg) {
        engine::Transform* num = transform()->Find("Ball_Sprite/Num");
        NumImg = num ? num->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    // A reused bomb may have been taken off in mid-flip with its number shrunk, so full size is
    // restored.
    if (NumImg) NumImg->transform()->SetLocalScale({1, 1, 1});
    RefreshUi();
}

void TimedBombBall::RefreshUi() {
    if (NumImg) NumImg->SetSpritePath(NumSpritePath(Type));
}

void TimedBombBall::SubNum() {
    BoardControllerLink& controller = BallLinks::Board();
    controller.AddAnmCount();
    --Type;
    const HeldBall held(this);
    if (NumImg) {
        engine::Transform* num = NumImg->transform();
        engine::Sequence seq = engine::Tweens::NewSequence().SetTarget(num).SetLink(gameObject());
        seq.Append(engine::DOScale(num, 0.0f, kFlipSeconds));
        seq.AppendCallback([held] {
            if (auto* bomb = static_cast<TimedBombBall*>(held.Live())) bomb->RefreshUi();
        });
        seq.Append(engine::DOScale(num, 1.0f, kFlipSeconds));
    }
    // The pop runs on the controller's delayed calls (a restart kills them) and only
    // for the bomb counted down: one taken off or reused meanwhile has gone already.
    controller.DelayCall(2 * kFlipSeconds, [held] {
        if (auto* bomb = static_cast<TimedBombBall*>(held.Live())) {
            // Repeats the refresh of the tween, so the picture is right even if the tween was cut
            // short.
            bomb->RefreshUi();
            if (bomb->Type < 1) {
                // The count has reached 0 here; 1 gives the blast its single ring.
                bomb->Type = 1;
                bomb->EliminateEffect(bomb);
            }
        }
        // Runs for a vanished bomb too: each AddAnmCount needs its match, or the count would stay
        // raised.
        BallLinks::Board().SubAnmCount();
    });
}

void TimedBombBall::EliminateBall(BaseBall* hitter) {
    // Hit while its number flips, the bomb still reaches the ring it shows.
    const int r = row, c = column, reach = std::max(Type, 1);
    // The effect grows with the reach: 1 ring gives size 0.5, 3 rings give 1.0.
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) {
        if (engine::Transform* node = GetThisPosition())
            fx->ShowEnergyBallEffectPool(node->position().x, node->position().y,
                                         static_cast<float>(reach) * 0.25f + 0.25f);
    }
    SetBallEliminate(false, true);
    Recycle();
    SkeletonSteps::BlastAround(r, c, reach, this, hitter);
}

}  // namespace game
