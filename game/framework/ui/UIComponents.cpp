#include "game/framework/ui/UIComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/framework/ui/audio/AudioService.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/framework/ui/widgets/ButtonEffect.h"
#include "game/framework/ui/widgets/ButtonEx.h"

namespace game {

void RegisterUIComponents() {
    using engine::ComponentRegistry;
    // One line per component.
    ComponentRegistry::Register<AudioMgr>();
    ComponentRegistry::Register<korve::AudioService>();
    ComponentRegistry::Register<korve::SoundFx>();
    ComponentRegistry::Register<modules::UIEventListener>();
    ComponentRegistry::Register<ButtonEx>();
    ComponentRegistry::Register<ButtonEffect>();
    ComponentRegistry::Register(ButtonEffect::szModuleTypeName,
                                [] { return std::unique_ptr<engine::Component>(new ButtonEffect()); });
}

}  // namespace game
