/*
 * Puts a static front on the single physics world: settings are read and written there directly,
 * and queries are checked, converted and passed on. Casts go through Run, which rejects bad
 * origins, normalizes the direction and turns the world's hits into RaycastHit2D; First takes the
 * single nearest one. Overlap tests go through Overlaps in the same way. The hit and collision
 * accessors at the centre of the file reach the object, transform or body through the collider
 * they hold.
 */
#include "engine/physics2d/Physics2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

// The first call creates the world and registers it with the engine, so settings can be changed
// before any collider exists.
PhysicsWorld2D& W() { return PhysicsWorld2D::Get(); }

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Unit direction, or zero when there is none.
Vector2 Unit(Vector2 d) {
    // A NaN length fails the comparison and an infinite one fails isfinite, so both end up as the
    // zero direction.
    float m = d.magnitude();
    return m > 1e-12f && std::isfinite(m) ? d / m : Vector2{};
}

float Reach(float distance) { return distance > 0 ? distance : 0.0f; }  // NaN and negatives: 0

RaycastHit2D MakeHit(const PhysicsWorld2D::Hit& h, Vector2 origin, Vector2 dir, float distance) {
    RaycastHit2D r;
    r.point = h.cast.point;
    r.normal = h.cast.normal;
    // The query shape's origin moved along the unit direction by the hit distance: from (0, 0)
    // along (1, 0) with t = 3 the centre is at (3, 0).
    r.centroid = origin + dir * h.cast.t;
    r.distance = h.cast.t;
    // A hit at 3 of 10 gives 0.3. The guard avoids dividing zero by zero for a cast of no length.
    r.fraction = std::isfinite(distance) && distance > 0 ? h.cast.t / distance : 0.0f;
    r.collider = h.collider;
    return r;
}

// With all set the hits come back sorted by distance; otherwise the world keeps the nearest and
// the list holds at most one.
std::vector<RaycastHit2D> Run(const QueryShape2D& q, Vector2 direction, float distance, uint32_t mask, bool all) {
    std::vector<RaycastHit2D> out;
    if (!Finite(q.origin)) return out;
    // Distance is measured in world units whatever the direction's length: (3, 4) with distance 10
    // reaches 10 units, not 50.
    Vector2 dir = Unit(direction);
    float reach = Reach(distance);
    std::vector<PhysicsWorld2D::Hit> hits;
    W().Cast(q, dir, reach, mask, all, hits);
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(MakeHit(h, q.origin, dir, reach));
    return out;
}

// Without a hit the result has no collider and so tests false.
RaycastHit2D First(const QueryShape2D& q, Vector2 direction, float distance, uint32_t mask) {
    auto v = Run(q, direction, distance, mask, false);
    return v.empty() ? RaycastHit2D{} : v[0];
}

// With all false the world stops at the first match in its own list, which is not necessarily the
// nearest or the oldest collider.
std::vector<Collider2D*> Overlaps(const QueryShape2D& q, uint32_t mask, bool all) {
    std::vector<Collider2D*> out;
    if (!Finite(q.origin)) return out;
    W().Overlap(q, mask, all, out);
    return out;
}

}  // namespace

// The body is searched for at the time of the call, so it follows any change of parent since the
// query.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* RaycastHit2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }
const std::string& RaycastHit2D::tag() const {
    // The function returns a reference, so the empty tag must outlive the call.
    static const std::string none;
    return collider ? collider->tag() : none;
}

// Both accessors lead to the other object in the contact, not to the one receiving the callback.
GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }

Vector2 Physics2D::gravity() { return W().gravity; }
void Physics2D::SetGravity(Vector2 g) {
    // A non-finite vector is ignored and the earlier gravity stays. The Box2D world receives the
    // new value in the next Simulate that has bodies to step.
    if (Finite(g)) W().gravity = g;
}
bool Physics2D::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool on) { W().queriesHitTriggers = on; }
bool Physics2D::queriesStartInColliders() { return W().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool on) { W().queriesStartInColliders = on; }
bool Physics2D::autoSimulation() { return W().autoSimulation; }
void Physics2D::SetAutoSimulation(bool on) { W().autoSimulation = on; }
// Contact callbacks run before this returns. A step that is not positive and finite does nothing,
// nor does a call made while a step is in progress.
void Physics2D::Simulate(float seconds) { W().Simulate(seconds); }
void Physics2D::ResetSettings() { W().ResetSettings(); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Layers serve as bit positions in 32-bit masks, where a shift outside 0 to 31 is undefined.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = W().collisionMask;
    if (ignore) {
        // Both rows are written because the contact filter reads only the row of whichever fixture
        // comes first. Ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // A set bit means the layers collide, hence the negation. One row is enough since
    // IgnoreLayerCollision changes both together.
    return !((W().collisionMask[a] >> b) & 1u);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    return First(QueryShape2D::Point(origin), direction, distance, layerMask);
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    return Run(QueryShape2D::Point(origin), direction, distance, layerMask, true);
}
RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   uint32_t layerMask) {
    // A non-finite radius becomes 0, which leaves a circle of no size rather than cancelling the
    // query.
    return First(QueryShape2D::Circle(origin, std::isfinite(radius) ? radius : 0.0f), direction, distance, layerMask);
}
std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   uint32_t layerMask) {
    return Run(QueryShape2D::Circle(origin, std::isfinite(radius) ? radius : 0.0f), direction, distance, layerMask,
               true);
}
RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                uint32_t layerMask) {
    // Run checks only the origin, so size and angle are checked here; unlike a bad radius, a bad
    // box finds nothing.
    if (!Finite(size) || !std::isfinite(angle)) return {};
    return First(QueryShape2D::Box(origin, size, angle), direction, distance, layerMask);
}
std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, uint32_t layerMask) {
    if (!Finite(size) || !std::isfinite(angle)) return {};
    return Run(QueryShape2D::Box(origin, size, angle), direction, distance, layerMask, true);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    auto v = Overlaps(QueryShape2D::Point(point), layerMask, false);
    return v.empty() ? nullptr : v[0];
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) {
    return Overlaps(QueryShape2D::Point(point), layerMask, true);
}
Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, uint32_t layerMask) {
    auto v = Overlaps(QueryShape2D::Circle(point, std::isfinite(radius) ? radius : 0.0f), layerMask, false);
    return v.empty() ? nullptr : v[0];
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, uint32_t layerMask) {
    return Overlaps(QueryShape2D::Circle(point, std::isfinite(radius) ? radius : 0.0f), layerMask, true);
}
Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, uint32_t layerMask) {
    // The same rule as for box casts: non-finite size or angle means no result, and the world is
    // not asked.
    if (!Finite(size) || !std::isfinite(angle)) return nullptr;
    auto v = Overlaps(QueryShape2D::Box(point, size, angle), layerMask, false);
    return v.empty() ? nullptr : v[0];
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, uint32_t layerMask) {
    if (!Finite(size) || !std::isfinite(angle)) return {};
    return Overlaps(QueryShape2D::Box(point, size, angle), layerMask, true);
}

}  // namespace engine
