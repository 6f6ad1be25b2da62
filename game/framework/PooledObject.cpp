#include "game/framework/PooledObject.h"

namespace game {

PooledObject* PooledObject::Of(const engine::GameObject* copy) {
    if (!copy) return nullptr;
    const auto& components = copy->components();
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* marker = engine::ObjectCast<PooledObject>(it->get()); marker && !marker->IsDestroying())
            return marker;
    return nullptr;
}

}  // namespace game
