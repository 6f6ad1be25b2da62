/*
 * Builds each conversion on the one before: screen to world through UIGeometry, world to local
 * through the rect, then a containment test. A false result stops the chain, so a missing rect is
 * reported as a miss.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/UIGeometry.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    return UIGeometry::WorldToScreenMatrix(cam).Apply({world.x, world.y});
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam,
                                                              Vector3& world) {
    if (!rect) return false;
    world = UIGeometry::ScreenToWorldPoint(cam, screen);
    // A screen point carries no depth, so the point is given the rect's own z.
    world.z = rect->position().z;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
    Vector3 l = rect->InverseTransformPoint(world);
    local = {l.x, l.y};
    // Rejects a point that could not be mapped to finite numbers. The output has been written by
    // then, so callers must go by the return value.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

// Tests in the rect's own space, which lets a rotated or scaled rect be checked against its plain,
// unrotated bounds.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return false;
    return rect->rect().Contains(local);
}

}  // namespace engine
