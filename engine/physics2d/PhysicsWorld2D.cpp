#include "engine/physics2d/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformChanges.h"
#include "engine/physics2d/PhysicsCallbacks2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

constexpr int kSystemOrder = 100;
constexpr float kMinBoxHalf = 0.005f;  // Box2D's linear slop: thinner boxes would be degenerate
constexpr float kMinEdge = 0.006f;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool Near(Vector2 a, Vector2 b, float eps) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; }

// The shape as seen from a frame at `pos` turned by `deg`.
WorldShape2D ToFrame(const WorldShape2D& w, Vector2 pos, float deg) {
    float r = -deg * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    auto pt = [&](Vector2 p) {
        Vector2 d = p - pos;
        return Vector2{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
    };
    auto dir = [&](Vector2 d) { return Vector2{cs * d.x - sn * d.y, sn * d.x + cs * d.y}; };
    WorldShape2D s = w;
    s.center = pt(w.center);
    s.axisX = dir(w.axisX);
    s.axisY = dir(w.axisY);
    for (auto& p : s.points) p = pt(p);
    return s;
}

bool Finite(const WorldShape2D& s) {
    auto ok = [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    if (!ok(s.center) || !ok(s.axisX) || !ok(s.half) || !std::isfinite(s.radius)) return false;
    for (Vector2 p : s.points)
        if (!ok(p)) return false;
    return true;
}

bool SameShape(const WorldShape2D& a, const WorldShape2D& b) {
    constexpr float eps = 1e-5f;
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case WorldShape2D::Kind::Circle: return Near(a.center, b.center, eps) && std::fabs(a.radius - b.radius) <= eps;
        case WorldShape2D::Kind::Box:
            return Near(a.center, b.center, eps) && Near(a.axisX, b.axisX, eps) && Near(a.half, b.half, eps);
        case WorldShape2D::Kind::Edge:
            if (a.points.size() != b.points.size()) return false;
            for (size_t i = 0; i < a.points.size(); ++i)
                if (!Near(a.points[i], b.points[i], eps)) return false;
            return true;
    }
    return false;
}

template <typename F> void Guard(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(Format("Physics2D: {0} failed: {1}", what, e.what()));
    } catch (...) {
        Log::Exception(Format("Physics2D: {0} failed", what));
    }
}

}  // namespace

// --- Box2D callbacks: only record, never call game code during a step --------------

struct ContactEvent {
    bool begin;
    bool trigger;
    Ref<Collider2D> a, b;
    Vector2 normal;  // from a to b
    std::vector<Vector2> points;
    Vector2 velocityA, velocityB;
};

struct PhysicsWorld2D::ContactListener : b2ContactListener {
    std::vector<ContactEvent> events;
    void Record(b2Contact* contact, bool begin) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        ContactEvent e;
        e.begin = begin;
        e.trigger = fa->IsSensor() || fb->IsSensor();
        e.a = ColliderOf(fa);
        e.b = ColliderOf(fb);
        if (!e.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            e.normal = {wm.normal.x, wm.normal.y};
            int n = contact->GetManifold()->pointCount;
            for (int i = 0; i < n; ++i) e.points.push_back({wm.points[i].x, wm.points[i].y});
        }
        b2Vec2 va = fa->GetBody()->GetLinearVelocity(), vb = fb->GetBody()->GetLinearVelocity();
        e.velocityA = {va.x, va.y};
        e.velocityB = {vb.x, vb.y};
        events.push_back(std::move(e));
    }
    void BeginContact(b2Contact* c) override { Record(c, true); }
    void EndContact(b2Contact* c) override { Record(c, false); }
};

struct PhysicsWorld2D::ContactFilter : b2ContactFilter {
    PhysicsWorld2D* owner = nullptr;
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b || !a->gameObject() || !b->gameObject()) return false;
        int la = a->gameObject()->layer(), lb = b->gameObject()->layer();
        if (la < 0 || la > 31 || lb < 0 || lb > 31) return true;
        return (owner->collisionMask[la] >> lb) & 1u;
    }
};

// --- set-up ------------------------------------------------------------------------

PhysicsWorld2D& PhysicsWorld2D::Get() {
    // Never destroyed: the runtime keeps a pointer to it for the life of the process.
    static PhysicsWorld2D* w = [] {
        auto* p = new PhysicsWorld2D();
        Engine::Get().AddSystem(p, kSystemOrder);
        return p;
    }();
    return *w;
}

