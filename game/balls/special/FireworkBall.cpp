/*
 * Sends sparks from the firework to randomly chosen neighbours, and each spark pops the colour
 * group of the ball it was sent to. EliminateBall launches them and then removes the firework;
 * from there each spark lives in its own delayed call with its own animation count. Targets are
 * drawn at launch, but the group is worked out on landing, so it fits the board at that moment.
 */
#include "game/balls/special/FireworkBall.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/balls/BallLinks.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SkeletonSteps.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/PooledObject.h"

namespace game {

namespace {

// Accepts null, since a spark may have no trail.
void BackToPool(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    PooledObject::ReturnToPool(go);
}

// Only plain and double-colour balls draw sparks; other kinds next to the firework are passed
// over.
bool IsSparkTarget(const BaseBall* b) {
    return b->ballType == BallType::BaseColor || b->ballType == BallType::DoubleColor ||
           b->ballType == BallType::DoubleColor2;
}

}  // namespace

void FireworkBall::Init() {
    ballType = BallType::Firework;
    BaseBall::Init();
}

void FireworkBall::EliminateBall(BaseBall* hitter) {
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) {
        const engine::Vector3 at = transform()->position();
        fx->ShowLavaBoomEffect(at.x, at.y);
    }
    // Only a plain colour ball is used up by the hit. A special ball, the firework itself or a
    // ball already eliminated is left alone here.
    if (hitter && hitter != this && hitter->ballType == BallType::BaseColor && !hitter->isEliminate)
        SpecialBallSteps::ConsumeHitter(hitter);
    // The sparks leave from the tile, so they are sent before the firework goes.
    FireworkSkill();
    SetBallEliminate(false, true);
    Recycle();
}

void FireworkBall::FireworkSkill() {
    BoardState* board = Board();
    if (!board) return;
    std::vector<BaseBall*> candidates;
    for (BaseBall* b : board->GetNeighbourBalls(row, column, 1))
        if (b != this && !b->isEliminate && IsSparkTarget(b)) candidates.push_back(b);
    auto& rng = BoardState::Rng();
    // A chosen ball leaves the list, so no ball gets two sparks; with two candidates, no more than
    // two sparks fly.
    for (int i = 0; i < kSparks && !candidates.empty(); ++i) {
        const auto k = static_cast<std::size_t>(rng.Range(0, static_cast<int>(candidates.size())));
        BaseBall* target = candidates[k];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
        UseFireworkSkill(target);
    }
}

void FireworkBall::UseFireworkSkill(BaseBall* target) {
    // Tested before the count is raised, so this early return leaves nothing to lower.
    if (!target) return;
    BoardControllerLink& controller = BallLinks::Board();
    controller.AddAnmCount();
    const engine::Vector3 from = transform()->position();
    // Stays null when no effect can be shown; the spark then flies unseen but still lands on time.
    engine::Ref<engine::GameObject> trail;
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) {
        if (engine::GameObject* go = fx->ShowLavaTrailEffect(from.x, from.y)) {
            engine::DOMove(go->transform(), target->transform()->position(), kSparkSeconds);
            trail = go;
        }
    }
    // The spark acts on the ball it was sent at; one that left the board meanwhile
    // leaves no group to take, and the spark only ends.
    const HeldBall held(target);
    controller.DelayCall(kSparkSeconds, [held, trail] {
        // The trail goes back first, whether or not the target is still there.
        BackToPool(trail.get());
        // Two sparks may be sent into one group. If the first has already taken the second's
        // target, the second pops nothing and only lowers its count.
        if (BaseBall* t = held.Live(); t && !t->isEliminate && t->row >= 0) {
            const std::vector<BaseBall*> group = BoardSearch::GetSameColourGroup(t);
            if (!group.empty()) SkeletonSteps::EliminateAll(group, group.front(), 0.03f);
        }
        BallLinks::Board().SubAnmCount();
    });
}

}  // namespace game
