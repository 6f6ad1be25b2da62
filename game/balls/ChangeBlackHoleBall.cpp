/*
 * Turns a tile's parameter into an open or closed hole, shows that state on the glows, star and
 * lid, and passes landing hitters to the swallow it shares with BlackHoleBall. Switch is the one
 * state behind both: EliminateBall reads it directly, while the picture follows only when
 * ChangeState runs. Code that flips Switch must therefore call ChangeState afterwards, as Init
 * does.
 */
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

void ChangeBlackHoleBall::FindParts() {
    // Set before the lookups, so a part that is absent is not searched for again at every change
    // of state.
    m_partsFound = true;
    m_glows[0] = SystemAt(transform(), kOpen1);
    m_glows[1] = SystemAt(transform(), kOpen2);
    m_star = SystemAt(transform(), kStar);
    engine::Transform* lid = transform()->Find(kClose);
    m_lid = lid ? lid->gameObject() : nullptr;
}

void ChangeBlackHoleBall::ChangeState() {
    if (!m_partsFound) FindParts();
    const engine::Color to = Switch ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0};
    for (int i = 0; i < 2; ++i) {
        engine::ParticleSystem* ps = m_glows[i].get();
        if (!ps) continue;
        // Already showing the state: a fade would hold the value it has.
        const engine::MinMaxGradient& now = ps->main.startColor;
        // A running fade is replaced even when the colour matches at this moment, since it may be
        // heading for the other state.
        if (!m_fades[i].IsActive() && !now.twoColors && now.colorMin == to && now.colorMax == to) continue;
        m_fades[i].Kill();
        engine::Ref<engine::ParticleSystem> ref(ps);
        // The fade starts from the colour shown now, so a glow at alpha 0.4 goes on from 0.4.
        m_fades[i] = engine::Tweens::To([ref] { return ref ? ref->main.startColor.color() : engine::Color{}; },
                                        [ref](engine::Color c) {
                                            if (ref) ref->main.startColor = c;
                                        },
                                        to, 0.5f)
                         .SetTarget(ps)
                         .SetLink(ps);
    }
    if (m_lid) m_lid->SetActive(!Switch);
    if (m_star) m_star->emission.rateOverTime = Switch ? 35.0f : 5.0f;
}

void ChangeBlackHoleBall::EliminateBall(BaseBall* hitter) {
    // A closed hole returns without marking the hitter, which leaves it free to be matched. A
    // hitter already marked by another ball is not swallowed a second time.
    if (!hitter || hitter->lastEliminateType != BallType::None || !Switch) return;
    BlackHoleBall::Swallow(this, hitter, BallType::ChangeBlackHole, true);
}

}  // namespace game
