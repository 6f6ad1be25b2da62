#pragma once
// What the two double-colour balls (DoubleColorBall, DoubleColor2Ball) add to
// BaseBall, for the code that reads both colours without knowing the class:
// the group search, colour matching, the board's colour counts and falling
// copies. Those classes derive from BaseBall and from this.

#include "engine/core/Object.h"
#include "game/board/BallColorType.h"
#include "game/board/BallCoverType.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class BaseBall;

class DoubleColorFields {
public:
    virtual ~DoubleColorFields() = default;

    // First colour through BaseBall::UpdateColor, then the second-colour picture.
    virtual void UpdateColor() = 0;

    BallColorType secondColorType = BallColorType::Red;
    engine::Ref<engine::SpriteRenderer> doubleColorBallSprite;
    BallColorType originalColor1 = BallColorType::Red;
    BallColorType originalColor2 = BallColorType::Red;
    BallCoverType saveBallCoverType = BallCoverType::None;

    // The fields of a DoubleColor or DoubleColor2 ball; nothing for other kinds.
    static DoubleColorFields* Of(BaseBall* ball);
    static const DoubleColorFields* Of(const BaseBall* ball);
};

}  // namespace game
