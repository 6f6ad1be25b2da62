/*
 * Plays one score popup from `Show` to its return. `Show` undoes the scale and alpha left by an
 * earlier run, then builds a sequence whose last step hands the object to its pool, or destroys it
 * if it has none.
 */
#include "game/balls/effects/texts/EliminateScore.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/framework/ObjectPool.h"

namespace game {

void EliminateScore::Awake() {
    if (engine::Transform* t = transform()->Find("Txt_score"))
        Txt_score = t->gameObject()->GetComponent<engine::Text>();
    if (!Txt_score) Txt_score = GetComponentInChildren<engine::Text>(true);
}

void EliminateScore::Show(int score) {
    engine::Transform* t = transform();
    engine::GameObject* go = gameObject();
    t->SetLocalScale(engine::Vector3::zero());
    // The pool adds its marker after the copy woke: looked up on the first show.
    if (!pooledObject) pooledObject = PooledObject::Of(go);
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (canvasGroup) canvasGroup->SetAlpha(1);
    if (Txt_score) Txt_score->SetText(std::to_string(score));
    // A reused copy may still have a running sequence, whose last callback would return it in the
    // middle of the new show.
    engine::Tweens::Kill(go);
    auto seq = engine::Tweens::NewSequence().SetTarget(go).SetLink(go);
    seq.Append(engine::DOScale(t, 1.2f, 0.3f)).Append(engine::DOScale(t, 1.0f, 0.2f));
    seq.Append(engine::DOLocalMoveY(t, 10, 0.2f).SetRelative());
    // Joined to the drift, so both run from 0.5 s to 0.7 s.
    if (canvasGroup) seq.Join(engine::DOFade(canvasGroup.get(), 0, 0.2f));
    seq.AppendCallback([this] { ReturnToPool(); });
}

void EliminateScore::ReturnToPool() {
    ObjectPool* pool = pooledObject ? pooledObject->Pool.get() : nullptr;
    if (pool) pool->ReturnObject(gameObject());
    else engine::Destroy(gameObject());
}

}  // namespace game
