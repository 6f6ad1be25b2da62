#pragma once
// Geometry the UI kit needs beyond the point conversions of RectTransformUtility:
// the world -> screen map of a canvas's camera, screen boxes of rects and the
// bounds of a subtree of rects.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;

class UIGeometry {
public:
    // World -> screen pixels as an affine map (cameras are orthographic; none: overlay).
    static Affine2D WorldToScreenMatrix(const Camera* cam);
    static Vector3 ScreenToWorldPoint(const Camera* cam, Vector2 screen);
    // The screen-space box around a rect (its four corners).
    static Rect ScreenBounds(const RectTransform* rect, const Camera* cam);
    // The box around a transform's rect and all rects below it, in root's space.
    static Rect RelativeBounds(const Transform* root, const Transform* child);
};

}  // namespace engine
