/*
 * Computes the values that tweens write to a transform: moves, scales, rotations, look-at,
 * punches, shakes, jumps and paths. Startup must run first: it reads the current value through
 * TransformAccess and fixes the start and the change. Apply then works from that start rather than
 * from the last written value, so rounding does not build up from frame to frame. Once the
 * transform is gone, reads give zero and writes do nothing.
 */
#include "engine/tween/TransformPlugins.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine::detail {

namespace {

constexpr int kMaxKeyframes = 1000;

// The vibrato is keyframes per second: 10 over 0.5 s gives 5. At least 2 are made, because callers
// divide by n - 1.
int KeyframeCount(int vibrato, float duration) {
    float n = static_cast<float>(vibrato < 1 ? 1 : vibrato) * duration;
    // The negated test also catches NaN, so neither it nor a huge product reaches the cast to int.
    if (!(n < static_cast<float>(kMaxKeyframes))) return kMaxKeyframes;
    return std::max(2, static_cast<int>(n));
}

// Measured from +x, so direction (0, 1) is 90 degrees. For the Up axis that becomes 0, since an
// unrotated object's up already points there.
float AngleTowards(Vector3 dir, LookAxis axis) {
    float deg = std::atan2(dir.y, dir.x) * Mathf::Rad2Deg;
    return axis == LookAxis::Up ? deg - 90.0f : deg;
}

}  // namespace

// --- access ------------------------------------------------------------------

Vector3 TransformAccess::Read() const {
    Transform* t = m_target.get();
    if (!t) return {};
    switch (m_prop) {
        case TransformProp::Position: return t->position();
        case TransformProp::LocalPosition: return t->localPosition();
        case TransformProp::LocalScale: return t->localScale();
        case TransformProp::Rotation: return t->eulerAngles();
        case TransformProp::LocalRotation: return t->localEulerAngles();
    }
    return {};
}

void TransformAccess::Write(Vector3 v) const {
    Transform* t = m_target.get();
    if (!t) return;
    // Axes outside the mask keep the value they have at this moment, not the one at startup, so
    // other code can drive them while the tween runs.
    if (m_axes != AxisAll) {
        Vector3 cur = Read();
        if (!(m_axes & AxisX)) v.x = cur.x;
        if (!(m_axes & AxisY)) v.y = cur.y;
        if (!(m_axes & AxisZ)) v.z = cur.z;
    }
    switch (m_prop) {
        case TransformProp::Position: t->SetPosition(v); break;
        case TransformProp::LocalPosition: t->SetLocalPosition(v); break;
        case TransformProp::LocalScale: t->SetLocalScale(v); break;
        case TransformProp::Rotation: t->SetEulerAngles(v); break;
        case TransformProp::LocalRotation: t->SetLocalEulerAngles(v); break;
    }
}

// --- values ------------------------------------------------------------------

TransformPlugin TransformPlugin::LookAt(Transform* t, Vector3 towards, LookAxis axis) {
    // The empty end value is a placeholder; Startup works out the angle from where the transform
    // is by then.
    TransformPlugin p(t, TransformProp::Rotation, AxisZ, {}, RotateMode::Fast);
    p.m_lookAt = true;
    p.m_lookPoint = towards;
    p.m_lookAxis = axis;
    return p;
}

bool TransformPlugin::IsRotation() const {
    return m_access.prop() == TransformProp::Rotation || m_access.prop() == TransformProp::LocalRotation;
}

// Axes left out become 0, so they add nothing to the length Startup returns.
Vector3 TransformPlugin::Masked(Vector3 v) const {
    const uint8_t a = m_access.axes();
    return {(a & AxisX) ? v.x : 0.0f, (a & AxisY) ? v.y : 0.0f, (a & AxisZ) ? v.z : 0.0f};
}

