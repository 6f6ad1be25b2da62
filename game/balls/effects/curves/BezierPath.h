#pragma once
// Cubic Bézier points and the sampled arcs that the effect flights and the
// board's rocket flights follow.

#include <vector>

#include "engine/core/Math.h"

namespace game {

// (1 − t)³ p0 + 3(1 − t)² t p1 + 3(1 − t) t² p2 + t³ p3.
engine::Vector3 CalculateBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                     engine::Vector3 p3);

// The unit vector a quarter turn to the left of `d` in x and y; zero for a
// length of 0.00001 or less.
engine::Vector3 PerpendicularUnit(engine::Vector3 d);

// `count` points of the curve (start, control, control, target) in x and y
// (z = 0) at t = i / (count − 1); one point is the start, none for count <= 0.
std::vector<engine::Vector3> GenerateRandomArcPath(int count, engine::Vector3 start, engine::Vector3 control,
                                                   engine::Vector3 target);

}  // namespace game
