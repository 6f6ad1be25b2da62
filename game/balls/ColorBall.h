#pragma once
// The plain coloured ball (kinds BaseColor, RandomColor and Unknown), which is
// also the ball the player shoots. On the board it behaves as the base class
// does, with its own colour burst. Shot, it moves itself in every physics step
// along its direction in sub-steps of at most kSubStep, folds back off the
// wall line (widthLeftMargin / widthRightMargin of the board, in world x: the
// fight layer sits at the origin), pops the air bubbles it passes and hands
// over to the board controller when it reaches its target ball or the top line.
// A shot with no target, or one that leaves through the top of the screen, is
// recycled and the board controller checks for falling balls, so the turn ends.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class GameObject;
class TrailRenderer;
}  // namespace engine

namespace game {

class ColorBall : public BaseBall {
    ENGINE_COMPONENT(ColorBall)
public:
    // The longest move between two wall and arrival tests.
    static constexpr float kSubStep = 0.05f;
    // Distance to the target point at which a shot has arrived.
    static constexpr float kArrivalDistance = 0.3f;
    // Squared distance below which a passing shot pops an air bubble.
    static constexpr float kAirBubbleSqrDistance = 0.3f;
    static constexpr const char* kCollideSound = "Audios/Sound/collide";

    ColorBall() = default;
    ColorBall(const ColorBall& o) : BaseBall(o) {}

    using BaseBall::Init;
    // A fresh colour ball of that colour; closeCollider leaves it not solid.
    void Init(BallColorType colour, bool closeCollider);
    void EliminateBall(BaseBall* hitter) override;
    void FixedUpdate() override;

protected:
    bool InFlight() const override { return move; }

public:
    // Starts the flight: direction (a unit vector), the world point where it ends,
    // and the board ball it lands next to or the top line (either may be none).
    void Fire(engine::Vector3 direction, engine::Vector2 point, BaseBall* target, engine::GameObject* topLine);
    // Puts this ball at the world position of the other.
    void UpdatePosition(const BaseBall* ball);
    void EnableBallTrailRenderer(bool on);
    // No longer flying; the trail off.
    void Stop();
    bool IsBomb() const { return skillType == SkillType::Bomb; }
    // Mirrors the x of the direction, with the wall sound.
    void Reverse();
    // The arrival test at the present position, then the air bubbles it passes
    // (those on screen at the start of this physics step).
    void CheckDistance();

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

private:
    // The end of a shot that lands nowhere: recycled, and the fall check ends the turn.
    void EndWithoutLanding();
    void Snap();
    void CollectAirBubbles();
    // The height above which the flight ends without landing.
    float TopEdge() const;

    std::vector<engine::Ref<BaseBall>> m_airBubbles;
};

}  // namespace game