float TransformPlugin::Startup(bool relative) {
    // A start set by SetFrom is kept, even if something moved the transform in the meantime.
    if (!m_fixed) {
        m_start = m_access.Read();
        if (IsRotation()) {
            // Angles read as the engine reports them, within one turn.
            m_start = {Mathf::Repeat(m_start.x, 360.0f), Mathf::Repeat(m_start.y, 360.0f),
                       Mathf::Repeat(m_start.z, 360.0f)};
        }
        if (m_lookAt) {
            Transform* t = m_access.target();
            Vector3 dir = t ? m_lookPoint - t->position() : Vector3{};
            // Falls back to no turn when the target is gone or the point lies at the same x and y,
            // where no direction exists.
            m_end = m_start;
            if (dir.x != 0.0f || dir.y != 0.0f) m_end.z = AngleTowards(dir, m_lookAxis);
        }
        if (IsRotation()) {
            if (relative || m_mode == RotateMode::Incremental) {
                // Here m_end still holds the amount to turn, so it is taken as it is: 720 stays
                // two full turns.
                m_change = m_end;
                m_end = m_start + m_change;
            } else if (m_mode == RotateMode::Fast) {
                // Fast goes the short way round: from 350 to 10 it turns by 20, where the plain
                // difference below would give -340.
                m_change = {Mathf::DeltaAngle(m_start.x, m_end.x), Mathf::DeltaAngle(m_start.y, m_end.y),
                            Mathf::DeltaAngle(m_start.z, m_end.z)};
            } else {
                m_change = m_end - m_start;
            }
            m_change = Masked(m_change);
            return m_change.magnitude();
        }
        if (relative) m_end = m_start + m_end;
    }
    m_change = Masked(m_end - m_start);
    return m_change.magnitude();
}

void TransformPlugin::Apply(float eased, int64_t cycle) {
    // Whole cycles add to the fraction so that incremental loops carry on from the last end: start
    // 2, change 4, cycle 1 and eased 0.5 give 2 + 4 * 1.5 = 8. Double keeps the fraction precise
    // at high cycle counts.
    const double f = static_cast<double>(cycle) + eased;
    m_access.Write({static_cast<float>(m_start.x + m_change.x * f), static_cast<float>(m_start.y + m_change.y * f),
                    static_cast<float>(m_start.z + m_change.z * f)});
}

// With the transform at 2 and an end of 10, no value runs from 10 back to 2, a value of 5 runs
// from 5 to 10, and a relative 5 runs from 7 to 10. Look-at is refused because its end is unknown
// until Startup.
bool TransformPlugin::SetFrom(const float* value, int count, bool relative) {
    if (m_lookAt || !m_access.Alive()) return false;
    Vector3 current = m_access.Read();
    Vector3 start = m_end;
    if (value) {
        // A single number fills all three axes, as a uniform scale needs; two numbers leave z at
        // 0.
        start = count == 1 ? Vector3{value[0], value[0], value[0]}
                           : Vector3{value[0], value[1], count >= 3 ? value[2] : 0.0f};
    }
    if (relative) start = current + start;
    if (!value) m_end = current;  // without a value: back from the end value to here
    m_start = start;
    m_fixed = true;
    // Written at once, so the start value shows even before the first update.
    m_access.Write(m_start);
    return true;
}

// --- punch and shake ---------------------------------------------------------

OffsetPlugin OffsetPlugin::Punch(Transform* t, TransformProp prop, Vector3 punch, float duration, int vibrato,
                                 float elasticity) {
    // Five keyframes have sizes 1, 0.75, 0.5, 0.25 and 0, with every second one reversed and
    // scaled by elasticity. They are reached at 1/15, 3/15, 6/15, 10/15 and 1.
    OffsetPlugin p(t, prop);
    elasticity = Mathf::Clamp01(elasticity);
    const int n = KeyframeCount(vibrato, duration);
    p.m_offsets.resize(static_cast<size_t>(n));
    p.m_times.resize(static_cast<size_t>(n));
    // Swings shrink linearly; later swings take longer, like a spring settling.
    float total = 0;
    for (int k = 0; k < n; ++k) total += static_cast<float>(k + 1);
    float at = 0;
    for (int k = 0; k < n; ++k) {
        float size = 1.0f - static_cast<float>(k) / static_cast<float>(n - 1);
        Vector3 o = k % 2 == 0 ? punch * size : punch * (-size * elasticity);
        // The last keyframe is pinned to a zero offset and time 1, so rounding in the running sum
        // cannot leave a gap at the end.
        p.m_offsets[static_cast<size_t>(k)] = k == n - 1 ? Vector3{} : o;
        at += static_cast<float>(k + 1) / total;
        p.m_times[static_cast<size_t>(k)] = k == n - 1 ? 1.0f : at;
    }
    return p;
}

