#pragma once
// What a collision callback receives.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // from the other collider towards this one
    float separation = 0;
};

struct Collision2D {
    Ref<Collider2D> collider;       // the other collider
    Ref<Collider2D> otherCollider;  // this object's collider
    Ref<Rigidbody2D> rigidbody;     // the other collider's body, if any
    Vector2 relativeVelocity;       // other minus this
    std::vector<ContactPoint2D> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
