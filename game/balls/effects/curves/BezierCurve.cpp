/*
 * Moves its object along a cubic Bezier curve and calls back on arrival. InitBezier stores the end
 * points, picks the two control points by kind and works out the duration; Update then advances
 * the time and sets the position. The random choices come from the cosmetic stream and are passed
 * into the control functions, which therefore give the same result for the same arguments.
 */
#include "game/balls/effects/curves/BezierCurve.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/balls/effects/curves/BezierPath.h"

namespace game {

using engine::Vector3;

namespace {

constexpr float kEnergyCollectSpeed = 5;
constexpr float kDefaultSpeed = 3;
constexpr float kEnergyCollectBow = 0.8f;
// The two sides of the rainbow swing: start and end angles from the straight line.
constexpr float kRainbowAlphaLeft = 4.1887903f;   // 240°
constexpr float kRainbowBetaLeft = 2.6179939f;    // 150°
// Mirrors the left pair across the straight line: 120° is 240° negated, and 210° is 150° negated.
constexpr float kRainbowAlphaRight = 2.0943952f;  // 120°
constexpr float kRainbowBetaRight = 3.6651917f;   // 210°
constexpr float kRainbowStep = 0.6f;
constexpr int kRainbowMinK = 4;
constexpr int kRainbowMaxK = 7;

}  // namespace

// Example: from (0, 0) to (10, 0) with v = 0.2 and k = 5, l is 3. The start handle at 240° is
// about (-1.5, -2.6), so the flight first swings back; the end handle at 150°, twice as long, is
// about (4.8, 3).
BezierCurve::ControlPoints BezierCurve::RainbowControls(Vector3 a, Vector3 d, float v, int k) {
    const float theta = std::atan2(d.y - a.y, d.x - a.x);
    const bool left = v < 0.5f;
    const float alpha = left ? kRainbowAlphaLeft : kRainbowAlphaRight;
    const float beta = left ? kRainbowBetaLeft : kRainbowBetaRight;
    const float l = static_cast<float>(k) * kRainbowStep;
    return {a + Vector3{std::cos(theta + alpha), std::sin(theta + alpha), 0} * l,
            d + Vector3{std::cos(theta + beta), std::sin(theta + beta), 0} * (2 * l)};
}

BezierCurve::ControlPoints BezierCurve::EnergyCollectControls(Vector3 a, Vector3 d, float r) {
    // The first control point is the start itself, so the bend comes from the second alone: the
    // midpoint moved sideways by 0.8 r. The sign of r picks the side.
    const Vector3 normal = PerpendicularUnit(a - d);
    const float bow = r * kEnergyCollectBow;
    return {{a.x, a.y, 0}, {(a.x + d.x) / 2 + normal.x * bow, (a.y + d.y) / 2 + normal.y * bow, 0}};
}

BezierCurve::ControlPoints BezierCurve::StraightControls(Vector3 a, Vector3 d) {
    return {a + (d - a) / 3, a + (d - a) * (2.0f / 3)};
}

void BezierCurve::InitBezier(Vector3 start, Vector3 end, BezierCurveType kind, std::function<void()> onArrive) {
    m_callback = std::move(onArrive);
    typeBezier = kind;
    pointA = start;
    pointD = end;
    timeElapsed = 0;
    isAnimating = true;
    auto& rng = engine::Random::Stream(engine::RandomStreams::Cosmetic);
    ControlPoints controls;
    switch (kind) {
        case BezierCurveType::eBezierCurveType_EnergyCollect: {
            const float length = std::hypot(start.x - end.x, start.y - end.y);
            controls = EnergyCollectControls(start, end, rng.Range(-length, length));
            break;
        }
        case BezierCurveType::eBezierCurveType_RainbowBall: {
            const float v = static_cast<float>(rng.NextDouble());
            const int k = rng.Range(kRainbowMinK, kRainbowMaxK + 1);
            controls = RainbowControls(start, end, v, k);
            break;
        }
        default: controls = StraightControls(start, end); break;
    }
    pointB = controls.b;
    pointC = controls.c;
    const float speed = kind == BezierCurveType::eBezierCurveType_EnergyCollect ? kEnergyCollectSpeed : kDefaultSpeed;
    // Uses the straight distance, so 15 units at speed 3 take 5 seconds however far the curve
    // swings out. Equal end points give 0, and the next Update calls back without moving.
    duration = Vector3::Distance(pointA, pointD) / speed;
}

void BezierCurve::Stop() {
    isAnimating = false;
    // A stopped flight drops its callback uncalled and leaves the object where it is.
    m_callback = nullptr;
}

void BezierCurve::Update() {
    if (!isAnimating) return;
    if (timeElapsed < duration) {
        timeElapsed += engine::Time::deltaTime();
        // The clamp puts the last step exactly on pointD; the callback follows in the next Update.
        const float t = engine::Mathf::Clamp01(timeElapsed / duration);
        transform()->SetPosition(CalculateBezierPoint(t, pointA, pointB, pointC, pointD));
        return;
    }
    // Cleared before the callback, because a new InitBezier inside it sets the flag again and that
    // must last.
    isAnimating = false;
    // A copy: the callback may start the next flight.
    if (auto callback = m_callback) callback();
}

}  // namespace game