OffsetPlugin OffsetPlugin::Shake(Transform* t, TransformProp prop, Vector3 strength, float duration, int vibrato,
                                 float randomness, bool fadeOut) {
    OffsetPlugin p(t, prop);
    p.m_shake = true;
    p.m_strength = strength;
    p.m_count = KeyframeCount(vibrato, duration);
    // At 0 each kick exactly reverses the last one; at 180 it can go in any direction.
    p.m_randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    p.m_fadeOut = fadeOut;
    return p;
}

void OffsetPlugin::BuildShake() {
    RandomStream& rng = Random::Stream(RandomStreams::Cosmetic);
    const int n = m_count;
    m_offsets.resize(static_cast<size_t>(n));
    m_times.resize(static_cast<size_t>(n));
    float angle = rng.Range(0.0f, 360.0f);
    for (int k = 0; k < n; ++k) {
        m_times[static_cast<size_t>(k)] = static_cast<float>(k + 1) / static_cast<float>(n);
        if (k == n - 1) {
            m_offsets[static_cast<size_t>(k)] = {};
            break;
        }
        // Each kick heads roughly back the other way.
        if (k > 0) angle += 180.0f + rng.Range(-m_randomness, m_randomness);
        // With n = 5 the kicks fade 1, 0.75, 0.5, 0.25; the final keyframe was set to zero above.
        float fade = m_fadeOut ? static_cast<float>(n - 1 - k) / static_cast<float>(n - 1) : 1.0f;
        float rad = angle * Mathf::Deg2Rad;
        float c = std::cos(rad), s = std::sin(rad);
        m_offsets[static_cast<size_t>(k)] = Vector3{c * m_strength.x, s * m_strength.y, c * m_strength.z} * fade;
    }
}

float OffsetPlugin::Startup(bool) {
    m_start = m_access.Read();
    if (m_shake) BuildShake();
    // The offsets return to zero, so there is no net distance to report.
    return 0.0f;
}

Vector3 OffsetPlugin::OffsetAt(float t, Ease ease, float overshoot, float period) const {
    if (m_offsets.empty() || t >= 1.0f) return {};
    if (!(t > 0.0f)) return {};
    // Finds the first keyframe later than t. With times 1/15 and 3/15, t = 0.1 lies between
    // keyframes 0 and 1, a quarter of the way along.
    size_t k = static_cast<size_t>(std::upper_bound(m_times.begin(), m_times.end(), t) - m_times.begin());
    if (k >= m_offsets.size()) return {};
    float t0 = k == 0 ? 0.0f : m_times[k - 1];
    Vector3 from = k == 0 ? Vector3{} : m_offsets[k - 1];
    float span = m_times[k] - t0;
    float u = span > 0.0f ? (t - t0) / span : 1.0f;
    return Vector3::LerpUnclamped(from, m_offsets[k], Evaluate(ease, u, overshoot, period));
}

// The eased value serves as the time here, with straight lines between keyframes. The cycle is
// ignored, so loops do not drift.
void OffsetPlugin::Apply(float eased, int64_t) { m_access.Write(m_start + OffsetAt(eased, Ease::Linear, -1, 0)); }

void OffsetPlugin::ApplyFraction(float fraction, Ease ease, float overshoot, float period, int64_t) {
    // Time runs evenly; the ease shapes each swing.
    m_access.Write(m_start + OffsetAt(fraction, ease, overshoot, period));
}

