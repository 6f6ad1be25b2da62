#pragma once
// Moves its object along a cubic Bézier curve from a start to an end point and
// calls back once on arrival (the frame after the one that reached the end).
// The control points depend on the kind of flight: the rainbow trail swings
// out to one side, the energy collect bows by a random amount, any other kind
// flies straight. Speed: 5 units a second for energy collect, 3 otherwise.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/balls/effects/curves/BezierCurveType.h"

namespace game {

class BezierCurve : public engine::Component {
    ENGINE_COMPONENT(BezierCurve)
public:
    BezierCurve() = default;
    // A copy starts idle: a flight belongs to its object.
    BezierCurve(const BezierCurve& o) : Component(o) {}

    engine::Vector3 pointA;
    engine::Vector3 pointB;
    engine::Vector3 pointC;
    engine::Vector3 pointD;
    float duration = 2;
    BezierCurveType typeBezier = BezierCurveType::eBezierCurveType_None;
    std::function<void()> m_callback;
    float timeElapsed = 0;
    bool isAnimating = false;

    // Starts (or restarts) a flight; draws its random numbers from the cosmetic stream.
    void InitBezier(engine::Vector3 start, engine::Vector3 end, BezierCurveType kind, std::function<void()> onArrive);
    // Ends a flight where it is, without its callback.
    void Stop();

    struct ControlPoints {
        engine::Vector3 b;
        engine::Vector3 c;
    };
    // v in [0, 1) picks the side, k in 4..7 the width of the swing.
    static ControlPoints RainbowControls(engine::Vector3 a, engine::Vector3 d, float v, int k);
    // r in [−L, L] (L the distance) is how far, and to which side, the curve bows before the 0.8.
    static ControlPoints EnergyCollectControls(engine::Vector3 a, engine::Vector3 d, float r);
    static ControlPoints StraightControls(engine::Vector3 a, engine::Vector3 d);

    void Update() override;
};

}  // namespace game
