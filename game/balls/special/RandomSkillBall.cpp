/*
 * Draws shots into the hole, counts them, and replaces itself with another special ball when the
 * count runs out. EliminateBall starts the shot's shrinking; when that ends, the shot is recycled
 * and Swallowed either changes the hole's picture or calls BecomeRandomSpecialBall. The animation
 * counter is held for the whole shrink.
 */
#include "game/balls/special/RandomSkillBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallLinks.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardState.h"
#include "game/framework/CryptoRandom.h"

namespace game {

const std::vector<BallType>& RandomSkillBall::Transformations() {
    static const std::vector<BallType> kinds{BallType::Pot, BallType::Thunderbolt, BallType::MagicBottle, BallType::Add,
                                             BallType::Sub};
    return kinds;
}

void RandomSkillBall::Init() {
    ballType = BallType::RandomSkill;
    Changeskill = 2;
    if (!Hole) {
        if (engine::Transform* t = transform()->Find("Ef_BlueHole")) Hole = t->gameObject();
    }
    if (!HolePro) {
        if (engine::Transform* t = transform()->Find("Ef_BlueHolePro")) HolePro = t->gameObject();
    }
    // Both pictures are reset on each Init, because a reused ball may have ended its last life
    // showing HolePro.
    if (Hole) Hole->SetActive(true);
    if (HolePro) HolePro->SetActive(false);
    BaseBall::Init();
}

void RandomSkillBall::EliminateBall(BaseBall* hitter) {
    // The mark lets a shot be taken once: of two holes next to it, the first sets the mark and the
    // second returns here. A shot with a skill is marked too, but is neither swallowed nor
    // counted.
    if (!hitter || hitter->lastEliminateType != BallType::None) return;
    hitter->lastEliminateType = BallType::RandomSkill;
    if (hitter->skillType != SkillType::None) return;
    hitter->SetBallEliminate(false, false);
    BallLinks::Board().AddAnmCount();
    const HeldBall self(this);
    const HeldBall shot(hitter);
    engine::DOMove(hitter->transform(), transform()->position(), 0.5f);
    // The shrink takes 0.6 s and the move 0.5 s, so the shot has reached the hole before this
    // completion recycles it.
    engine::DOScale(hitter->transform(), 0.0f, 0.6f).SetEase(engine::Ease::InSine).OnComplete([self, shot] {
        if (BaseBall* s = shot.Live()) {
            s->Recycle();
            // The tween left the scale at 0; without this the ball would come back from its pool
            // invisible.
            s->transform()->SetLocalScale({1, 1, 1});
        }
        // A hole already eliminated by now does not count the shot, though the counter is still
        // lowered.
        if (auto* hole = static_cast<RandomSkillBall*>(self.Live()); hole && !hole->isEliminate) hole->Swallowed();
        BallLinks::Board().SubAnmCount();
    });
}

void RandomSkillBall::Swallowed() {
    // Tests the count from before the decrement. The first shot sees 2 and only changes the
    // picture; the second sees 1 and triggers the change into another ball.
    const int before = Changeskill--;
    if (before <= 1) {
        if (EffectAnimation* fx = SpecialBallSteps::Fx()) {
            const engine::Vector3 at = transform()->position();
            fx->ShowBlueHoleBoomEffect(at.x, at.y);
        }
        BecomeRandomSpecialBall();
        return;
    }
    if (Hole) Hole->SetActive(false);
    if (HolePro) HolePro->SetActive(true);
}

void RandomSkillBall::BecomeRandomSpecialBall() {
    // The tile is copied before Recycle, so the new ball goes exactly where the hole was.
    const int r = row, c = column;
    SetBallEliminate(false, true);
    Recycle();
    const BallType kind = CryptoRandom::PickRandom(Transformations(), BoardState::Rng());
    SpecialBallSteps::PlaceNewBall(kind, r, c, BallCoverType::None);
}

}  // namespace game
