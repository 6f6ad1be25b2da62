/*
 * Holds a body's settings and motion and forwards them to a Box2D body while m_body is set.
 * Without one, the fields keep the state: velocities and pending force wait there until
 * ApplySettingsToBody pushes them over. While a body exists, the getters read it, since simulation
 * moves it without updating the fields. Angles are degrees here and radians in Box2D, so they are
 * converted on each crossing. Enabling and disabling register the component with PhysicsWorld2D,
 * which also computes mass from the collider shapes.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

// Velocities go through the accessors because the source's fields may lag behind its live body.
// Pending force is not carried over.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      m_bodyType(o.m_bodyType),
      m_gravityScale(o.m_gravityScale),
      m_mass(o.m_mass),
      m_drag(o.m_drag),
      m_angularDrag(o.m_angularDrag),
      m_freezeRotation(o.m_freezeRotation),
      m_velocity(o.velocity()),
      m_angularVelocity(o.angularVelocity()) {}

Rigidbody2D::~Rigidbody2D() {
    // Gone without being taken out of the world: its colliders look for their body again.
    for (ColliderBinding2D* b : m_found) {
        // Clearing only the pointer would not be enough: ownerKnown must drop too, or the binding
        // would count as having no body instead of being looked up again.
        b->foundOwner = nullptr;
        b->ownerKnown = false;
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == m_bodyType) return;
    m_bodyType = t;
    if (t == RigidbodyType2D::Static) {
        m_velocity = {};
        m_angularVelocity = 0;
    }
    if (m_body) {
        // Box2D recomputes mass from fixture densities on a type change, so RefreshMass has to
        // follow to restore the configured mass.
        m_body->SetType(ToB2(t));
        PhysicsWorld2D::Get().NoteBodyType();
        RefreshMass();
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (m_body) {
        b2Vec2 v = m_body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return m_velocity;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    if (m_bodyType == RigidbodyType2D::Static) return;
    m_velocity = v;
    if (m_body) m_body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    if (m_body) return m_body->GetAngularVelocity() * Mathf::Rad2Deg;
    return m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) || m_bodyType == RigidbodyType2D::Static) return;
    m_angularVelocity = degreesPerSecond;
    if (m_body) m_body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

// A non-finite scale keeps the current one, while the drag setters below fall back to 0.
void Rigidbody2D::SetGravityScale(float s) {
    m_gravityScale = Finite(s, m_gravityScale);
    if (m_body) m_body->SetGravityScale(m_gravityScale);
}

void Rigidbody2D::SetMass(float m) {
    // Mass stays above zero because AddForce divides by it.
    if (!std::isfinite(m) || m <= 0) m = 0.0001f;
    m_mass = m;
    RefreshMass();
}

void Rigidbody2D::SetDrag(float d) {
    m_drag = std::max(0.0f, Finite(d, 0));
    if (m_body) m_body->SetLinearDamping(m_drag);
}

void Rigidbody2D::SetAngularDrag(float d) {
    m_angularDrag = std::max(0.0f, Finite(d, 0));
    if (m_body) m_body->SetAngularDamping(m_angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    m_freezeRotation = on;
    if (m_body) {
        // Like SetType, this resets Box2D's mass data when the flag changes, hence the refresh
        // after it.
        m_body->SetFixedRotation(on);
        RefreshMass();
    }
}

Vector2 Rigidbody2D::position() const {
    if (m_body) {
        b2Vec2 p = m_body->GetPosition();
        return {p.x, p.y};
    }
    return transform() ? Vector2(transform()->position()) : Vector2{};
}

float Rigidbody2D::rotation() const {
    if (m_body) return m_body->GetAngle() * Mathf::Rad2Deg;
    return transform() ? transform()->eulerAngles().z : 0.0f;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || m_bodyType != RigidbodyType2D::Dynamic) return;
    if (m_body) {
        if (mode == ForceMode2D::Impulse) {
            m_body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
        } else {
            m_body->ApplyForceToCenter({force.x, force.y}, true);
            // Marks a continuous force, which acts only during a step. An impulse changes velocity
            // at once and needs no mark.
            m_forced = true;
        }
        return;
    }
    // With no body an impulse becomes velocity directly: 10 on a mass of 2 adds 5. Forces add up
    // until a body exists.
    if (mode == ForceMode2D::Impulse) m_velocity += force / m_mass;
    else m_pendingForce += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    // Unlike AddForce, torque is dropped when there is no body.
    if (!std::isfinite(torque) || !m_body || m_bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        m_body->ApplyAngularImpulse(torque, true);
    } else {
        m_body->ApplyTorque(torque, true);
        m_forced = true;
    }
}

void Rigidbody2D::Sleep() {
    if (m_body) m_body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (m_body) m_body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const { return m_body ? m_body->IsAwake() : false; }

void Rigidbody2D::ApplySettingsToBody() {
    if (!m_body) return;
    m_body->SetType(ToB2(m_bodyType));
    m_body->SetGravityScale(m_gravityScale);
    m_body->SetLinearDamping(m_drag);
    m_body->SetAngularDamping(m_angularDrag);
    m_body->SetFixedRotation(m_freezeRotation);
    // Comes after the type and rotation settings, which reset mass data, and before the
    // velocities, which those calls can alter or zero.
    RefreshMass();
    if (m_bodyType != RigidbodyType2D::Static) {
        m_body->SetLinearVelocity({m_velocity.x, m_velocity.y});
        m_body->SetAngularVelocity(m_angularVelocity * Mathf::Deg2Rad);
    }
    if (m_pendingForce.sqrMagnitude() > 0 && m_bodyType == RigidbodyType2D::Dynamic) {
        m_body->ApplyForceToCenter({m_pendingForce.x, m_pendingForce.y}, true);
        m_forced = true;
    }
    // Cleared even when not applied, so a non-dynamic body does not release an old force later.
    m_pendingForce = {};
}

void Rigidbody2D::RefreshMass() {
    m_massDirty = false;
    if (m_body) PhysicsWorld2D::Get().ApplyMass(this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().Add(this); }

void Rigidbody2D::OnDisable() {
    // Keep the motion for when the body comes back.
    m_velocity = velocity();
    m_angularVelocity = angularVelocity();
    PhysicsWorld2D::Get().Remove(this);
}

void Rigidbody2D::Serialize(PropertyVisitor& v) {
    v.Field("bodyType", m_bodyType);
    v.Field("gravityScale", m_gravityScale);
    v.Field("mass", m_mass);
    v.Field("drag", m_drag);
    v.Field("angularDrag", m_angularDrag);
    v.Field("freezeRotation", m_freezeRotation);
    if (v.IsReading()) {
        if (static_cast<int>(m_bodyType) < 0 || static_cast<int>(m_bodyType) > 2) m_bodyType = RigidbodyType2D::Dynamic;
        // Fields were read raw, so each goes back through its setter for clamping: a mass of -3
        // becomes 0.0001, a drag of -1 becomes 0.
        SetMass(m_mass);
        SetGravityScale(m_gravityScale);
        SetDrag(m_drag);
        SetAngularDrag(m_angularDrag);
    }
}

}  // namespace engine
