/*
 * Weighs four points by the Bernstein polynomials, and samples a flat arc by running that
 * evaluator over evenly spaced t with one control point used twice.
 */
#include "game/balls/effects/curves/BezierPath.h"

#include <cmath>

namespace game {

using engine::Vector3;

Vector3 CalculateBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vector3 PerpendicularUnit(Vector3 d) {
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Stops a division by zero for coinciding points; otherwise (3, 4) has length 5 and gives
    // (−0.8, 0.6).
    if (length <= 0.00001f) return {};
    return {-d.y / length, d.x / length, 0};
}

std::vector<Vector3> GenerateRandomArcPath(int count, Vector3 start, Vector3 control, Vector3 target) {
    std::vector<Vector3> points;
    if (count <= 0) return points;
    points.reserve(static_cast<size_t>(count));
    const Vector3 p{start.x, start.y, 0}, c{control.x, control.y, 0}, t{target.x, target.y, 0};
    // One point would divide by zero: it is the start.
    const float last = count > 1 ? static_cast<float>(count - 1) : 1.0f;
    // Both ends are included: a count of 5 samples t = 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < count; ++i) points.push_back(CalculateBezierPoint(static_cast<float>(i) / last, p, c, c, t));
    return points;
}

}  // namespace game
