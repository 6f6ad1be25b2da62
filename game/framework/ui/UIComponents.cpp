#include "game/framework/ui/UIComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/framework/ui/audio/AudioService.h"

namespace game {

void RegisterUIComponents() {
    using engine::ComponentRegistry;
    // One line per component.
    ComponentRegistry::Register<AudioMgr>();
    ComponentRegistry::Register<korve::AudioService>();
    ComponentRegistry::Register<korve::SoundFx>();
}

}  // namespace game
