/*
 * Registers the component types of the screen UI with the engine's registry and gives the audio
 * manager the two functions that tell whether sound and music are muted.
 */
#include "game/ui/ScreenUIComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/ui/rewards/PreviewReward.h"
#include "game/ui/rewards/RewardItemCell.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

namespace {
// Registers T under a name given by the caller. T needs a default constructor and must derive from
// Component.
template <class T> void RegisterAs(const char* name) {
    engine::ComponentRegistry::Register(name, [] { return std::unique_ptr<engine::Component>(new T()); });
}
}  // namespace

void RegisterScreenUIComponents() {
    using engine::ComponentRegistry;
    // One line per component.
    ComponentRegistry::Register<CountDown1>();
    RegisterAs<modules::CountDown>(modules::CountDown::szTypeName);
    RegisterAs<HeadFrame>(HeadFrame::szTypeName);
    RegisterAs<LoadingRotate>(LoadingRotate::szTypeName);
    ComponentRegistry::Register<RewardItemCell>();
    ComponentRegistry::Register<RewardPreviewData>();
    ComponentRegistry::Register<PreviewReward>();
    ComponentRegistry::Register<PreviewProps>();
    // These two share their short names with types registered above, so they go in under their own
    // szTypeName.
    RegisterAs<modules::RewardPreviewData>(modules::RewardPreviewData::szTypeName);
    RegisterAs<modules::PreviewProps>(modules::PreviewProps::szTypeName);
    // The player's two switches in the settings record.
    AudioMgr::SetMuteSwitches(&PlayerDataHub::IsSoundMuted, &PlayerDataHub::IsMusicMuted);
}

}  // namespace game
