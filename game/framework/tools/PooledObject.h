#pragma once
// Marker of the framework's own object pool (tools::ObjectPool).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game::tools {

class ObjectPool;

class PooledObject : public engine::Component {
    ENGINE_COMPONENT(tools::PooledObject)
public:
    PooledObject() = default;
    PooledObject(const PooledObject&) = default;

    engine::Ref<ObjectPool> Pool;
};

}  // namespace game::tools