PhysicsWorld2D::PhysicsWorld2D()
    : m_listener(std::make_unique<ContactListener>()), m_filter(std::make_unique<ContactFilter>()) {
    m_filter->owner = this;
    ResetSettings();
    CreateWorld();
}

PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::ResetSettings() {
    gravity = {0, -9.81f};
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    autoSimulation = true;
    for (auto& m : collisionMask) m = 0xFFFFFFFFu;
}

void PhysicsWorld2D::CreateWorld() {
    m_world = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    m_world->SetContactListener(m_listener.get());
    m_world->SetContactFilter(m_filter.get());
    b2BodyDef def;
    def.type = b2_staticBody;
    m_ground = m_world->CreateBody(&def);
    m_listener->events.clear();
}

void PhysicsWorld2D::OnReset() {
    // Objects were destroyed before this (their colliders and bodies removed themselves);
    // drop whatever is left and start a fresh world.
    for (auto* b : m_bindings) {
        b->fixtures.clear();
        if (b->collider) b->collider->SetBinding(nullptr);
        delete b;
    }
    m_bindings.clear();
    for (auto* rb : m_bodies) {
        rb->m_body = nullptr;
        rb->m_owned.clear();
        rb->m_found.clear();
    }
    m_bodies.clear();
    m_bodyByObject.clear();
    m_world.reset();
    ResetSettings();
    CreateWorld();
    m_bodiesChanged = true;
    m_dynamicShapes = false;
    m_shapesDirty = true;
}

// --- registry ------------------------------------------------------------------------

void PhysicsWorld2D::Add(Collider2D* c) {
    if (!c || c->binding()) return;
    auto* b = new ColliderBinding2D();
    b->collider = c;
    b->gameObject = c->gameObject();
    b->transform = c->transform();
    b->index = m_bindings.size();
    m_bindings.push_back(b);
    c->SetBinding(b);
    NoteColliderChange();  // built at the next step
}

void PhysicsWorld2D::Remove(Collider2D* c) {
    if (!c || !c->binding()) return;
    ColliderBinding2D* b = c->binding();
    if (IsDynamic(b->foundOwner)) m_shapesDirty = true;
    SetFoundOwner(*b, nullptr);
    DestroyFixtures(*b);
    size_t i = b->index;
    if (i < m_bindings.size() && m_bindings[i] == b) {
        m_bindings[i] = m_bindings.back();
        m_bindings[i]->index = i;
        m_bindings.pop_back();
    }
    c->SetBinding(nullptr);
    delete b;
}

void PhysicsWorld2D::Add(Rigidbody2D* rb) {
    if (!rb || rb->m_body || !rb->gameObject()) return;
    rb->m_transform = rb->transform();
    rb->m_slot = m_bodies.size();
    m_bodies.push_back(rb);
    m_bodyByObject.emplace(rb->gameObject(), rb);
    m_bodiesChanged = true;
    // Colliders below may have a new owner, and a dynamic one.
    if (ForgetOwnersBelow(rb->transform()) && rb->bodyType() == RigidbodyType2D::Dynamic) m_shapesDirty = true;
    CreateBody(rb);
}

void PhysicsWorld2D::Remove(Rigidbody2D* rb) {
    if (!rb) return;
    const size_t slot = rb->m_slot;
    if (slot >= m_bodies.size() || m_bodies[slot] != rb) return;
    m_bodies[slot] = m_bodies.back();
    m_bodies[slot]->m_slot = slot;
    m_bodies.pop_back();
    m_bodiesChanged = true;
    // Only the colliders that found this body their nearest one can have another now.
    if (!rb->m_found.empty() && IsDynamic(rb)) m_shapesDirty = true;
    for (ColliderBinding2D* b : rb->m_found) {
        b->foundOwner = nullptr;
        b->ownerKnown = false;
        b->syncedStamp = 0;
    }
    rb->m_found.clear();
    auto bo = m_bodyByObject.find(rb->gameObject());
    if (bo != m_bodyByObject.end() && bo->second == rb) m_bodyByObject.erase(bo);
    // Fixtures die with their body; forget them so they are rebuilt on the ground.
    while (!rb->m_owned.empty()) DestroyFixtures(*rb->m_owned.back());
    if (rb->m_body) m_world->DestroyBody(rb->m_body);
    rb->m_body = nullptr;
}

