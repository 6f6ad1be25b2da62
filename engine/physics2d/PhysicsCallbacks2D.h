#pragma once
// Components that want contact messages also derive from this interface:
//
//   class Ball : public Component, public PhysicsCallbacks2D { ... };
//
// Messages go to every component of the collider's object (and of its body's
// object when that is another one), after the physics step that found the contact.
// A contact needs a dynamic body on at least one side.

#include "engine/physics2d/Collision2D.h"

namespace engine {

class PhysicsCallbacks2D {
public:
    virtual ~PhysicsCallbacks2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
};

}  // namespace engine
