#pragma once
// A firework: set off, it sends sparks at up to three colour balls around it;
// each spark clears its target's same-colour group.

#include "game/balls/BaseBall.h"

namespace game {

class FireworkBall : public BaseBall {
    ENGINE_COMPONENT(FireworkBall)
public:
    FireworkBall() = default;
    FireworkBall(const FireworkBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;

    // Up to kSparks sparks at once, each at a different colour ball around it.
    void FireworkSkill();
    // One spark; holds the turn for its flight.
    void UseFireworkSkill(BaseBall* target);

    static constexpr int kSparks = 3;
    static constexpr float kSparkSeconds = 0.5f;
};

}  // namespace game