void PhysicsWorld2D::CreateBody(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    Vector2 p = t->position();
    float deg = t->eulerAngles().z;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) p = {};  // Box2D refuses non-finite poses
    if (!std::isfinite(deg)) deg = 0;
    b2BodyDef def;
    def.position = {p.x, p.y};
    def.angle = deg * Mathf::Deg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->m_body = m_world->CreateBody(&def);
    SetSyncedPose(rb, p, deg);
    rb->ApplySettingsToBody();
}

Rigidbody2D* PhysicsWorld2D::FindOwner(const Collider2D* c) const {
    if (m_bodyByObject.empty() || !c->gameObject()) return nullptr;
    for (Transform* t = c->transform(); t; t = t->parent()) {
        auto it = m_bodyByObject.find(t->gameObject());
        if (it != m_bodyByObject.end()) return it->second;
    }
    return nullptr;
}

// --- queries -------------------------------------------------------------------------

void PhysicsWorld2D::Cast(const QueryShape2D& q, Vector2 dir, float maxDistance, uint32_t mask, bool all,
                          std::vector<Hit>& out) {
    ShapeQuery2D::Bounds bounds = ShapeQuery2D::SweptBounds(q, dir, maxDistance);
    Hit best{};
    bool haveBest = false;
    const bool ray = q.kind == QueryShape2D::Kind::Point;
    for (ColliderBinding2D* b : m_bindings) {
        const WorldShape2D* sp = Candidate(b, mask);
        if (!sp) continue;
        const WorldShape2D& shape = *sp;
        Collider2D* c = b->collider;
        if (ray && shape.kind == WorldShape2D::Kind::Circle) {
            // Quick reject: outside the circle and heading away from it or passing it by.
            Vector2 s = q.origin - shape.center;
            float cc = s.sqrMagnitude() - shape.radius * shape.radius;
            float bb = Vector2::Dot(s, dir);
            if (cc >= 0 && (bb > 0 || bb * bb < cc)) continue;
        } else if (!bounds.Overlaps(shape.aabb)) {
            continue;
        }
        CastHit2D h;
        if (!ShapeQuery2D::Cast(q, dir, maxDistance, shape, h)) continue;
        if (h.startInside && !queriesStartInColliders) continue;
        if (all) {
            out.push_back({h, c});
        } else if (!haveBest || h.t < best.cast.t) {
            best = {h, c};
            haveBest = true;
        }
    }
    if (all) std::stable_sort(out.begin(), out.end(), [](const Hit& x, const Hit& y) { return x.cast.t < y.cast.t; });
    else if (haveBest) out.push_back(best);
}

void PhysicsWorld2D::Overlap(const QueryShape2D& q, uint32_t mask, bool all, std::vector<Collider2D*>& out) {
    ShapeQuery2D::Bounds bounds{q.aabb.xMin(), q.aabb.yMin(), q.aabb.xMax(), q.aabb.yMax()};
    for (ColliderBinding2D* b : m_bindings) {
        const WorldShape2D* sp = Candidate(b, mask);
        if (!sp || !bounds.Overlaps(sp->aabb) || !ShapeQuery2D::Overlap(q, *sp)) continue;
        Collider2D* c = b->collider;
        out.push_back(c);
        if (!all) return;
    }
}

// --- simulation ----------------------------------------------------------------------

void PhysicsWorld2D::OnFixedStep(float dt) {
    if (autoSimulation) Simulate(dt);
}

