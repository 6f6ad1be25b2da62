/*
 * Finds the marker on a copy and uses it to send the copy home, so callers need not know its pool.
 */
#include "game/framework/PooledObject.h"

#include "game/framework/ObjectPool.h"

namespace game {

PooledObject* PooledObject::Of(const engine::GameObject* copy) {
    if (!copy) return nullptr;
    const auto& components = copy->components();
    // A marker being destroyed is passed over in favour of an earlier live one.
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* marker = engine::ObjectCast<PooledObject>(it->get()); marker && !marker->IsDestroying())
            return marker;
    return nullptr;
}

bool PooledObject::ReturnToPool(engine::GameObject* copy) {
    PooledObject* marker = Of(copy);
    ObjectPool* pool = marker ? marker->Pool.get() : nullptr;
    if (!pool) return false;
    pool->ReturnObject(copy);
    return true;
}

}  // namespace game
