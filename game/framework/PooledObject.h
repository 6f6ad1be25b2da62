#pragma once
// Marker on every copy an ObjectPool makes: the pool it came from.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ObjectPool;

class PooledObject : public engine::Component {
    ENGINE_COMPONENT(PooledObject)
public:
    PooledObject() = default;
    // A copy of a copy is in no pool's queue or list.
    PooledObject(const PooledObject& o) : Component(o), Pool(o.Pool) {}

    // The marker of a copy, if it has one. A pool adds it after making the copy, so it
    // is looked for from the last component back.
    static PooledObject* Of(const engine::GameObject* copy);
    // Gives a copy back to the pool its marker names; false when it has none.
    static bool ReturnToPool(engine::GameObject* copy);

    engine::Ref<ObjectPool> Pool;
    // The pool whose free queue holds this copy now, if any (compared, never followed).
    const ObjectPool* queuedIn = nullptr;
    // The pool whose list of handed-out copies holds this copy, if any (compared, never followed).
    const ObjectPool* listedIn = nullptr;
};

}  // namespace game
