#pragma once
// A circle collider: radius (scaled by the larger axis scale of the transform) and offset.

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;

    float radius() const { return m_radius; }
    void SetRadius(float r);

    void Serialize(PropertyVisitor& v) override;

protected:
    void BuildWorldShape(const Affine2D& m, WorldShape2D& out) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine
