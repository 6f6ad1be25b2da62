#pragma once
// A lava ball: set off, it bursts and throws lava at up to three balls on
// screen at least three tiles apart; each throw clears its target and the balls
// next to it. Plain API for other callers: make one with
// BallFactory::CreateBall(BallType::Lava); EliminateEffect(hitter) sets it off.

#include <vector>

#include "engine/core/Math.h"
#include "game/balls/BaseBall.h"

namespace game {

class LavaBall : public BaseBall {
    ENGINE_COMPONENT(LavaBall)
public:
    static constexpr int kMaxThrows = 3;
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kArcLift = 0.15f;

    LavaBall() = default;
    LavaBall(const LavaBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;

    // Chooses the targets among the balls on screen and throws at each.
    void LavaSkill();
    // One throw at the target, from where the lava ball stood.
    void UseLavaSkill(BaseBall* target);

    // The choice alone: up to three of the candidates, each at least three tile
    // steps from those before (drawn from the board's gameplay stream).
    static std::vector<BaseBall*> ChooseTargets(std::vector<BaseBall*> candidates);

private:
    engine::Vector3 m_throwFrom;
};

}  // namespace game
