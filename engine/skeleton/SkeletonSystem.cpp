#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/VisibleChanges.h"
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
    for (auto& i : m_items)
        if (i.instance == s) i.instance = nullptr;  // compacted after the update in progress
    if (!m_updating)
        m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [](const Item& i) { return !i.instance; }),
                      m_items.end());
}

void SkeletonSystem::OnUpdate() {
    // Callbacks may start, stop or destroy skeletons: removed ones are blanked, new ones
    // appended (and first advanced next frame).
    m_updating = true;
    float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    size_t n = m_items.size();
    for (size_t k = 0; k < n; ++k) {
        SkeletonInstance* s = m_items[k].instance;
        Component* c = m_items[k].owner.get();
        if (!s || !c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        s->Update(s->unscaledTime ? unscaled : scaled);
        // A pose that shows what the last one showed (a held or finished animation) draws nothing new.
        const uint64_t pose = s->PoseSignature();
        if (pose != m_items[k].pose) {
            m_items[k].pose = pose;
            VisibleChanges::Mark();
        }
    }
    m_updating = false;
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [](const Item& i) { return !i.instance; }),
                  m_items.end());
}

}  // namespace engine
