#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace engine {

SkeletonSystem& SkeletonSystem::Get() {
    // Never destroyed: the runtime keeps a pointer to it for the life of the process.
    static SkeletonSystem* s = [] {
        auto* p = new SkeletonSystem();
        Engine::Get().AddSystem(p, 210);
        return p;
    }();
    return *s;
}

void SkeletonSystem::Add(Component* owner, SkeletonInstance* s) {
    for (auto& i : m_items)
        if (i.instance == s) return;
    m_items.push_back({owner, s});
}

void SkeletonSystem::Remove(SkeletonInstance* s) {
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [s](const Item& i) { return i.instance == s; }),
                  m_items.end());
}

void SkeletonSystem::OnUpdate() {
    // Callbacks may start, stop or destroy skeletons: walk a snapshot and skip the dead.
    auto items = m_items;
    float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    for (auto& i : items) {
        Component* c = i.owner.get();
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        bool still = std::any_of(m_items.begin(), m_items.end(), [&](const Item& x) { return x.instance == i.instance; });
        if (!still) continue;
        i.instance->Update(i.instance->unscaledTime ? unscaled : scaled);
    }
}

}  // namespace engine
