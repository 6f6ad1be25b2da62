/*
 * Registers the eight debug components with the engine's ComponentRegistry in a single call. The
 * registry can resolve them only after RegisterDebugComponents has run, so the call has to come
 * before anything that creates one of them through the registry.
 */
#include "game/debug/DebugComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/debug/DebugManager.h"
#include "game/debug/Demo.h"
#include "game/debug/FPS.h"
#include "game/debug/FightDebugPannel.h"
#include "game/debug/GmEntry.h"
#include "game/debug/GmPanel.h"
#include "game/debug/LogConsole.h"

namespace game {

void RegisterDebugComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<GmPanel>();
    ComponentRegistry::Register<GmEntry>();
    ComponentRegistry::Register<LogConsole>();
    ComponentRegistry::Register<FPS>();
    ComponentRegistry::Register<FightDebugPannel>();
    ComponentRegistry::Register<DebugManager>();
    ComponentRegistry::Register<Demo>();
    ComponentRegistry::Register<ThirdPartDemo>();
}

}  // namespace game
