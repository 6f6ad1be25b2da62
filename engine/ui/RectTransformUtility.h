#pragma once
// Conversions between screen points (pixels, bottom-left origin), world points
// and points in a rect's own space, through the camera a canvas is seen with
// (none: a screen-space overlay canvas, whose world space is the screen).

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;

class RectTransformUtility {
public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam, Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam, Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
};

}  // namespace engine
