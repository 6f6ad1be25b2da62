#pragma once
// The runtime side of 2D physics: the registry of enabled colliders and bodies, the
// queries over them, and the simulation on the fixed step (Box2D underneath).
//
// Queries are answered from our own exact shape geometry (ShapeQuery2D), not from
// Box2D, whose ray casts miss from inside a shape and whose shape casts stop a
// skin short of the surface. Box2D simulates the bodies and finds contacts.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/ShapeQuery2D.h"

class b2World;
class b2Fixture;
class b2Body;

namespace engine {

class Rigidbody2D;

struct ColliderBinding2D {
    Collider2D* collider = nullptr;
    GameObject* gameObject = nullptr;  // cached: fixed for the collider's life
    Transform* transform = nullptr;
    size_t index = 0;
    // Simulation side.
    Rigidbody2D* owner = nullptr;  // body the fixtures live on; nullptr: the static ground
    std::vector<b2Fixture*> fixtures;
    WorldShape2D builtShape;  // the shape the fixtures were made from, in the owner's frame
    bool builtTrigger = false;
    bool built = false;
    bool waiting = false;              // kept out of Box2D while no dynamic body has a shape
    uint32_t checkedShapeVersion = 0;  // the collider's shape version when last checked
    // The body this collider belongs to as last looked up; looked up again after a
    // body came or went above it or its subtree was moved to another parent.
    Rigidbody2D* foundOwner = nullptr;
    bool ownerKnown = false;
    // The transform's change stamp when the fixtures were last checked (0: never).
    uint64_t syncedStamp = 0;
};

class PhysicsWorld2D : public EngineSystem {
public:
    static PhysicsWorld2D& Get();

    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    size_t colliderCount() const { return m_bindings.size(); }
    size_t bodyCount() const { return m_bodies.size(); }

    struct Hit {
        CastHit2D cast;
        Collider2D* collider;
    };
    // Sweeps q along dir (unit or zero) up to maxDistance; all hits, or the nearest only.
    void Cast(const QueryShape2D& q, Vector2 dir, float maxDistance, uint32_t mask, bool all, std::vector<Hit>& out);
    void Overlap(const QueryShape2D& q, uint32_t mask, bool all, std::vector<Collider2D*>& out);

    void Simulate(float dt);
    // Sets a body's mass, centre and inertia from its colliders' shapes.
    void ApplyMass(Rigidbody2D* rb);
    // A body became or stopped being dynamic.
    void NoteBodyType() { m_shapesDirty = true; }
    // The rigidbody a collider moves with.
    Rigidbody2D* FindOwner(const Collider2D* c) const;
    b2World* world() const { return m_world.get(); }

    // Settings.
    Vector2 gravity{0, -9.81f};
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    bool autoSimulation = true;
    uint32_t collisionMask[32];
    void ResetSettings();

    // The queries' view of one collider, or nullptr when the mask or trigger rule leaves it out.
    const WorldShape2D* Candidate(ColliderBinding2D* b, uint32_t mask) const {
        int layer = b->gameObject->layer();
        if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) return nullptr;
        if (!queriesHitTriggers && b->collider->isTrigger()) return nullptr;
        return &b->collider->SyncedShape(b->transform->localToWorld());
    }

    void OnFixedStep(float dt) override;
    void OnReset() override;

private:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    void CreateWorld();
    void CreateBody(Rigidbody2D* rb);
    // Bodies whose transform changed since they were last synced are placed there.
    void SyncBodiesFromTransforms();
    // Colliders whose transform changed since they were last checked are checked in
    // full (their owner too after parent links changed), the rest only for their own
    // parameters, when one changed since the last sync (paramsChanged). True when a
    // fixture was made or remade. all: every collider is looked at in full.
    bool SyncFixtures(bool hierarchyChanged, bool paramsChanged, bool all);
    static bool IsDynamic(const Rigidbody2D* rb);
    // A collider on a dynamic body (owners looked up as needed).
    bool AnyDynamicShape();
    // The collider's body, looked up again only when it may have changed.
    Rigidbody2D* OwnerOf(ColliderBinding2D& b);
    // A body came on this object: the colliders below may belong to it now.
    // False when there are none. (A body that goes forgets only the colliders it owned.)
    bool ForgetOwnersBelow(Transform* root);
    void SetFoundOwner(ColliderBinding2D& b, Rigidbody2D* rb);
    void SetSyncedPose(Rigidbody2D* rb, Vector2 p, float deg);
    void BuildFixtures(ColliderBinding2D& b, Rigidbody2D* owner, const WorldShape2D& local);
    void DestroyFixtures(ColliderBinding2D& b);
    // Box2D's step, with the bodies that only drift (no shape, joint or force) moved
    // here; changed: shapes were built or bodies given mass. False when nothing
    // could have moved.
    bool StepWorld(float dt, bool changed);
    void WriteBackTransforms();
    void DispatchContacts();

    struct ContactListener;
    struct ContactFilter;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<ContactListener> m_listener;
    std::unique_ptr<ContactFilter> m_filter;
    b2Body* m_ground = nullptr;
    std::vector<ColliderBinding2D*> m_bindings;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Rigidbody2D*> m_free;  // this step's drifting bodies
    std::unordered_map<const GameObject*, Rigidbody2D*> m_bodyByObject;
    bool m_stepping = false;
    // What the last sync saw: the transform and parent-link change counts, and whether bodies came or went since.
    uint64_t m_syncedTransformChanges = 0;
    uint64_t m_syncedHierarchyChanges = 0;
    uint64_t m_syncedColliderChanges = 0;
    bool m_bodiesChanged = true;
    bool m_dynamicShapes = false;  // some collider lives on a dynamic body
    bool m_shapesDirty = true;     // m_dynamicShapes may no longer hold
};

}  // namespace engine
