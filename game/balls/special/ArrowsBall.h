#pragma once
// An arrows ball: set off, it sends a ray in the direction it points and every
// ball the ray crosses is eliminated. It turns to another direction at each turn end.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class Sprite;
}

namespace game {

// Stored in level files as the tile's parameter.
enum class ArrowsBallDirection { Left = 0, Right = 1, LeftUp = 2, RightUp = 3 };

class ArrowsBall : public BaseBall {
    ENGINE_COMPONENT(ArrowsBall)
public:
    ArrowsBall() = default;
    ArrowsBall(const ArrowsBall& o) : BaseBall(o), arrowsSprites(o.arrowsSprites) {}

    void EliminateBall(BaseBall* hitter) override;
    // The level tile's parameter; one outside 0..3 is Left (logged).
    void Init(int direction);

    // Another direction than the current one, drawn from the gameplay stream.
    void SetRandomDirection();
    // The ball picture turns to the direction.
    void UpdateDirection();
    // The picture's rotation in degrees.
    float GetAngle() const;
    static float AngleOf(ArrowsBallDirection direction);
    // The ray's direction, unit length.
    static engine::Vector2 RayOf(ArrowsBallDirection direction);
    // The ray from the ball; the balls it crosses go, then what no longer hangs falls.
    void RadiateRaysInASpecifiedDirection();
    // The balls a ray from the point would take, nearest first (walls, the top
    // line, `self` and balls above the screen left out).
    static std::vector<BaseBall*> BallsOnRay(engine::Vector2 from, ArrowsBallDirection direction, const BaseBall* self);

    ArrowsBallDirection currentArrowsBallDirection = ArrowsBallDirection::Left;
    std::vector<std::shared_ptr<engine::Sprite>> arrowsSprites;  // scene data, unused by the steps
};

}  // namespace game
