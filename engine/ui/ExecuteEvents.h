#pragma once
// Sends a UI event to an object's handlers, or to the nearest ancestor that
// has one (bubbling), as the event system does.

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
// Scratch lists of component handles, one per nesting level (no allocation once warm).
std::vector<Ref<Component>>& HandlerScratch(int depth);
int& HandlerDepth();
}  // namespace detail

class ExecuteEvents {
public:
    template <typename H> static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && Usable(c.get())) return true;
        return false;
    }

    // Calls the handler on every usable component of the object; true when one ran.
    template <typename H, typename D> static bool Execute(GameObject* go, D& data, void (H::*fn)(D&)) {
        if (!go || !go->activeInHierarchy()) return false;
        int depth = detail::HandlerDepth()++;
        auto& list = detail::HandlerScratch(depth);
        list.clear();
        for (auto& c : go->components())
            if (dynamic_cast<H*>(c.get())) list.emplace_back(c.get());
        bool any = false;
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].get();
            if (!c || !Usable(c)) continue;
            any = true;
            Guard(c, [&] { (dynamic_cast<H*>(c)->*fn)(data); });
        }
        list.clear();
        --detail::HandlerDepth();
        return any;
    }

    // The object itself or its nearest ancestor that can handle H.
    template <typename H> static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    template <typename H, typename D> static GameObject* ExecuteHierarchy(GameObject* go, D& data, void (H::*fn)(D&)) {
        GameObject* h = GetEventHandler<H>(go);
        if (h) Execute(h, data, fn);
        return h;
    }

private:
    static bool Usable(const Component* c) { return !c->IsBehaviour() || c->isActiveAndEnabled(); }
    template <typename F> static void Guard(Component* c, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogFailure(c, e.what());
        } catch (...) {
            LogFailure(c, "unknown error");
        }
    }
    static void LogFailure(Component* c, const char* what);
};

}  // namespace engine
