/*
 * Fills the engine's component registry from one flat function, so a further UI component is made
 * known by adding a line there. Most types go in through the registry's own template; RegisterAs
 * serves a class that needs an explicitly given name. The last step registers nothing and installs
 * a text hook instead.
 */
#include "game/framework/ui/UIComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/framework/ui/adapters/ScreenAdapters.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/framework/ui/audio/AudioService.h"
#include "game/framework/ui/effects/PostEffects.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/framework/ui/text/DevanagariTextFixer.h"
#include "game/framework/ui/text/TextEffects.h"
#include "game/framework/ui/views/PageView.h"
#include "game/framework/ui/views/RecyclingListView.h"
#include "game/framework/ui/widgets/ButtonEffect.h"
#include "game/framework/ui/widgets/ButtonEx.h"

namespace game {

namespace {
// The factory creates a fresh T on each call and passes ownership to the caller as a base-class
// pointer, so T must derive from engine::Component and be default constructible.
template <class T> void RegisterAs(const char* name) {
    engine::ComponentRegistry::Register(name, [] { return std::unique_ptr<engine::Component>(new T()); });
}
}  // namespace

void RegisterUIComponents() {
    using engine::ComponentRegistry;
    // One line per component.
    ComponentRegistry::Register<AudioMgr>();
    ComponentRegistry::Register<korve::AudioService>();
    ComponentRegistry::Register<korve::SoundFx>();
    ComponentRegistry::Register<modules::UIEventListener>();
    ComponentRegistry::Register<ButtonEx>();
    ComponentRegistry::Register<ButtonEffect>();
    // A second entry for the same class: data that uses szModuleTypeName also gets a ButtonEffect.
    RegisterAs<ButtonEffect>(ButtonEffect::szModuleTypeName);
    ComponentRegistry::Register<RecyclingListView>();
    ComponentRegistry::Register<RecyclingListViewItem>();
    ComponentRegistry::Register<PageView>();
    ComponentRegistry::Register<ScrollView_Nest>();
    ComponentRegistry::Register<AdapterBg>();
    ComponentRegistry::Register<UITopAdapter>();
    ComponentRegistry::Register<UIBottomAdapter>();
    ComponentRegistry::Register<FontBeat>();
    ComponentRegistry::Register<FontCurve>();
    ComponentRegistry::Register<BlurProjectorClip>();
    DevanagariTextFixer::Install();
}

}  // namespace game
