/*
 * Init measures the effect's particle systems, arms one removal timer and starts them; when the
 * timer fires, Remove gives the object back or destroys it.
 */
#include "game/balls/effects/particles/ParticleAutoRemoveOnFinish.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/ui/TransformUIHelper.h"

namespace game {

void ParticleAutoRemoveOnFinish::Init(float scale) {
    std::vector<engine::ParticleSystem*> systems = GetComponentsInChildren<engine::ParticleSystem>();
    particleSystems.assign(systems.begin(), systems.end());
    time = engine::ParticleSystem::FinishTime(systems);
    // A pooled effect used again must not be taken away by its last use's timer.
    engine::Engine::Get().scheduler().Cancel(m_removal);
    // A time of zero or less arms nothing, so such an effect stays out.
    if (time > 0) m_removal = Invoke([this] { Remove(); }, time);
    for (engine::ParticleSystem* ps : systems) {
        TransformUIHelper::SetUniformScale(ps->transform(), scale);
        ps->Play(true);
    }
}

void ParticleAutoRemoveOnFinish::Remove() {
    // The timer has fired, so its handle is emptied before the object can be used again and Init
    // cancels a handle once more.
    m_removal = {};
    if (AutoRecycle) PoolRegistry::Despawn<engine::Transform>(transform());
    else engine::Destroy(gameObject());
}

void ParticleAutoRemoveOnFinish::Serialize(engine::PropertyVisitor& v) { v.Field("AutoRecycle", AutoRecycle); }

}  // namespace game
