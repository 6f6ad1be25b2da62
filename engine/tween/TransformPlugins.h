#pragma once
// Plugins that animate a transform: position, scale and rotation values,
// look-at, punches and shakes, jumps and paths.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::detail {

enum class TransformProp : uint8_t { Position, LocalPosition, LocalScale, Rotation, LocalRotation };
enum AxisMask : uint8_t { AxisX = 1, AxisY = 2, AxisZ = 4, AxisAll = 7 };

// Reads and writes one property of a transform, optionally only some axes.
class TransformAccess {
public:
    TransformAccess(Transform* t, TransformProp prop, uint8_t axes = AxisAll)
        : m_target(t), m_prop(prop), m_axes(axes) {}
    bool Alive() const { return static_cast<bool>(m_target); }
    Vector3 Read() const;
    void Write(Vector3 v) const;
    Transform* target() const { return m_target.get(); }
    TransformProp prop() const { return m_prop; }
    uint8_t axes() const { return m_axes; }

private:
    Ref<Transform> m_target;
    TransformProp m_prop;
    uint8_t m_axes;
};

// Moves, scales and rotations from the current value to an end value.
class TransformPlugin final : public TweenPlugin {
public:
    TransformPlugin(Transform* t, TransformProp prop, uint8_t axes, Vector3 end, RotateMode mode = RotateMode::Fast)
        : m_access(t, prop, axes), m_end(end), m_mode(mode) {}
    // Look-at: turns (z) so that the axis points at a world position.
    static TransformPlugin LookAt(Transform* t, Vector3 towards, LookAxis axis);

    bool Alive() const override { return m_access.Alive(); }
    float Startup(bool relative) override;
    void Apply(float eased, int64_t cycle) override;
    bool SetFrom(const float* value, int count, bool relative) override;

private:
    bool IsRotation() const;
    Vector3 Masked(Vector3 v) const;
    TransformAccess m_access;
    Vector3 m_start, m_end, m_change;
    RotateMode m_mode;
    bool m_fixed = false;
    bool m_lookAt = false;
    Vector3 m_lookPoint;
    LookAxis m_lookAxis = LookAxis::Right;
};

// Punches and shakes: offsets from the start value through keyframes that end at zero.
class OffsetPlugin final : public TweenPlugin {
public:
    // Punch: out along `punch`, back past the start by `elasticity` (0..1), smaller each swing.
    static OffsetPlugin Punch(Transform* t, TransformProp prop, Vector3 punch, float duration, int vibrato,
                              float elasticity);
    // Shake: random directions (cosmetic stream) of up to `strength` per axis.
    static OffsetPlugin Shake(Transform* t, TransformProp prop, Vector3 strength, float duration, int vibrato,
                              float randomness, bool fadeOut);

    bool Alive() const override { return m_access.Alive(); }
    float Startup(bool relative) override;
    void Apply(float eased, int64_t cycle) override;
    void ApplyFraction(float fraction, Ease ease, float overshoot, float period, int64_t cycle) override;

private:
    OffsetPlugin(Transform* t, TransformProp prop) : m_access(t, prop) {}
    Vector3 OffsetAt(float t, Ease ease, float overshoot, float period) const;
    void BuildShake();
    TransformAccess m_access;
    Vector3 m_start;
    std::vector<Vector3> m_offsets;  // keyframe k, reached at m_times[k]
    std::vector<float> m_times;
    // Shakes draw their keyframes when they start.
    bool m_shake = false;
    Vector3 m_strength;
    int m_count = 2;
    float m_randomness = 90;
    bool m_fadeOut = true;
};

// Moves to an end position while hopping `jumps` times `power` high (y axis).
class JumpPlugin final : public TweenPlugin {
public:
    JumpPlugin(Transform* t, bool local, Vector3 end, float power, int jumps)
        : m_access(t, local ? TransformProp::LocalPosition : TransformProp::Position),
          m_end(end),
          m_power(power),
          m_jumps(jumps < 1 ? 1 : jumps) {}
    bool Alive() const override { return m_access.Alive(); }
    float Startup(bool relative) override;
    void Apply(float eased, int64_t cycle) override;

private:
    TransformAccess m_access;
    Vector3 m_start, m_end, m_change;
    float m_power;
    int m_jumps;
};

// Follows waypoints; the current position is the first point of the path.
class PathPlugin final : public TweenPlugin {
public:
    PathPlugin(Transform* t, bool local, std::vector<Vector3> points, PathType type, int resolution)
        : m_access(t, local ? TransformProp::LocalPosition : TransformProp::Position),
          m_waypoints(std::move(points)),
          m_type(type),
          m_resolution(resolution) {}
    bool Alive() const override { return m_access.Alive(); }
    float Startup(bool relative) override;
    void Apply(float eased, int64_t cycle) override;
    bool SetPathClosed(bool closed) override;
    bool SetLookAhead(float lookAhead, int axis) override;

private:
    TransformAccess m_access;
    std::vector<Vector3> m_waypoints;
    TweenPath m_path;
    PathType m_type;
    int m_resolution;
    bool m_closed = false;
    bool m_started = false;
    float m_lookAhead = 0;
    LookAxis m_lookAxis = LookAxis::Right;
    Vector3 m_loopOffset;  // last point minus first, for incremental loops
};

}  // namespace engine::detail
