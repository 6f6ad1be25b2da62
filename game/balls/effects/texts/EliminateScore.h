#pragma once
// The score number that pops over an eliminated ball: it grows, settles, drifts
// up while fading out and goes back to its effect pool, 0.7 s in all.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/PooledObject.h"

namespace game {

class EliminateScore : public engine::Component {
    ENGINE_COMPONENT(EliminateScore)
public:
    EliminateScore() = default;
    EliminateScore(const EliminateScore& o) : Component(o) {}

    engine::Ref<engine::Text> Txt_score;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<PooledObject> pooledObject;

    // Restarts the popup with the number; the text may be changed right after.
    void Show(int score);

    static constexpr float kLifeTime = 0.7f;

    void Awake() override;

private:
    void ReturnToPool();
};

}  // namespace game
