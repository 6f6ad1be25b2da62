/*
 * Keeps a cached world shape in step with the transform and answers point queries from it. Setters
 * and loading mark the shape dirty and raise a global change count; the next sync rebuilds it
 * through the subclass's BuildWorldShape. Enabling and disabling enter and remove the collider in
 * the physics world, which uses the count and the shape version to find fixtures needing work.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/ShapeQuery2D.h"

namespace engine {

Vector2 AxisScales(const Affine2D& m) { return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)}; }

// The copy starts unbound and dirty, so it builds a shape of its own on first use.
Collider2D::Collider2D(const Collider2D& o) : Component(o), m_isTrigger(o.m_isTrigger), m_offset(o.m_offset) {}

Collider2D::~Collider2D() = default;

namespace {
uint64_t g_colliderChanges = 0;
}  // namespace

void NoteColliderChange() { ++g_colliderChanges; }
uint64_t ColliderChangeCount() { return g_colliderChanges; }

void Collider2D::SetIsTrigger(bool on) {
    // The trigger flag is not part of the geometry: the change is counted but the cached shape
    // stays valid.
    if (on != m_isTrigger) NoteColliderChange();
    m_isTrigger = on;
}

void Collider2D::SetOffset(Vector2 o) {
    m_offset = o;
    MarkShapeDirty();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    return PhysicsWorld2D::Get().FindOwner(this);
}

bool Collider2D::SyncShape() const {
    Transform* t = transform();
    if (!t) return false;
    // Each rebuild raises the version, so a difference afterwards means that SyncedShape rebuilt.
    uint32_t before = m_shapeVersion;
    SyncedShape(t->localToWorld());
    return before != m_shapeVersion;
}

void Collider2D::Rebuild(const Affine2D& m) const {
    m_lastMatrix = m;
    m_paramsDirty = false;
    BuildWorldShape(m, m_shape);
    ++m_shapeVersion;
}

const WorldShape2D& Collider2D::worldShape() const {
    SyncShape();
    return m_shape;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    return ShapeQuery2D::Overlap(QueryShape2D::Point(point), worldShape());
}

Vector2 Collider2D::ClosestPoint(Vector2 p) const {
    const WorldShape2D& s = worldShape();
    switch (s.kind) {
        case WorldShape2D::Kind::Circle: {
            Vector2 d = p - s.center;
            // This also catches p at the exact centre, where there is no direction to normalize.
            if (d.sqrMagnitude() <= s.radius * s.radius) return p;
            return s.center + d.normalized() * s.radius;
        }
        case WorldShape2D::Kind::Box: return ShapeQuery2D::ClosestOnBox(p, s.center, s.axisX, s.axisY, s.half);
        case WorldShape2D::Kind::Edge: {
            if (s.points.empty()) return p;
            // With a single point the loop never runs and that point is the answer.
            Vector2 best = s.points[0];
            for (size_t i = 0; i + 1 < s.points.size(); ++i) {
                Vector2 q = ShapeQuery2D::ClosestOnSegment(p, s.points[i], s.points[i + 1]);
                if ((q - p).sqrMagnitude() < (best - p).sqrMagnitude()) best = q;
            }
            return best;
        }
    }
    return p;
}

void Collider2D::OnEnable() {
    m_paramsDirty = true;
    PhysicsWorld2D::Get().Add(this);
}

void Collider2D::OnDisable() { PhysicsWorld2D::Get().Remove(this); }

void Collider2D::Serialize(PropertyVisitor& v) {
    v.Field("isTrigger", m_isTrigger);
    v.Field("offset", m_offset);
    // The fields were filled directly, bypassing the setters that would have marked the shape.
    if (v.IsReading()) MarkShapeDirty();
}

}  // namespace engine
