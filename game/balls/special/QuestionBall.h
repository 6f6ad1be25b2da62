#pragma once
// A question ball: a colour ball that takes a new colour at every turn end
// (the board controller's turn step).

#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class QuestionBall : public BaseBall {
    ENGINE_COMPONENT(QuestionBall)
public:
    QuestionBall() = default;
    QuestionBall(const QuestionBall& o) : BaseBall(o) {}

    void Init() override;
    void EliminateBall(BaseBall* hitter) override;
    // -1: a random colour of the factory's randomColors; then UpdateColor.
    void SetColor(int colour);
    // For the ball's asset: shows the spine and plays "newAnimation" once.
    void changeColorAim();

    engine::Ref<engine::Transform> circle;
    engine::Ref<engine::Transform> spine;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
};

}  // namespace game
