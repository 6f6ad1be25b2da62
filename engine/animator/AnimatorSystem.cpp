#include "engine/animator/AnimatorSystem.h"

#include <algorithm>

#include "engine/animator/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Get() {
    // Never destroyed: the runtime keeps a pointer to it for the life of the process.
    static AnimatorSystem* s = [] {
        auto* p = new AnimatorSystem();
        Engine::Get().AddSystem(p, 205);
        return p;
    }();
    return *s;
}

void AnimatorSystem::Add(Animator* a) {
    if (std::find(m_animators.begin(), m_animators.end(), a) == m_animators.end()) m_animators.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
    m_animators.erase(std::remove(m_animators.begin(), m_animators.end(), a), m_animators.end());
}

void AnimatorSystem::OnUpdate() {
    // An "active" curve may switch objects (and so animators) on or off: walk a snapshot.
    std::vector<Ref<Animator>> list(m_animators.begin(), m_animators.end());
    float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    for (auto& r : list) {
        Animator* a = r.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->unscaledTime ? unscaled : scaled);
    }
}

}  // namespace engine
