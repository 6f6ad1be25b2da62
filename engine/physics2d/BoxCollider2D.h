#pragma once
// A box collider: size and offset in the transform's local space; it turns with the transform.

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;

    Vector2 size() const { return m_size; }
    void SetSize(Vector2 s);

    void Serialize(PropertyVisitor& v) override;

protected:
    void BuildWorldShape(const Affine2D& m, WorldShape2D& out) const override;

private:
    Vector2 m_size{1, 1};
};

}  // namespace engine
