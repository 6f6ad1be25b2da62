/*
 * Turns a local size and offset into an oriented world box with a bounding rectangle, and keeps
 * the stored size finite and non-negative, also when it is loaded.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 s) {
    m_size = {std::isfinite(s.x) ? std::fabs(s.x) : 0.0f, std::isfinite(s.y) ? std::fabs(s.y) : 0.0f};
    MarkShapeDirty();
}

void BoxCollider2D::Serialize(PropertyVisitor& v) {
    Collider2D::Serialize(v);
    v.Field("size", m_size);
    if (v.IsReading()) SetSize(m_size);
}

void BoxCollider2D::BuildWorldShape(const Affine2D& m, WorldShape2D& out) const {
    Vector2 s = AxisScales(m);
    out.kind = WorldShape2D::Kind::Box;
    out.center = m.Apply(offset());
    // A collapsed x axis has no direction to divide out, so world x stands in.
    out.axisX = s.x > 1e-12f ? Vector2{m.a / s.x, m.b / s.x} : Vector2{1, 0};
    out.axisY = {-out.axisX.y, out.axisX.x};
    out.half = {m_size.x * s.x * 0.5f, m_size.y * s.y * 0.5f};
    out.points.clear();
    // Half extents {2, 1} turned by 90 degrees give ex = 1 and ey = 2.
    float ex = std::fabs(out.axisX.x) * out.half.x + std::fabs(out.axisY.x) * out.half.y;
    float ey = std::fabs(out.axisX.y) * out.half.x + std::fabs(out.axisY.y) * out.half.y;
    out.aabb = Rect::MinMax(out.center.x - ex, out.center.y - ey, out.center.x + ex, out.center.y + ey);
}

}  // namespace engine
