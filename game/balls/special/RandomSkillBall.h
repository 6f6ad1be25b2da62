#pragma once
// A random-skill ball: a blue hole that swallows two plain shots landing next
// to it, then turns into a pot, thunderbolt, magic bottle, add or sub ball.

#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class GameObject;
}

namespace game {

class RandomSkillBall : public BaseBall {
    ENGINE_COMPONENT(RandomSkillBall)
public:
    RandomSkillBall() = default;
    RandomSkillBall(const RandomSkillBall& o) : BaseBall(o) {}

    void Init() override;
    void EliminateBall(BaseBall* hitter) override;
    void BecomeRandomSpecialBall();

    // Balls still to swallow.
    int Changeskill = 2;
    engine::Ref<engine::GameObject> Hole;
    engine::Ref<engine::GameObject> HolePro;

    // What it may turn into.
    static const std::vector<BallType>& Transformations();

private:
    void Swallowed();
};

}  // namespace game
