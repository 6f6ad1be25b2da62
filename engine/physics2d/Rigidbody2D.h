#pragma once
// A 2D rigid body, simulated on the fixed step. Dynamic bodies fall under gravity
// (times their gravity scale) and collide; kinematic bodies move by their velocity
// only; static bodies stay put. After each step the pose is written back to the
// transform; a transform moved by code (or by a moving parent) moves the body.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

struct ColliderBinding2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return m_bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float s);
    float mass() const { return m_mass; }
    void SetMass(float m);
    float drag() const { return m_drag; }
    void SetDrag(float d);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float d);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool on);

    // The body's pose (world position, rotation in degrees).
    Vector2 position() const;
    float rotation() const;

    // Force: applied over the next step (N). Impulse: an instant change of momentum.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void Sleep();
    void WakeUp();
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(PropertyVisitor& v) override;

    // The simulated body while the component is enabled (physics world use).
    b2Body* body() const { return m_body; }

private:
    friend class PhysicsWorld2D;
    void ApplySettingsToBody();
    // The mass is ours (fixtures carry none); its centre and inertia follow the colliders.
    void RefreshMass();

    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    float m_gravityScale = 1;
    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;
    // Kept while no body exists (disabled or not yet simulated).
    Vector2 m_velocity;
    float m_angularVelocity = 0;
    Vector2 m_pendingForce;

    // Runtime state, never copied.
    b2Body* m_body = nullptr;
    Vector2 m_syncedPosition;  // pose last written to or read from the transform
    float m_syncedRotation = 0;
    uint64_t m_syncedStamp = 0;  // the transform's change stamp at that pose
    bool m_massDirty = true;
    bool m_forced = false;                    // a force or torque waits for this step
    bool m_awakeBefore = true;                // awake when the last step began
    float m_slowFor = 0;                      // drifting: how long it has been slow enough to sleep
    size_t m_slot = 0;                        // where the world lists it
    Transform* m_transform = nullptr;         // cached by the world while it lists the body
    std::vector<ColliderBinding2D*> m_owned;  // colliders whose fixtures are on this body
    std::vector<ColliderBinding2D*> m_found;  // colliders that found this body their nearest one
};

}  // namespace engine
