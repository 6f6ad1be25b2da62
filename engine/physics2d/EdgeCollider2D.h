#pragma once
// An edge collider: an open polyline of local points (offset added). Edges have no
// inside: rays and casts hit them from either side, point queries never do.

#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
    ENGINE_COMPONENT(EdgeCollider2D)
public:
    EdgeCollider2D() = default;
    EdgeCollider2D(const EdgeCollider2D&) = default;

    const std::vector<Vector2>& points() const { return m_points; }
    void SetPoints(std::vector<Vector2> pts);
    int pointCount() const { return static_cast<int>(m_points.size()); }

    void Serialize(PropertyVisitor& v) override;

protected:
    void BuildWorldShape(const Affine2D& m, WorldShape2D& out) const override;

private:
    std::vector<Vector2> m_points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
