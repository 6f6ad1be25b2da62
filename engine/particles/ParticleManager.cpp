#include "engine/particles/ParticleManager.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/VisibleChanges.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleManager& ParticleManager::Get() {
    // Never destroyed: the runtime keeps a pointer to it for the life of the process.
    static ParticleManager* m = [] {
        auto* p = new ParticleManager();
        Engine::Get().AddSystem(p, 200);
        return p;
    }();
    return *m;
}

// Each system keeps its slot in the list (checked, as a reset empties the list).
bool ParticleManager::Holds(const ParticleSystem* ps) const {
    return ps->m_managerSlot < m_systems.size() && m_systems[ps->m_managerSlot] == ps;
}

void ParticleManager::Add(ParticleSystem* ps) {
    if (Holds(ps)) return;
    ps->m_managerSlot = m_systems.size();
    m_systems.push_back(ps);
}

void ParticleManager::Remove(ParticleSystem* ps) {
    if (!Holds(ps)) return;
    const size_t slot = ps->m_managerSlot;
    m_systems[slot] = m_systems.back();
    m_systems[slot]->m_managerSlot = slot;
    m_systems.pop_back();
    ps->m_managerSlot = SIZE_MAX;
}

void ParticleManager::OnUpdate() {
    // Advancing calls no game code, so only this loop changes the list: a system
    // stopped with nothing left to show leaves it until it plays or emits again.
    float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    for (size_t i = 0; i < m_systems.size();) {
        ParticleSystem* ps = m_systems[i];
        bool showing = ps->particleCount() > 0;
        ps->Advance(ps->main.useUnscaledTime ? unscaled : scaled);
        if (showing || ps->particleCount() > 0) VisibleChanges::Mark();
        if (ps->isStopped() && ps->particleCount() == 0) Remove(ps);  // its slot now holds the last one
        else ++i;
    }
}

}  // namespace engine
