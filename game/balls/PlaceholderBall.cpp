/*
 * Marks the ball as a placeholder, then runs BaseBall's set-up.
 */
#include "game/balls/PlaceholderBall.h"

namespace game {

void PlaceholderBall::Init() {
    ballType = BallType::Placeholder;
    BaseBall::Init();
}

}  // namespace game
