#pragma once
// A snowman: at each of its first two turn ends it jumps onto a ball on screen
// (which leaves without points), leaving a snowball where it stood; at the third
// it turns into a snowball itself. It never jumps onto a ball whose loss would
// break the level (gems, dragon babies, keys, animals, the gravity centre,
// parts of a large ball). Plain API: BallFactory::CreateBall(BallType::Snowman);
// the board controller calls SnowmanSkill.

#include "game/balls/BaseBall.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class SnowmanBall : public BaseBall {
    ENGINE_COMPONENT(SnowmanBall)
public:
    static constexpr int kSteps = 3;
    static constexpr float kDieSeconds = 0.75f;
    static constexpr float kSnowballDelay = 0.2f;
    static constexpr float kJumpSeconds = 0.5f;

    SnowmanBall() = default;
    SnowmanBall(const SnowmanBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;

    // The turn-end step.
    void SnowmanSkill();
    // The snowman may take this ball's tile.
    static bool CanJumpOnto(const BaseBall* b);
    // A new snowball in the tile, at the node's centre; nothing without a board.
    static BaseBall* PlaceSnowball(int row, int column);

    int CreateBallTime = kSteps;
    engine::Ref<engine::SkeletonAnimation> skeleton;

private:
    void TurnIntoSnowball();
    void JumpOnto(BaseBall* target);
};

}  // namespace game
