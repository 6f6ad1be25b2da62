/*
 * Enters the game's pool components in the component registry, once. A caller on another thread
 * waits until the first call is through, so the types are registered when it returns.
 */
#include "game/startup/GameComponents.h"

#include <mutex>

#include "engine/core/ComponentRegistry.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/PooledObject.h"
#include "game/framework/tools/ObjectPool.h"
#include "game/framework/tools/PooledObject.h"

namespace game {

void RegisterGameComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        using engine::ComponentRegistry;
        // One line per component.
        ComponentRegistry::Register<ObjectPool>();
        ComponentRegistry::Register<PooledObject>();
        ComponentRegistry::Register<tools::ObjectPool>();
        ComponentRegistry::Register<tools::PooledObject>();
    });
}

}  // namespace game
