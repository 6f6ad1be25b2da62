#pragma once
// Marker on every copy an ObjectPool makes: the pool it came from.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ObjectPool;

class PooledObject : public engine::Component {
    ENGINE_COMPONENT(PooledObject)
public:
    PooledObject() = default;
    PooledObject(const PooledObject&) = default;

    engine::Ref<ObjectPool> Pool;
};

}  // namespace game