void PhysicsWorld2D::Simulate(float dt) {
    if (m_stepping || !(dt > 0) || !std::isfinite(dt)) return;
    // Without bodies nothing moves and no contact can start; queries sync on their own.
    if (m_bodies.empty()) {
        m_listener->events.clear();
        return;
    }
    m_stepping = true;
    m_world->SetGravity({gravity.x, gravity.y});
    // Unchanged transforms leave bodies and fixtures as they are: skip the walks. Each
    // body and collider keeps the change stamp of its transform as last synced, so
    // only what moved since is looked at again.
    const uint64_t changes = TransformChangeCount();
    const uint64_t hierarchy = HierarchyChangeCount();
    const bool bodiesChanged = m_bodiesChanged;
    const bool hierarchyChanged = hierarchy != m_syncedHierarchyChanges;
    const bool moved = bodiesChanged || hierarchyChanged || changes != m_syncedTransformChanges;
    m_syncedTransformChanges = changes;
    m_syncedHierarchyChanges = hierarchy;
    m_bodiesChanged = false;
    if (moved) SyncBodiesFromTransforms();
    // No collider parameter changed either: the fixtures stand as built.
    uint64_t colliderChanges = ColliderChangeCount();
    bool rebuilt = false;
    const bool paramsChanged = colliderChanges != m_syncedColliderChanges;
    if (moved || paramsChanged) rebuilt = SyncFixtures(hierarchyChanged, paramsChanged, false);
    m_syncedColliderChanges = colliderChanges;
    // Box2D makes contacts only where a dynamic body has a shape: until one does, the
    // other colliders stay out of it (queries use our own shapes). Owners are fresh
    // here; whether one is dynamic is looked at again only after an owner, a body's
    // type or the colliders on a dynamic body changed.
    if (m_shapesDirty) {
        const bool dynamicShapes = AnyDynamicShape();
        m_shapesDirty = false;
        if (dynamicShapes != m_dynamicShapes) {
            m_dynamicShapes = dynamicShapes;
            rebuilt = SyncFixtures(false, false, true) || rebuilt;
        }
    }
    bool massChanged = false;
    for (Rigidbody2D* rb : m_bodies)
        if (rb->m_massDirty) {
            rb->RefreshMass();
            massChanged = true;
        }
    // A body placed, added or taken away changes nothing Box2D's step does while
    // every body with a shape sleeps: posing wakes nothing, removal ends its contacts
    // at once, and pairs it would find are found by the next step that runs.
    if (StepWorld(dt, rebuilt || massChanged)) WriteBackTransforms();
    m_stepping = false;
    DispatchContacts();
}

namespace {
// Box2D's island step for a body alone: velocities, damping, the clamps on one
// step's motion, the pose, then sleep once slow for long enough. slowFor: the
// time it has been slow.
void MoveFreeBody(b2Body& b, b2Vec2 gravity, float h, bool sleepAllowed, float& slowFor) {
    const float mass = b.GetMass();
    const float invMass = mass > 0 ? 1.0f / mass : 0.0f;
    b2Vec2 v = b.GetLinearVelocity();
    float w = b.GetAngularVelocity();
    v += h * invMass * (b.GetGravityScale() * mass * gravity);
    v *= 1.0f / (1.0f + h * b.GetLinearDamping());
    w *= 1.0f / (1.0f + h * b.GetAngularDamping());
    const b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) v *= b2_maxTranslation / translation.Length();
    const float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / b2Abs(rotation);
    const b2Vec2 c = b.GetWorldCenter() + h * v;
    const float a = b.GetAngle() + h * w;
    // Not turning (a falling ball): the rotation it has serves, no sine and cosine.
    const b2Rot q = a == b.GetAngle() ? b.GetTransform().q : b2Rot(a);
    b.SetTransform(c - b2Mul(q, b.GetLocalCenter()), a);
    b.SetLinearVelocity(v);
    b.SetAngularVelocity(w);
    constexpr float kLinear = b2_linearSleepTolerance * b2_linearSleepTolerance;
    constexpr float kAngular = b2_angularSleepTolerance * b2_angularSleepTolerance;
    if (!sleepAllowed || !b.IsSleepingAllowed() || w * w > kAngular || b2Dot(v, v) > kLinear) slowFor = 0;
    else slowFor += h;
    if (slowFor >= b2_timeToSleep) {
        b.SetAwake(false);
        slowFor = 0;
    }
}
}  // namespace

