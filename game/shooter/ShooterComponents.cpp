#include "game/shooter/ShooterComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/shooter/LevelTargetTip.h"
#include "game/shooter/LevelTitleManager.h"

namespace game {

void RegisterShooterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<LevelTargetTip>();
    ComponentRegistry::Register<LevelTitleManager>();
}

}  // namespace game
