#pragma once
// The plain coloured ball (kinds BaseColor, RandomColor and Unknown), which is
// also the ball the player shoots. This is its board side: the set-up and its
// elimination; the flight fields are reset by Init.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class TrailRenderer;
}

namespace game {

class ColorBall : public BaseBall {
    ENGINE_COMPONENT(ColorBall)
public:
    ColorBall() = default;
    ColorBall(const ColorBall& o) : BaseBall(o) {}

    using BaseBall::Init;
    // A fresh colour ball of that colour; closeCollider leaves it not solid.
    void Init(BallColorType colour, bool closeCollider);
    void EliminateBall(BaseBall* hitter) override;
    void EnableBallTrailRenderer(bool on);

    bool isPlayerSendBall = false;
    engine::Ref<engine::TrailRenderer> m_TrailRenderer;
    float speed = 25;
    float leftMargin = 0;
    float rightMargin = 0;
    bool move = false;
    engine::Vector3 sendDirection;
    engine::Ref<BaseBall> targetBall;
    engine::Vector2 targetPoint;
    engine::Ref<engine::GameObject> targetTopLine;
};

}  // namespace game
