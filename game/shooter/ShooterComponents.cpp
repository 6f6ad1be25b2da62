/*
 * Makes the shooter's component types known to the registry and plugs the target tip into
 * GameLayer through a static hook. Registration has to come before a prefab naming one of these
 * types is instantiated.
 */
#include "game/shooter/ShooterComponents.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/GameLayer.h"
#include "game/framework/UILayers.h"
#include "game/shooter/AimLineController.h"
#include "game/shooter/EnergyRocketBallSkill.h"
#include "game/shooter/EnergySkill.h"
#include "game/shooter/LevelTargetTip.h"
#include "game/shooter/LevelTitleManager.h"
#include "game/shooter/PlayerController.h"

namespace game {

namespace {

// The level target tip from the layer's template, under the popup layer.
void ShowTargetTip(GameLayer& layer, std::function<void()> done) {
    engine::GameObject* go = engine::Resources::Instantiate(layer.levelTargetTip, UILayers::s_popPanel.get());
    LevelTargetTip* tip = go ? go->GetComponent<LevelTargetTip>() : nullptr;
    // Covers both a failed instantiation and an object without the component. The done callback
    // still runs, so whatever waits for the tip goes on without it.
    if (!tip) {
        engine::Log::Error("GameLayer: no level target tip at \"" + layer.levelTargetTip +
                           "\"; the level starts without it");
        // The object can exist without the component, and would otherwise stay under the popup
        // layer.
        if (go) engine::Destroy(go);
        if (done) done();
        return;
    }
    // From here the tip holds the callback, and done is no longer usable in this function.
    tip->Show(std::move(done));
}

}  // namespace

void RegisterShooterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<LevelTargetTip>();
    ComponentRegistry::Register<LevelTitleManager>();
    ComponentRegistry::Register<PlayerController>();
    ComponentRegistry::Register<EnergySkill>();
    ComponentRegistry::Register<EnergyRocketBallSkill>();
    ComponentRegistry::Register<AimLineController>();
    ComponentRegistry::Register<AimLineColor>();
    ComponentRegistry::Register<AimParticle>();
    GameLayer::s_showTargetTip = ShowTargetTip;
}

}  // namespace game
