/*
 * Carries points and rects between local, world and screen space with affine maps, and boxes a
 * rect by transforming its corners and taking the extremes. A null camera stands for an overlay
 * canvas, where world and screen coordinates coincide. Missing transforms give a default Rect.
 */
#include "engine/ui/UIGeometry.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

Affine2D UIGeometry::WorldToScreenMatrix(const Camera* cam) {
    if (!cam) return {};  // screen-space overlay: world units are screen pixels
    // The images of the origin and the two unit axes determine the whole map. With the origin at
    // pixel (400, 300) and 100 pixels per unit, the axes become (100, 0) and (0, 100), so (2, 1)
    // lands on (600, 400).
    Vector3 o = cam->WorldToScreenPoint({0, 0, 0});
    Vector3 ex = cam->WorldToScreenPoint({1, 0, 0}) - o;
    Vector3 ey = cam->WorldToScreenPoint({0, 1, 0}) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

Vector3 UIGeometry::ScreenToWorldPoint(const Camera* cam, Vector2 screen) {
    if (!cam) return {screen.x, screen.y, 0};
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
}

Rect UIGeometry::ScreenBounds(const RectTransform* rect, const Camera* cam) {
    if (!rect) return {};
    Affine2D m = WorldToScreenMatrix(cam) * rect->localToWorld();
    Rect r = rect->rect();
    Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                    m.Apply({r.xMax(), r.yMin()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Rect UIGeometry::RelativeBounds(const Transform* root, const Transform* child) {
    if (!root || !child) return {};
    Affine2D toRoot = root->worldToLocal();
    float inf = std::numeric_limits<float>::infinity();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    // The lambda receives itself to recurse. Plain transforms add no corners, but their children
    // are still visited; inactive children are skipped with their subtrees, while the starting
    // transform is taken even if inactive.
    auto visit = [&](auto&& self, const Transform* t) -> void {
        if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
            Affine2D m = toRoot * rt->localToWorld();
            Rect r = rt->rect();
            for (Vector2 p : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
                              Vector2{r.xMax(), r.yMin()}}) {
                Vector2 q = m.Apply(p);
                x0 = std::min(x0, q.x);
                y0 = std::min(y0, q.y);
                x1 = std::max(x1, q.x);
                y1 = std::max(y1, q.y);
            }
        }
        for (auto* c : t->children())
            if (c->gameObject()->activeInHierarchy()) self(self, c);
    };
    visit(visit, child);
    // Still at the infinities: no rect was found.
    if (x0 > x1) return {};
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
