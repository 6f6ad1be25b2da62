#pragma once
// A path through waypoints, straight or as a Catmull-Rom spline, walked at
// constant speed: a fraction of the way is a fraction of the path's length.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenPath {
public:
    // `resolution`: samples per spline segment used to measure its length.
    void Build(std::vector<Vector3> points, PathType type, int resolution, bool closed);

    // The point at a fraction (0..1) of the length.
    Vector3 Evaluate(float fraction) const;
    float length() const { return m_length; }
    const std::vector<Vector3>& points() const { return m_points; }

private:
    Vector3 Control(long i) const;
    Vector3 SplinePoint(size_t segment, float u) const;

    std::vector<Vector3> m_points;
    std::vector<float> m_lengths;  // distance along the path at each sample
    PathType m_type = PathType::Linear;
    bool m_closed = false;
    int m_resolution = 1;
    size_t m_segments = 0;
    float m_length = 0;
};

}  // namespace engine
