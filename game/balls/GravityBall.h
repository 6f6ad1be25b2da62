#pragma once
// The large ball of a rotating level (mode PolygonRotate): it covers its tile and
// the six around it, holds the board up, and the whole board turns around it.
// A landing shot spins it (OnHitRotation); the spin brakes to rest. When it is the
// last ball left, PlayCollectAnimation flies it to the goal icon and wins.
//
// Plain API for other work (board skills, the bot): `rotateSpeed` is the spin in
// degrees per second (positive counter-clockwise, 0 at rest); `IsSpinning()`.

#include <cstdint>

#include "engine/core/Math.h"
#include "game/balls/BaseBall.h"

namespace game {

class ColorBall;

class GravityBall : public BaseBall {
    ENGINE_COMPONENT(GravityBall)
public:
    static constexpr float kStartSpin = -150.0f;
    static constexpr float kMaxHitSpin = 90.0f;
    static constexpr const char* kCollectSprite = "Sprites/Atlas/Ball/Ball_Gravity2";
    static constexpr const char* kCollectEffect = "Prefabs/Ball/cat_boli_boom";

    GravityBall() = default;
    GravityBall(const GravityBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;
    void Recycle() override;
    void Update() override;

    // 1/60 s after Init: the board turns around this ball from now on.
    void AttachRotateNode();
    void OnHitRotation(ColorBall* shot);
    // The level is cleared: the ball spins up, flies to the goal icon and the goal is checked.
    void PlayCollectAnimation();
    bool IsSpinning() const { return rotateSpeed != 0; }

    // The spin a shot gives: 90 x the part of its flight direction across the line to the ball.
    static float HitSpin(engine::Vector3 gravityPosition, engine::Vector3 shotPosition, engine::Vector3 direction);
    // The spin after dt seconds of braking: toward 0 by dt x (0.4 |speed| + brake), never past it.
    static float BrakeSpin(float speed, float brake, float dt);

    // --- fields, in declaration order
    float rotateBrake = 10;
    float rotateSpeed = 0;

private:
    // The picture's flight to the goal icon; the ball is recycled.
    void FlyToGoal();
};

}  // namespace game
