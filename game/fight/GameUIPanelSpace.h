#pragma once
// Point conversions of the in-level display between the board's world (the
// fight camera), screen pixels and the world of the panel's canvas.

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game::fightui {

// The camera the canvas holding t is seen through; none for an overlay canvas
// (its world units are then screen pixels).
const engine::Camera* CanvasCamera(const engine::Transform* t);
// x scale of the canvas holding t (1 without one).
float CanvasScaleX(const engine::Transform* t);

engine::Vector2 ScreenOfBoardWorld(engine::Vector3 world);
engine::Vector3 BoardWorldOfScreen(engine::Vector2 screen);
engine::Vector2 ScreenOfCanvasWorld(const engine::Transform* t, engine::Vector3 world);
engine::Vector3 CanvasWorldOfScreen(const engine::Transform* t, engine::Vector2 screen);

}  // namespace game::fightui
