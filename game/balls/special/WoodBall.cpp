/*
 * Keeps a wood block's remaining hits in its tile record and shows them as a picture.
 * EliminateBall takes one hit, or all of them for an effect, and redraws the block. While hits
 * remain it replays the small effect; at 0 it marks the block eliminated, plays the break effect
 * and recycles the ball after a delay.
 */
#include "game/balls/special/WoodBall.h"

#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallLinks.h"
#include "game/balls/special/SpecialBallSteps.h"

namespace game {

namespace {

// Switching the child off and on makes an effect that starts on activation play again, even if it
// is still active from the hit before.
void Replay(BaseBall& ball, const char* child) {
    if (engine::Transform* t = ball.transform()->Find(child)) {
        t->gameObject()->SetActive(false);
        t->gameObject()->SetActive(true);
    }
}

}  // namespace

std::string WoodBall::WoodSpritePath(int hits) { return "Sprites/Atlas/Ball/Ball_Wood" + std::to_string(hits); }

void WoodBall::Init() {
    ballType = BallType::Wood;
    // Set before RefreshWoodSprite, which reads it: a tile with 0 starts with 3 hits, a tile with
    // 2 keeps 2.
    if (info.specialParam < 1) info.specialParam = 3;
    for (const char* child : {"Ef_mtBall_boom", "Ef_mtBall_boom2"})
        if (engine::Transform* t = transform()->Find(child)) t->gameObject()->SetActive(false);
    RefreshWoodSprite();
    BaseBall::Init();
}

void WoodBall::RefreshWoodSprite() {
    engine::Transform* t = transform()->Find("Ball_Sprite");
    if (!t) return;
    const int hits = info.specialParam;
    t->gameObject()->SetActive(hits >= 1);
    if (hits < 1) return;
    const std::string path = WoodSpritePath(hits);
    auto* renderer = t->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    // Whether a count has its picture is asked once (a pool reuse stays cheap).
    static std::map<int, bool> exists;
    auto it = exists.find(hits);
    if (it == exists.end()) {
        it = exists.emplace(hits, engine::Resources::Exists<engine::Sprite>(path)).first;
        // No picture for that count: the highest one stands in, said once per count.
        if (!it->second) engine::Log::Warning("WoodBall: no sprite " + path + "; " + WoodSpritePath(3) + " stands in");
    }
    renderer->SetSpritePath(it->second ? path : WoodSpritePath(3));
}

void WoodBall::EliminateBall(BaseBall* hitter) {
    BallLinks::Board().AddCombo();
    info.specialParam -= 1;
    // An effect skips the remaining hits: a block with 3 goes to 2 by a shot, but straight to 0 by
    // an effect or an elf's choice.
    if (IsEffectBall(hitter) || isElfSelect) info.specialParam = 0;
    RefreshWoodSprite();
    if (info.specialParam > 0) {
        Replay(*this, "Ef_mtBall_boom2");
        return;
    }
    SetBallEliminate(false, true);
    Replay(*this, "Ef_mtBall_boom");
    // The block gives up its row and column now, not after the 0.6 s during which the break effect
    // still needs the object.
    SetRowColumn(-1, -1);
    const HeldBall held(this);
    BallLinks::Board().DelayCall(kBreakSeconds, [held] {
        // The ball may be gone or reused when the delay ends; Live then yields null and nothing is
        // recycled twice.
        if (BaseBall* b = held.Live()) b->Recycle();
    });
}

}  // namespace game
