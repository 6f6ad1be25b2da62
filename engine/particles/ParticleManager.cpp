#include "engine/particles/ParticleManager.h"

#include <algorithm>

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

void ParticleManager::Add(ParticleSystem* ps) {
    if (std::find(m_systems.begin(), m_systems.end(), ps) == m_systems.end()) m_systems.push_back(ps);
}

void ParticleManager::Remove(ParticleSystem* ps) {
    auto it = std::find(m_systems.begin(), m_systems.end(), ps);
    if (it != m_systems.end()) {
        *it = m_systems.back();
        m_systems.pop_back();
    }
}

void ParticleManager::OnUpdate() {
    // Advancing calls no game code, so the list cannot change under the loop.
    float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    for (ParticleSystem* ps : m_systems) {
        bool showing = ps->particleCount() > 0;
        ps->Advance(ps->main.useUnscaledTime ? unscaled : scaled);
        if (showing || ps->particleCount() > 0) VisibleChanges::Mark();
    }
}

}  // namespace engine
