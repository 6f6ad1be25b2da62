/*
 * Registers the effect components with the engine's registry, one call per type, so that prefabs
 * can refer to them. It has to run before such a prefab is loaded.
 */
#include "game/balls/effects/EffectComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/balls/effects/curves/BezierCurve.h"
#include "game/balls/effects/particles/ParticleAutoRemoveOnFinish.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/effects/texts/EliminateScore.h"
#include "game/balls/effects/texts/FlyingCoin.h"
#include "game/balls/effects/texts/PopTxtCell.h"
#include "game/balls/effects/texts/PopTxtTip.h"
#include "game/balls/effects/texts/TxtFlyAnima.h"

namespace game {

// An effect component that a prefab is to name needs a line of its own here; the calls don't
// depend on each other.
void RegisterEffectComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<EffectAnimation>();
    ComponentRegistry::Register<BezierCurve>();
    ComponentRegistry::Register<ParticleAutoRemoveOnFinish>();
    ComponentRegistry::Register<EliminateScore>();
    ComponentRegistry::Register<PopTxtCell>();
    ComponentRegistry::Register<FlyingCoin>();
    ComponentRegistry::Register<PopTxtTip>();
    ComponentRegistry::Register<TxtFlyAnima>();
}

}  // namespace game
