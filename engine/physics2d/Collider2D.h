#pragma once
// Base of the 2D colliders. A collider follows its transform: its world shape is
// rebuilt from the transform before every query and physics step. Colliders on an
// object with a Rigidbody2D (or below one) move with that body; the others are static.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;
struct ColliderBinding2D;

// A collider's shape in world space, as the queries see it.
struct WorldShape2D {
    enum class Kind { Circle, Box, Edge };
    Kind kind = Kind::Circle;
    Vector2 center;       // circle and box centre
    float radius = 0;     // circle
    Vector2 axisX{1, 0};  // box axes (unit, perpendicular)
    Vector2 axisY{0, 1};
    Vector2 half;                 // box half extents along the axes
    std::vector<Vector2> points;  // edge polyline
    Rect aabb;
};

// Counts collider parameter changes (shape, offset, trigger, added): an idle physics
// step skips the fixtures when the count did not move.
void NoteColliderChange();
uint64_t ColliderChangeCount();

class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& o);
    ~Collider2D() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool on);
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 o);

    // The body this collider moves with (its own object's or the nearest parent's).
    Rigidbody2D* attachedRigidbody() const;
    // World-space shape and bounds, up to date with the transform.
    const WorldShape2D& worldShape() const;
    Rect bounds() const { return worldShape().aabb; }
    bool OverlapPoint(Vector2 point) const;
    // Closest point of the shape to p (p itself when inside).
    Vector2 ClosestPoint(Vector2 p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(PropertyVisitor& v) override;

    // Used by the physics world.
    ColliderBinding2D* binding() const { return m_binding; }
    void SetBinding(ColliderBinding2D* b) { m_binding = b; }
    // Rebuilds the cached world shape when the transform or a parameter changed.
    // True when the shape changed.
    bool SyncShape() const;
    // The shape for this world matrix (the transform's current one), rebuilt when it changed.
    const WorldShape2D& SyncedShape(const Affine2D& m) const {
        if (m_paramsDirty || m.tx != m_lastMatrix.tx || m.ty != m_lastMatrix.ty || m.a != m_lastMatrix.a ||
            m.b != m_lastMatrix.b || m.c != m_lastMatrix.c || m.d != m_lastMatrix.d)
            Rebuild(m);
        return m_shape;
    }
    uint32_t shapeVersion() const { return m_shapeVersion; }
    // A parameter changed since the shape was last built.
    bool shapeParamsDirty() const { return m_paramsDirty; }

protected:
    virtual void BuildWorldShape(const Affine2D& m, WorldShape2D& out) const = 0;
    void MarkShapeDirty() {
        m_paramsDirty = true;
        NoteColliderChange();
    }

private:
    void Rebuild(const Affine2D& m) const;
    bool m_isTrigger = false;
    Vector2 m_offset;

    // Runtime state, never copied.
    ColliderBinding2D* m_binding = nullptr;
    mutable WorldShape2D m_shape;
    mutable Affine2D m_lastMatrix;
    mutable bool m_paramsDirty = true;
    mutable uint32_t m_shapeVersion = 0;
};

// Scale factors of an affine map along its two axes (signs dropped).
Vector2 AxisScales(const Affine2D& m);

}  // namespace engine
