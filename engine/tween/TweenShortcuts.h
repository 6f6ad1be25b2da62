#pragma once
// Transform tweens. Each one takes the transform as its target (Tweens::Kill(t)
// reaches it) and ends, without callbacks, once the transform is destroyed.

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Moves: world or local position, all axes or one.
Tween DOMove(Transform* t, Vector3 to, float duration);
Tween DOMoveX(Transform* t, float to, float duration);
Tween DOMoveY(Transform* t, float to, float duration);
Tween DOMoveZ(Transform* t, float to, float duration);
Tween DOLocalMove(Transform* t, Vector3 to, float duration);
Tween DOLocalMoveX(Transform* t, float to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
Tween DOLocalMoveZ(Transform* t, float to, float duration);

// Local scale.
Tween DOScale(Transform* t, float to, float duration);
Tween DOScale(Transform* t, Vector3 to, float duration);
Tween DOScaleX(Transform* t, float to, float duration);
Tween DOScaleY(Transform* t, float to, float duration);
Tween DOScaleZ(Transform* t, float to, float duration);

// Euler angles in degrees (z is the 2D rotation).
Tween DORotate(Transform* t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
// Turns (the short way) so that the axis points at a world position.
Tween DOLookAt(Transform* t, Vector3 towards, float duration, LookAxis axis = LookAxis::Right);

// Punches: out by `punch` and back to the start, swinging `vibrato` times a
// second; elasticity (0..1) is how far each swing goes back past the start.
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// Shakes around the start and back to it: strength per axis (a single number is
// every axis; for rotation, z only), `vibrato` kicks a second, each turned up to
// `randomness` degrees away from straight back. Draws from the cosmetic stream.
Tween DOShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, float strength = 90.0f, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f,
                   bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                   bool fadeOut = true);

// To an end position in `numJumps` hops of height `jumpPower` (negative: downwards).
Tween DOJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float duration);

// Along waypoints (the current position is the first point), at constant speed.
// See Tween::SetPathClosed and Tween::SetLookAhead.
Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
             int resolution = 10);
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                  int resolution = 10);

}  // namespace engine
