#pragma once
// Component lookups that build no list, for paths that run every frame.

#include "engine/core/GameObject.h"

namespace engine {

// Visits the live components of type T in order.
template <typename T, typename F> void ForEachComponent(const GameObject& go, F&& f) {
    for (auto& c : go.components())
        if (auto* t = ObjectCast<T>(c.get()); t && !c->IsDestroying()) f(t);
}

// The first live component of type T that passes the test.
template <typename T, typename P> T* FindComponent(const GameObject& go, P&& pred) {
    for (auto& c : go.components())
        if (auto* t = ObjectCast<T>(c.get()); t && !c->IsDestroying() && pred(t)) return t;
    return nullptr;
}

}  // namespace engine
