#pragma once

namespace game {

// Kinds of curve flight: they differ in their control points and speed.
enum class BezierCurveType {
    eBezierCurveType_None = 0,
    eBezierCurveType_RainbowBall = 1,
    eBezierCurveType_EnergyCollect = 2,
};

}  // namespace game
