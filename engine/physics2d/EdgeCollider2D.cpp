/*
 * Stores a local polyline and transforms it point by point into world space, gathering its bounds
 * on the way. Loading unpacks a flat number list and hands it to SetPoints, so loaded and assigned
 * points pass the same filter.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> pts) {
    // Dropping a bad point joins its neighbours: A, NaN, B becomes the one segment A to B.
    pts.erase(
        std::remove_if(pts.begin(), pts.end(), [](Vector2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }),
        pts.end());
    m_points = std::move(pts);
    MarkShapeDirty();
}

void EdgeCollider2D::Serialize(PropertyVisitor& v) {
    Collider2D::Serialize(v);
    // Points as a flat list: [x0, y0, x1, y1, ...].
    std::vector<float> flat;
    for (Vector2 p : m_points) {
        flat.push_back(p.x);
        flat.push_back(p.y);
    }
    v.Field("points", flat);
    if (v.IsReading()) {
        if (flat.size() % 2 != 0) {
            Log::Warning(
                Format("EdgeCollider2D on '{0}': odd number of point coordinates; the last is ignored", name()));
            flat.pop_back();
        }
        std::vector<Vector2> pts;
        // Five numbers 1, 2, 3, 4, 5 have lost the 5 by now and give (1, 2) and (3, 4).
        for (size_t i = 0; i + 1 < flat.size(); i += 2) pts.push_back({flat[i], flat[i + 1]});
        SetPoints(std::move(pts));
    }
}

void EdgeCollider2D::BuildWorldShape(const Affine2D& m, WorldShape2D& out) const {
    out.kind = WorldShape2D::Kind::Edge;
    out.points.clear();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < m_points.size(); ++i) {
        Vector2 p = m.Apply(m_points[i] + offset());
        out.points.push_back(p);
        // The first point seeds the bounds; starting from zero would stretch them to the world
        // origin.
        if (i == 0) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        } else {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    out.center = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    out.aabb = Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
