#include "game/balls/ChangeBlackHoleBall.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BlackHoleBall.h"

namespace game {

namespace {

engine::ParticleSystem* SystemAt(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void ChangeBlackHoleBall::Init() {
    if (info.specialParam == 1) {
        Switch = true;
    } else if (info.specialParam == 2) {
        Switch = false;
    } else {
        // A reused hole would keep its last state: open instead.
        if (info.row >= 0)
            engine::Log::Warning(
                engine::Format("Tile row {0}, column {1}: ChangeBlackHole parameter {2} is not 1 "
                               "(open) or 2 (closed); the hole is open",
                               info.row, info.column, info.specialParam));
        Switch = true;
    }
    ballType = BallType::ChangeBlackHole;
    ChangeState();
    BaseBall::Init();
}

void ChangeBlackHoleBall::ChangeState() {
    const engine::Color to = Switch ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0};
    for (const char* path : {kOpen1, kOpen2}) {
        engine::ParticleSystem* ps = SystemAt(transform(), path);
        if (!ps) continue;
        engine::Ref<engine::ParticleSystem> ref(ps);
        engine::Tweens::Kill(ps);
        engine::Tweens::To([ref] { return ref ? ref->main.startColor.color() : engine::Color{}; },
                           [ref](engine::Color c) {
                               if (ref) ref->main.startColor = c;
                           },
                           to, 0.5f)
            .SetTarget(ps)
            .SetLink(ps);
    }
    if (engine::Transform* lid = transform()->Find(kClose)) lid->gameObject()->SetActive(!Switch);
    if (engine::ParticleSystem* star = SystemAt(transform(), kStar))
        star->emission.rateOverTime = Switch ? 35.0f : 5.0f;
}

void ChangeBlackHoleBall::EliminateBall(BaseBall* hitter) {
    if (!hitter || hitter->lastEliminateType != BallType::None || !Switch) return;
    BlackHoleBall::Swallow(this, hitter, BallType::ChangeBlackHole, true);
}

}  // namespace game
