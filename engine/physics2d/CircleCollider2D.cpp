/*
 * Places a circle in world space from a local radius and offset, and passes loaded radii through
 * the same clamping as set ones.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    // Negative, NaN and infinite radii all become 0.
    m_radius = std::isfinite(r) ? std::max(r, 0.0f) : 0.0f;
    MarkShapeDirty();
}

void CircleCollider2D::Serialize(PropertyVisitor& v) {
    Collider2D::Serialize(v);
    v.Field("radius", m_radius);
    if (v.IsReading()) SetRadius(m_radius);
}

void CircleCollider2D::BuildWorldShape(const Affine2D& m, WorldShape2D& out) const {
    Vector2 s = AxisScales(m);
    out.kind = WorldShape2D::Kind::Circle;
    out.center = m.Apply(offset());
    // Axis scales 2 and 3 turn radius 0.5 into 1.5.
    out.radius = m_radius * std::max(s.x, s.y);
    out.points.clear();
    out.aabb = Rect::MinMax(out.center.x - out.radius, out.center.y - out.radius, out.center.x + out.radius,
                            out.center.y + out.radius);
}

}  // namespace engine
