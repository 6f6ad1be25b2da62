/*
 * Builds the transform tweens. Each public function picks a plugin and its arguments, which end up
 * in Make; Make takes a record from the TweenManager, fills in duration, plugin and target, and
 * returns a handle made from the record's id. Plain moves, scales and turns pass through Value
 * first, while the other kinds reach Make without it. These functions only set a tween up; the
 * manager runs it in its updates.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformPlugins.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using detail::AxisAll;
using detail::AxisX;
using detail::AxisY;
using detail::AxisZ;
using detail::JumpPlugin;
using detail::OffsetPlugin;
using detail::PathPlugin;
using detail::TransformPlugin;
using detail::TransformProp;
using detail::TweenCore;

namespace {

// P is the plugin type, and args go on to its constructor. A null transform is refused before
// Create, so no record is taken and the caller gets an empty handle.
template <typename P, typename... A> Tween Make(const char* what, Transform* t, float duration, A&&... args) {
    if (!t) {
        Log::Warning(Format("{0}: no transform to tween", what));
        return {};
    }
    // Records never move in the manager's chunks, so this reference stays good through the setup.
    TweenCore& c = TweenManager::Get().Create(false);
    c.duration = TweenManager::Seconds(duration);
    c.plugin.Emplace<P>(std::forward<A>(args)...);
    // No separate target is named; t goes in as the object, which also ties the tween's life to
    // the transform.
    TweenManager::SetTarget(c, nullptr, t);
    return Tween(TweenManager::IdOf(c));
}

// The axes mask says which components of the end value count, so single-axis callers fill the rest
// with 0: DOMoveX(t, 5, 1) passes {5, 0, 0} with AxisX. Only the rotations hand in a mode; moves
// and scales leave the default.
Tween Value(const char* what, Transform* t, TransformProp prop, uint8_t axes, Vector3 to, float duration,
            RotateMode mode = RotateMode::Fast) {
    // The first t is the one Make checks and sets as target; the second is the plugin's own
    // constructor argument.
    return Make<TransformPlugin>(what, t, duration, t, prop, axes, to, mode);
}

}  // namespace

Tween DOMove(Transform* t, Vector3 to, float d) { return Value("DOMove", t, TransformProp::Position, AxisAll, to, d); }
Tween DOMoveX(Transform* t, float to, float d) {
    return Value("DOMoveX", t, TransformProp::Position, AxisX, {to, 0, 0}, d);
}
Tween DOMoveY(Transform* t, float to, float d) {
    return Value("DOMoveY", t, TransformProp::Position, AxisY, {0, to, 0}, d);
}
Tween DOMoveZ(Transform* t, float to, float d) {
    return Value("DOMoveZ", t, TransformProp::Position, AxisZ, {0, 0, to}, d);
}
Tween DOLocalMove(Transform* t, Vector3 to, float d) {
    return Value("DOLocalMove", t, TransformProp::LocalPosition, AxisAll, to, d);
}
Tween DOLocalMoveX(Transform* t, float to, float d) {
    return Value("DOLocalMoveX", t, TransformProp::LocalPosition, AxisX, {to, 0, 0}, d);
}
Tween DOLocalMoveY(Transform* t, float to, float d) {
    return Value("DOLocalMoveY", t, TransformProp::LocalPosition, AxisY, {0, to, 0}, d);
}
Tween DOLocalMoveZ(Transform* t, float to, float d) {
    return Value("DOLocalMoveZ", t, TransformProp::LocalPosition, AxisZ, {0, 0, to}, d);
}

Tween DOScale(Transform* t, float to, float d) {
    return Value("DOScale", t, TransformProp::LocalScale, AxisAll, {to, to, to}, d);
}
Tween DOScale(Transform* t, Vector3 to, float d) {
    return Value("DOScale", t, TransformProp::LocalScale, AxisAll, to, d);
}
Tween DOScaleX(Transform* t, float to, float d) {
    return Value("DOScaleX", t, TransformProp::LocalScale, AxisX, {to, 0, 0}, d);
}
Tween DOScaleY(Transform* t, float to, float d) {
    return Value("DOScaleY", t, TransformProp::LocalScale, AxisY, {0, to, 0}, d);
}
Tween DOScaleZ(Transform* t, float to, float d) {
    return Value("DOScaleZ", t, TransformProp::LocalScale, AxisZ, {0, 0, to}, d);
}

Tween DORotate(Transform* t, Vector3 to, float d, RotateMode mode) {
    return Value("DORotate", t, TransformProp::Rotation, AxisAll, to, d, mode);
}
Tween DOLocalRotate(Transform* t, Vector3 to, float d, RotateMode mode) {
    return Value("DOLocalRotate", t, TransformProp::LocalRotation, AxisAll, to, d, mode);
}
// The caller gives a point and an axis instead of end angles, so this skips Value and lets LookAt
// prepare the plugin's single constructor argument.
Tween DOLookAt(Transform* t, Vector3 towards, float d, LookAxis axis) {
    return Make<TransformPlugin>("DOLookAt", t, d, TransformPlugin::LookAt(t, towards, axis));
}

// The duration is used twice: Make passes it through Seconds for the record, while Punch receives
// the number as given, next to a vibrato that counts swings per second. The shakes below do the
// same.
Tween DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Make<OffsetPlugin>("DOPunchPosition", t, d,
                              OffsetPlugin::Punch(t, TransformProp::LocalPosition, punch, d, vibrato, elasticity));
}
Tween DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Make<OffsetPlugin>("DOPunchScale", t, d,
                              OffsetPlugin::Punch(t, TransformProp::LocalScale, punch, d, vibrato, elasticity));
}
Tween DOPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Make<OffsetPlugin>("DOPunchRotation", t, d,
                              OffsetPlugin::Punch(t, TransformProp::LocalRotation, punch, d, vibrato, elasticity));
}

// Building a Vector3 here selects the other overload; passing the float on would call this
// function again.
Tween DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakePosition(t, d, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Make<OffsetPlugin>(
        "DOShakePosition", t, d,
        OffsetPlugin::Shake(t, TransformProp::LocalPosition, strength, d, vibrato, randomness, fadeOut));
}
// A single strength turns around z only: 90 becomes {0, 0, 90}. The position and scale versions
// spread theirs over all three axes.
Tween DOShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeRotation(t, d, Vector3{0, 0, strength}, vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Make<OffsetPlugin>(
        "DOShakeRotation", t, d,
        OffsetPlugin::Shake(t, TransformProp::LocalRotation, strength, d, vibrato, randomness, fadeOut));
}
Tween DOShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DOShakeScale(t, d, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Make<OffsetPlugin>(
        "DOShakeScale", t, d,
        OffsetPlugin::Shake(t, TransformProp::LocalScale, strength, d, vibrato, randomness, fadeOut));
}

// The public order puts the duration last, but Make wants it third, ahead of the plugin's
// arguments. The false stands for world space; DOLocalJump passes true.
Tween DOJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float d) {
    return Make<JumpPlugin>("DOJump", t, d, t, false, to, jumpPower, numJumps);
}
Tween DOLocalJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float d) {
    return Make<JumpPlugin>("DOLocalJump", t, d, t, true, to, jumpPower, numJumps);
}

// The waypoints are taken by value and moved on, so this layer adds no further copy of the list.
Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float d, PathType type, int resolution) {
    return Make<PathPlugin>("DOPath", t, d, t, false, std::move(waypoints), type, resolution);
}
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float d, PathType type, int resolution) {
    return Make<PathPlugin>("DOLocalPath", t, d, t, true, std::move(waypoints), type, resolution);
}

}  // namespace engine
