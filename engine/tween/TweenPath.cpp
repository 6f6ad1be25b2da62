/*
 * Measures a path once, then walks it by distance. Build stores the waypoints and a table of
 * running distances, one entry per sample. Evaluate searches that table to turn a fraction of the
 * length into a segment and a position inside it. SplinePoint, with Control supplying the
 * neighbouring points, serves both the measuring and the walking, so the two agree on the curve.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

void TweenPath::Build(std::vector<Vector3> points, PathType type, int resolution, bool closed) {
    m_points = std::move(points);
    m_type = type;
    m_closed = closed;
    m_resolution = type == PathType::Linear ? 1 : std::clamp(resolution, 1, 100);
    m_lengths.clear();
    m_length = 0;
    m_segments = 0;
    // With fewer than two points m_segments stays 0, and Evaluate returns the single point or a
    // default vector.
    if (m_points.size() < 2) return;
    if (type == PathType::Linear) {
        if (closed && m_points.front() != m_points.back()) m_points.push_back(m_points.front());
        m_segments = m_points.size() - 1;
    } else {
        // A closed spline wraps around by itself; a repeated first point would add a dead segment.
        if (closed && m_points.size() > 2 && m_points.front() == m_points.back()) m_points.pop_back();
        m_segments = closed ? m_points.size() : m_points.size() - 1;
    }
    const size_t samples = m_segments * static_cast<size_t>(m_resolution);
    m_lengths.reserve(samples + 1);
    m_lengths.push_back(0.0f);
    Vector3 prev = m_points.front();
    for (size_t s = 1; s <= samples; ++s) {
        Vector3 p;
        if (type == PathType::Linear) {
            p = m_points[s];
        } else {
            // A sample belongs to the segment it ends: with resolution 10, s = 10 gives segment 0
            // at u = 1 and s = 11 gives segment 1 at u = 0.1.
            size_t seg = (s - 1) / static_cast<size_t>(m_resolution);
            float u =
                static_cast<float>((s - 1) % static_cast<size_t>(m_resolution) + 1) / static_cast<float>(m_resolution);
            p = SplinePoint(seg, u);
        }
        m_length += Vector3::Distance(prev, p);
        m_lengths.push_back(m_length);
        prev = p;
    }
}

Vector3 TweenPath::Control(long i) const {
    const long n = static_cast<long>(m_points.size());
    // The second modulo brings negative indexes into range: with 4 points, -1 gives 3 and 4 gives
    // 0.
    if (m_closed) return m_points[static_cast<size_t>(((i % n) + n) % n)];
    // Open ends continue straight, so the curve leaves and reaches them smoothly.
    if (i < 0) return m_points[0] * 2.0f - m_points[1];
    if (i >= n) return m_points[static_cast<size_t>(n - 1)] * 2.0f - m_points[static_cast<size_t>(n - 2)];
    return m_points[static_cast<size_t>(i)];
}

Vector3 TweenPath::SplinePoint(size_t segment, float u) const {
    const long i = static_cast<long>(segment);
    const Vector3 p0 = Control(i - 1), p1 = Control(i), p2 = Control(i + 1), p3 = Control(i + 2);
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 TweenPath::Evaluate(float fraction) const {
    if (m_points.empty()) return {};
    if (m_segments == 0) return m_points.front();
    // Written as a negation so that NaN also becomes 0.
    if (!(fraction > 0.0f)) fraction = 0.0f;
    if (fraction >= 1.0f) return m_type == PathType::Linear ? m_points.back() : SplinePoint(m_segments - 1, 1.0f);
    const float dist = fraction * m_length;
    // First sample beyond the distance; the point lies between it and the one before.
    auto it = std::upper_bound(m_lengths.begin(), m_lengths.end(), dist);
    // upper_bound can return the end, for example when the whole path has length 0; the clamp
    // keeps hi and lo inside the table.
    size_t hi = static_cast<size_t>(
        std::clamp<std::ptrdiff_t>(it - m_lengths.begin(), 1, static_cast<std::ptrdiff_t>(m_lengths.size()) - 1));
    size_t lo = hi - 1;
    float span = m_lengths[hi] - m_lengths[lo];
    float w = span > 1e-9f ? (dist - m_lengths[lo]) / span : 0.0f;
    if (m_type == PathType::Linear) return Vector3::LerpUnclamped(m_points[lo], m_points[hi], w);
    const size_t res = static_cast<size_t>(m_resolution);
    size_t seg = lo / res;
    // With resolution 10, lo = 13 and w = 0.5 give segment 1 at u = 0.35.
    float u = (static_cast<float>(lo % res) + w) / static_cast<float>(m_resolution);
    return SplinePoint(seg, u);
}

}  // namespace engine
