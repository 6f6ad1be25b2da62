#pragma once
// 2D physics queries and settings.
//
// Queries see every enabled collider in an active object whose layer is in the
// mask, up to date with its transform. Directions need not be unit length; a
// zero direction makes a cast an overlap test at its origin.
//
// Starting inside: a ray or cast that starts inside (or overlapping) a collider
// hits it at the origin with distance 0 and fraction 0, its normal opposite to the
// direction (the engine rule; turn it off with SetQueriesStartInColliders(false),
// and such colliders are skipped). Edges have no inside.
//
// A ray that only grazes a circle (touches it at one point) hits it there.
// The *All forms return every hit sorted by distance (nearest first).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct RaycastHit2D {
    Vector2 point;     // on the collider's surface
    Vector2 normal;    // the surface normal at the point (unit, against the query)
    Vector2 centroid;  // ray: the point; casts: the shape's centre at the hit
    float distance = 0;
    float fraction = 0;  // distance / the query's distance (0 for an unbounded query)
    Ref<Collider2D> collider;

    explicit operator bool() const { return static_cast<bool>(collider); }
    Rigidbody2D* rigidbody() const;
    GameObject* gameObject() const;
    Transform* transform() const;
    const std::string& tag() const;
};

class Physics2D {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool on);
    // Whether the fixed step simulates (on by default).
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    // Runs one simulation step now (tests, or with automatic simulation off).
    static void Simulate(float seconds);
    // Contacts between colliders of these layers are ignored (queries are not affected).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                                uint32_t layerMask = DefaultRaycastLayers);
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Mathf::Infinity,
                                   uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = Mathf::Infinity,
                                                   uint32_t layerMask = DefaultRaycastLayers);
    // angle: the box's rotation in degrees.
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance = Mathf::Infinity,
                                                uint32_t layerMask = DefaultRaycastLayers);

    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = AllLayers);
    static Collider2D* OverlapCircle(Vector2 point, float radius, uint32_t layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, uint32_t layerMask = AllLayers);
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle, uint32_t layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  uint32_t layerMask = AllLayers);

    // Back to the defaults (gravity (0, -9.81), triggers hit, start-inside hits, all layers collide).
    static void ResetSettings();
};

}  // namespace engine