bool PhysicsWorld2D::StepWorld(float dt, bool changed) {
    // A dynamic body with no shape, joint or force only moves by its velocity and
    // gravity, yet makes an island of its own in Box2D each step (falling balls, by
    // the hundred). Box2D steps without them and they are moved here as it would.
    m_free.clear();
    bool othersAwake = false;
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* b = rb->m_body;
        if (!b) continue;
        rb->m_awakeBefore = b->IsAwake() && b->IsEnabled();
        if (rb->m_awakeBefore && !rb->m_forced && b->GetType() == b2_dynamicBody && !b->GetFixtureList() &&
            !b->GetJointList())
            m_free.push_back(rb);
        else if (rb->m_awakeBefore) othersAwake = true;
        rb->m_forced = false;
    }
    // With every other body asleep and nothing placed or built, Box2D's step moves
    // nothing and touches no contact (it updates only contacts with an awake body):
    // skip it. What it would have found waits in its own pending state for the next step.
    if (changed || othersAwake) {
        for (Rigidbody2D* rb : m_free) rb->m_body->SetEnabled(false);
        m_world->Step(dt, 8, 3);
        for (Rigidbody2D* rb : m_free) rb->m_body->SetEnabled(true);
    }
    const b2Vec2 g = m_world->GetGravity();
    const bool sleep = m_world->GetAllowSleeping();
    for (Rigidbody2D* rb : m_free) MoveFreeBody(*rb->m_body, g, dt, sleep, rb->m_slowFor);
    return changed || othersAwake || !m_free.empty();
}

void PhysicsWorld2D::SyncBodiesFromTransforms() {
    for (Rigidbody2D* rb : m_bodies) {
        if (!rb->m_body) continue;
        Transform* t = rb->m_transform;
        if (t->changeStamp() == rb->m_syncedStamp) continue;
        rb->m_syncedStamp = t->changeStamp();
        Vector2 p = t->position();
        float deg = t->eulerAngles().z;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(deg)) continue;  // keep the last good pose
        if (!Near(p, rb->m_syncedPosition, 1e-6f) ||
            (deg != rb->m_syncedRotation && std::fabs(Mathf::DeltaAngle(deg, rb->m_syncedRotation)) > 1e-4f)) {
            rb->m_body->SetTransform({p.x, p.y}, deg * Mathf::Deg2Rad);
            SetSyncedPose(rb, p, deg);
        }
    }
}

Rigidbody2D* PhysicsWorld2D::OwnerOf(ColliderBinding2D& b) {
    if (!b.ownerKnown) {
        Rigidbody2D* was = b.foundOwner;
        SetFoundOwner(b, FindOwner(b.collider));
        b.ownerKnown = true;
        if (b.foundOwner != was) m_shapesDirty = true;
    }
    return b.foundOwner;
}

void PhysicsWorld2D::SetFoundOwner(ColliderBinding2D& b, Rigidbody2D* rb) {
    if (b.foundOwner == rb) return;
    if (b.foundOwner) std::erase(b.foundOwner->m_found, &b);
    b.foundOwner = rb;
    if (rb) rb->m_found.push_back(&b);
}

bool PhysicsWorld2D::ForgetOwnersBelow(Transform* root) {
    if (!root || m_bindings.empty()) return false;
    bool found = false;
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (const auto& comp : t->gameObject()->components())
            if (auto* c = ObjectCast<Collider2D>(comp.get()); c && c->binding()) {
                c->binding()->ownerKnown = false;
                c->binding()->syncedStamp = 0;
                found = true;
            }
        for (Transform* child : t->children()) stack.push_back(child);
    }
    return found;
}

bool PhysicsWorld2D::SyncFixtures(bool hierarchyChanged, bool paramsChanged, bool all) {
    bool rebuilt = false;
    for (ColliderBinding2D* b : m_bindings) {
        const uint64_t stamp = b->transform->changeStamp();
        const bool placed = all || stamp != b->syncedStamp;
        Collider2D* c = b->collider;
        // Unmoved, it can only differ from what was built after a parameter changed
        // (each change is counted): otherwise the collider is not even read.
        if (!placed && b->built &&
            (!paramsChanged || (b->builtTrigger == c->isTrigger() && !c->shapeParamsDirty() &&
                                c->shapeVersion() == b->checkedShapeVersion)))
            continue;
        b->syncedStamp = stamp;
        // A subtree given another parent is stamped whole: only placed colliders can have a new owner.
        if (placed && hierarchyChanged) b->ownerKnown = false;
        Rigidbody2D* owner = OwnerOf(*b);
        const WorldShape2D& world = c->worldShape();
        b->checkedShapeVersion = c->shapeVersion();
        WorldShape2D local = owner ? ToFrame(world, owner->m_syncedPosition, owner->m_syncedRotation) : world;
        if (!m_dynamicShapes && !IsDynamic(owner)) {
            // Nothing it could touch: it waits outside Box2D.
            if (!b->fixtures.empty()) rebuilt = true;
            DestroyFixtures(*b);
            b->built = b->waiting = true;
            b->builtTrigger = c->isTrigger();
            continue;
        }
        if (b->built && !b->waiting && b->owner == owner && b->builtTrigger == c->isTrigger() &&
            SameShape(b->builtShape, local))
            continue;
        DestroyFixtures(*b);
        BuildFixtures(*b, owner, local);
        rebuilt = true;
    }
    return rebuilt;
}

