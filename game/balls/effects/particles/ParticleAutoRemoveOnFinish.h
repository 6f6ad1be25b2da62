#pragma once
// Sits on a particle effect and takes it away once all of its particle systems
// have finished: back to the pool registry's pool of its name, or destroyed.
// An effect that loops, or has no emitting system, stays until its owner
// removes it.

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/run/Scheduler.h"

namespace game {

class ParticleAutoRemoveOnFinish : public engine::Component {
    ENGINE_COMPONENT(ParticleAutoRemoveOnFinish)
public:
    ParticleAutoRemoveOnFinish() = default;
    // A copy works out its own systems and removal.
    ParticleAutoRemoveOnFinish(const ParticleAutoRemoveOnFinish& o) : Component(o), AutoRecycle(o.AutoRecycle) {}

    // Seconds until removal as last computed; the lowest float until Init runs, −1 for a looping effect.
    float time = std::numeric_limits<float>::lowest();
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    bool AutoRecycle = true;

    // Finds the systems and their life time, schedules the removal (replacing one
    // still pending), then scales every system to `scale` and plays it.
    void Init(float scale);

    void Serialize(engine::PropertyVisitor& v) override;

private:
    void Remove();
    engine::TimerHandle m_removal;
};

}  // namespace game
