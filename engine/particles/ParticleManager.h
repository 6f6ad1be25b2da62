#pragma once
// Advances every enabled particle system once per frame (after Update and the
// routines, before LateUpdate) while it plays or shows particles.

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class ParticleSystem;

class ParticleManager : public EngineSystem {
public:
    static ParticleManager& Get();
    void Add(ParticleSystem* ps);
    void Remove(ParticleSystem* ps);
    size_t count() const { return m_systems.size(); }

    void OnUpdate() override;
    void OnReset() override { m_systems.clear(); }

private:
    ParticleManager() = default;
    bool Holds(const ParticleSystem* ps) const;
    std::vector<ParticleSystem*> m_systems;
};

}  // namespace engine