bool PhysicsWorld2D::IsDynamic(const Rigidbody2D* rb) {
    return rb && rb->m_body && rb->m_body->GetType() == b2_dynamicBody;
}

bool PhysicsWorld2D::AnyDynamicShape() {
    for (ColliderBinding2D* b : m_bindings)
        if (IsDynamic(OwnerOf(*b))) return true;
    return false;
}

void PhysicsWorld2D::SetSyncedPose(Rigidbody2D* rb, Vector2 p, float deg) {
    // A changed pose always comes with a transform change, so the colliders placed in
    // the body's frame are looked at again on the next sync.
    rb->m_syncedPosition = p;
    rb->m_syncedRotation = deg;
    rb->m_syncedStamp = rb->m_transform->changeStamp();
}

void PhysicsWorld2D::BuildFixtures(ColliderBinding2D& b, Rigidbody2D* owner, const WorldShape2D& local) {
    b2Body* body = owner ? owner->m_body : m_ground;
    b.owner = owner;
    if (owner) owner->m_owned.push_back(&b);
    b.builtShape = local;
    b.builtTrigger = b.collider->isTrigger();
    b.built = true;
    b.waiting = false;
    if (!body || !Finite(local)) return;  // a broken transform simulates nothing rather than upsetting Box2D
    b2FixtureDef def;
    def.density = 0;  // Box2D's own mass sums can fail on far, tiny shapes: the mass is set by hand
    def.friction = 0.4f;
    def.restitution = 0;
    def.isSensor = b.builtTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(b.collider);
    switch (local.kind) {
        case WorldShape2D::Kind::Circle: {
            b2CircleShape s;
            s.m_p = {local.center.x, local.center.y};
            s.m_radius = std::max(local.radius, 0.0001f);
            def.shape = &s;
            b.fixtures.push_back(body->CreateFixture(&def));
            break;
        }
        case WorldShape2D::Kind::Box: {
            b2PolygonShape s;
            s.SetAsBox(std::max(local.half.x, kMinBoxHalf), std::max(local.half.y, kMinBoxHalf),
                       {local.center.x, local.center.y}, std::atan2(local.axisX.y, local.axisX.x));
            def.shape = &s;
            b.fixtures.push_back(body->CreateFixture(&def));
            break;
        }
        case WorldShape2D::Kind::Edge:
            for (size_t i = 0; i + 1 < local.points.size(); ++i) {
                Vector2 p0 = local.points[i], p1 = local.points[i + 1];
                if ((p1 - p0).magnitude() < kMinEdge) continue;
                b2EdgeShape s;
                s.SetTwoSided({p0.x, p0.y}, {p1.x, p1.y});
                def.shape = &s;
                b.fixtures.push_back(body->CreateFixture(&def));
            }
            break;
    }
    if (owner) owner->m_massDirty = true;
}

