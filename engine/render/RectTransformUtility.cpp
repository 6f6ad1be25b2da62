/*
 * Converts points between world, screen and a rectangle's local space. The calls build on each
 * other: the containment test uses the local point, which is the world point taken through the
 * rectangle's inverse transform. A null rectangle makes them return false with the output
 * untouched.
 */
#include "engine/render/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
    if (!rect) return false;
    float z = rect->position().z;
    if (!camera) {
        world = {screen.x, screen.y, z};
        return true;
    }
    // Only x and y of the camera's answer are used; the depth is replaced by the rectangle's own
    // z.
    Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    world = {w.x, w.y, z};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    Vector3 l = rect->InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    Rect r = rect->rect();
    // All four edges count as inside, so a point on the shared edge of two touching rectangles
    // hits both.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

}  // namespace engine