// --- jump --------------------------------------------------------------------

float JumpPlugin::Startup(bool relative) {
    m_start = m_access.Read();
    if (relative) m_end = m_start + m_end;
    m_change = m_end - m_start;
    // Covers the straight line only; the height of the hops is not counted.
    return m_change.magnitude();
}

void JumpPlugin::Apply(float eased, int64_t cycle) {
    const double f = static_cast<double>(cycle) + eased;
    Vector3 p{static_cast<float>(m_start.x + m_change.x * f), static_cast<float>(m_start.y + m_change.y * f),
              static_cast<float>(m_start.z + m_change.z * f)};
    // Each hop is a parabola: up and back down within its share of the time.
    float phase = Mathf::Clamp01(eased) * static_cast<float>(m_jumps);
    // Two jumps at eased 0.25 give phase 0.5, so s is 0.5 and 4 * 0.5 * 0.5 = 1: the peak is
    // exactly m_power. The clamp on phase means an overshooting ease adds no extra hop.
    float s = phase - std::floor(phase);
    if (phase >= static_cast<float>(m_jumps)) s = 0.0f;
    p.y += m_power * 4.0f * s * (1.0f - s);
    m_access.Write(p);
}

// --- path --------------------------------------------------------------------

bool PathPlugin::SetPathClosed(bool closed) {
    // Startup builds the path with this flag, so a later change could not take effect.
    if (m_started) return false;
    m_closed = closed;
    return true;
}

bool PathPlugin::SetLookAhead(float lookAhead, int axis) {
    m_lookAhead = Mathf::Clamp(lookAhead, 0.0f, 1.0f);
    m_lookAxis = axis == static_cast<int>(LookAxis::Up) ? LookAxis::Up : LookAxis::Right;
    return true;
}

float PathPlugin::Startup(bool relative) {
    m_started = true;
    const Vector3 start = m_access.Read();
    std::vector<Vector3> pts;
    pts.reserve(m_waypoints.size() + 1);
    for (Vector3 w : m_waypoints) pts.push_back(relative ? start + w : w);
    // The start is added unless the first waypoint is within about 0.00001 of it, which avoids a
    // segment of no length. It also ensures that pts is not empty for front and back below.
    if (pts.empty() || (pts.front() - start).sqrMagnitude() > 1e-10f) pts.insert(pts.begin(), start);
    // Must be read before pts is moved into the path.
    m_loopOffset = pts.back() - pts.front();
    m_path.Build(std::move(pts), m_type, m_resolution, m_closed);
    if (m_closed) m_loopOffset = {};
    return m_path.length();
}

void PathPlugin::Apply(float eased, int64_t cycle) {
    if (!m_access.Alive()) return;
    Vector3 p = m_path.Evaluate(eased) + m_loopOffset * static_cast<float>(cycle);
    m_access.Write(p);
    if (m_lookAhead <= 0.0f) return;
    float f = Mathf::Clamp01(eased);
    Vector3 a, b;
    // Near the end there is nothing ahead, so the heading comes from behind: at 0.95 with a
    // look-ahead of 0.1, it runs from 0.85 to 0.95.
    if (f + m_lookAhead <= 1.0f) {
        a = m_path.Evaluate(f);
        b = m_path.Evaluate(f + m_lookAhead);
    } else {
        a = m_path.Evaluate(std::max(0.0f, f - m_lookAhead));
        b = m_path.Evaluate(f);
    }
    Vector3 dir = b - a;
    // Without a usable direction in the plane, the last rotation stays.
    if (dir.x * dir.x + dir.y * dir.y < 1e-12f) return;
    float angle = AngleTowards(dir, m_lookAxis);
    Transform* t = m_access.target();
    // The heading is in the same space as the path points, so local paths turn the local rotation.
    if (m_access.prop() == TransformProp::LocalPosition) t->SetLocalRotationZ(angle);
    else t->SetRotationZ(angle);
}

}  // namespace engine::detail