void PhysicsWorld2D::DestroyFixtures(ColliderBinding2D& b) {
    b2Body* body = b.owner ? b.owner->m_body : m_ground;
    if (body)
        for (b2Fixture* f : b.fixtures) body->DestroyFixture(f);
    b.fixtures.clear();
    if (b.owner) {
        b.owner->m_massDirty = true;
        std::erase(b.owner->m_owned, &b);
    }
    b.owner = nullptr;
    b.built = false;
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D* rb) {
    b2Body* body = rb->m_body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Area-weighted centre and inertia of the attached shapes, in the body's frame.
    double area = 0, cx = 0, cy = 0, inertia = 0;  // inertia about the origin, per unit density
    for (const ColliderBinding2D* b : rb->m_owned) {
        if (!b->built || !Finite(b->builtShape)) continue;
        const WorldShape2D& s = b->builtShape;
        double a = 0, ic = 0;
        if (s.kind == WorldShape2D::Kind::Circle) {
            a = Mathf::PI * static_cast<double>(s.radius) * s.radius;
            ic = 0.5 * a * s.radius * s.radius;
        } else if (s.kind == WorldShape2D::Kind::Box) {
            double w = 2.0 * s.half.x, h = 2.0 * s.half.y;
            a = w * h;
            ic = a * (w * w + h * h) / 12.0;
        } else {
            continue;  // edges have no area
        }
        area += a;
        cx += a * s.center.x;
        cy += a * s.center.y;
        inertia +=
            ic + a * (static_cast<double>(s.center.x) * s.center.x + static_cast<double>(s.center.y) * s.center.y);
    }
    b2MassData md;
    md.mass = rb->m_mass;
    md.center = {0, 0};
    md.I = 0;
    if (area > 1e-12) {
        cx /= area;
        cy /= area;
        double c2 = cx * cx + cy * cy;
        double aboutCentre = (inertia - area * c2) * (rb->m_mass / area);
        md.center = {static_cast<float>(cx), static_cast<float>(cy)};
        // Box2D subtracts m c^2 again: keep rotation off when too little would be left.
        if (!rb->m_freezeRotation && aboutCentre > 1e-6 * (1 + rb->m_mass * c2))
            md.I = static_cast<float>(aboutCentre + rb->m_mass * c2);
    }
    body->SetMassData(&md);
}

void PhysicsWorld2D::WriteBackTransforms() {
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* body = rb->m_body;
        if (!body || body->GetType() == b2_staticBody) continue;
        if (!rb->m_awakeBefore && !body->IsAwake()) continue;  // slept through the step: not moved
        b2Vec2 bp = body->GetPosition();
        Vector2 p{bp.x, bp.y};
        float deg = body->GetAngle() * Mathf::Rad2Deg;
        bool moved = !Near(p, rb->m_syncedPosition, 1e-7f);
        bool turned = !rb->m_freezeRotation && deg != rb->m_syncedRotation &&
                      std::fabs(Mathf::DeltaAngle(deg, rb->m_syncedRotation)) > 1e-5f;
        if (!moved && !turned) continue;
        Transform* t = rb->m_transform;
        if (moved) t->SetPlanarPosition(p);
        if (turned) t->SetRotationZ(deg);
        // The body's pose, not the transform's read back: that costs a world placement a body.
        SetSyncedPose(rb, moved ? p : rb->m_syncedPosition, turned ? deg : rb->m_syncedRotation);
    }
}

void PhysicsWorld2D::DispatchContacts() {
    auto events = std::move(m_listener->events);
    m_listener->events.clear();
    auto send = [](Collider2D* self, Collider2D* other, const ContactEvent& e, bool selfIsA) {
        std::vector<Ref<Component>> targets;
        for (auto& comp : self->gameObject()->components()) targets.emplace_back(comp.get());
        Rigidbody2D* rb = self->attachedRigidbody();
        if (rb && rb->gameObject() != self->gameObject())
            for (auto& comp : rb->gameObject()->components()) targets.emplace_back(comp.get());
        Collision2D col;
        if (!e.trigger) {
            col.collider = other;
            col.otherCollider = self;
            col.rigidbody = other->attachedRigidbody();
            Vector2 vs = selfIsA ? e.velocityA : e.velocityB, vo = selfIsA ? e.velocityB : e.velocityA;
            col.relativeVelocity = vo - vs;
            Vector2 n = selfIsA ? -e.normal : e.normal;  // from the other towards this one
            for (Vector2 p : e.points) col.contacts.push_back({p, n, 0});
        }
        Ref<Collider2D> otherRef(other);
        for (auto& r : targets) {
            Component* comp = r.get();
            if (!comp || comp->IsDestroying() || !otherRef) continue;
            auto* cb = ObjectCast<PhysicsCallbacks2D>(comp);
            if (!cb) continue;
            Guard(comp->TypeName(), [&] {
                if (e.trigger) e.begin ? cb->OnTriggerEnter2D(other) : cb->OnTriggerExit2D(other);
                else e.begin ? cb->OnCollisionEnter2D(col) : cb->OnCollisionExit2D(col);
            });
        }
    };
    for (auto& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        send(a, b, e, true);
        if (e.a && e.b) send(b, a, e, false);
    }
}

}  // namespace engine
