#include "engine/trail/TrailSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/VisibleChanges.h"
#include "engine/trail/LineRenderer.h"
#include "engine/trail/TrailRenderer.h"

namespace engine {

TrailSystem& TrailSystem::Get() {
    // Never destroyed: the runtime keeps a pointer to it for the life of the process.
    static TrailSystem* s = [] {
        auto* p = new TrailSystem();
        Engine::Get().AddSystem(p, 220);
        return p;
    }();
    return *s;
}

template <typename T> static void AddOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
template <typename T> static void Drop(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

void TrailSystem::Add(TrailRenderer* t) { AddOnce(m_trails, t); }
void TrailSystem::Remove(TrailRenderer* t) { Drop(m_trails, t); }
void TrailSystem::Add(LineRenderer* l) { AddOnce(m_lines, l); }
void TrailSystem::Remove(LineRenderer* l) { Drop(m_lines, l); }

void TrailSystem::OnLateUpdate() {
    for (TrailRenderer* t : m_trails) {
        bool showing = t->positionCount() > 1;
        t->Sample();
        // A trail ages every frame while it shows.
        if (showing || t->positionCount() > 1) VisibleChanges::Mark();
    }
    float dt = Time::deltaTime();
    for (LineRenderer* l : m_lines) l->Scroll(dt);
}

}  // namespace engine
