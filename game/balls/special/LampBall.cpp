/*
 * Shows a lamp's on or off state through its skeleton, bulb and smoke. Init settles LampSwitch
 * first and then calls ChangeDrop(false), which draws the state without the switching animation.
 * ChangeDrop only reads LampSwitch, so a caller that switches the lamp sets the field before
 * calling it. EliminateBall plays an effect and neither removes the lamp nor touches the hitter.
 */
#include "game/balls/special/LampBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SkeletonSteps.h"
#include "game/balls/special/SpecialBallSteps.h"

namespace game {

namespace {

engine::SkeletonAnimation* SkeletonOf(const engine::Transform* root) {
    engine::Transform* spine = root->Find("Ball_Sprite/Spine");
    return spine ? spine->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

void SetActive(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

}  // namespace

void LampBall::Init() {
    if (info.specialParam == 1) LampSwitch = false;
    else if (info.specialParam == 2) LampSwitch = true;
    ballType = BallType::Lamp;
    BaseBall::Init();
    // One copy of the smoke per lamp: a lamp taken from its pool again keeps the one it made.
    if (!effect) {
        engine::Transform* smoke = transform()->Find("Ball_Sprite/smoke_TX");
        engine::Transform* spine = transform()->Find("Ball_Sprite/Spine");
        if (smoke && spine) {
            engine::GameObject* copy = engine::Instantiate(smoke->gameObject(), spine, false);
            copy->SetName("smoke_TX");
            effect = copy->transform();
        }
    }
    if (engine::Transform* e = effect.get()) {
        // Done on every Init, not just after the copy is made, because a reused lamp may return
        // with the puff of its last switch still showing.
        e->gameObject()->SetActive(false);
        e->SetLocalPosition({0, 0, 0});
        if (engine::Transform* t = e->Find("smoke_T")) t->SetLocalPosition({0.25f, 0.15f, 0});
        if (engine::Transform* x = e->Find("smoke_X")) x->SetLocalPosition({0.35f, 0.65f, 0});
    }
    // ChangeDrop(false) leaves the skeleton alone, so this idle loop keeps running after Init.
    SkeletonSteps::Play(SkeletonOf(transform()), "idle", true, 0);
    ChangeDrop(false);
}

void LampBall::ChangeDrop(bool animate) {
    if (animate) {
        engine::Transform* e = effect.get();
        SetActive(e, true);
        // One puff shows at a time: smoke_T with "skill" when the lamp has gone on, smoke_X with
        // "skill2" when it has gone off. A lamp without the effect passes null, which SetActive
        // ignores.
        SetActive(e ? e->Find("smoke_T") : nullptr, LampSwitch);
        SetActive(e ? e->Find("smoke_X") : nullptr, !LampSwitch);
        SkeletonSteps::Play(SkeletonOf(transform()), LampSwitch ? "skill" : "skill2", false, 0);
    }
    // The bulb tells the state at a glance between the smoke puffs.
    SetActive(transform()->Find("Ball_Sprite/Light"), LampSwitch);
    if (engine::Transform* smoke = transform()->Find("Ball_Sprite/vrk_smoke_db")) {
        // The particle cap does the switching: 200 while on, 0 while off, with no call to start or
        // stop the system.
        if (auto* ps = smoke->gameObject()->GetComponent<engine::ParticleSystem>())
            ps->main.maxParticles = LampSwitch ? kSmokeWhileOn : 0;
    }
}

void LampBall::EliminateBall(BaseBall*) {
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) {
        const engine::Vector3 at = transform()->position();
        fx->ShowStoneBallEffectPool(at.x, at.y);
    }
}

}  // namespace game
