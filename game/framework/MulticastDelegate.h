#pragma once
// The listeners of one event, in the order they were added. Adding the same
// delegate twice keeps two entries; removing takes off the last matching one.
// Dispatch works on a snapshot: listeners added meanwhile wait for the next
// dispatch, and a listener removed (or whose owner died) meanwhile is skipped.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/Delegate.h"

namespace game {

// True when the object, or for a component its object or any parent, is being destroyed.
inline bool BeingDestroyed(const engine::Object* obj) {
    if (obj->IsDestroying()) return true;
    auto* c = dynamic_cast<const engine::Component*>(obj);
    if (!c || !c->gameObject()) return false;
    for (engine::Transform* t = c->gameObject()->transform(); t; t = t->parent())
        if (t->gameObject()->IsDestroying()) return true;
    return false;
}

template <typename... Args> class MulticastDelegate {
public:
    using Handler = Delegate<Args...>;

    struct Slot {
        Handler handler;
        std::shared_ptr<engine::LifeToken> owner;  // empty: not tied to an object
        bool removed = false;

        // False once the owner is destroyed, or asked to be: Destroy takes effect
        // at the end of the frame, but a dying object hears nothing more.
        bool Alive() const {
            if (removed) return false;
            if (!owner) return true;
            return owner->object && !BeingDestroyed(owner->object);
        }
    };
    using SlotPtr = std::shared_ptr<Slot>;

    // owner: the listener is dropped once this object is destroyed. Without one,
    // a delegate bound to an engine object is tied to that object.
    void Add(const Handler& h, const engine::Object* owner = nullptr) {
        if (!h) return;
        auto s = std::make_shared<Slot>();
        s->handler = h;
        s->owner = owner ? owner->lifeToken() : h.owner();
        m_slots.push_back(std::move(s));
    }

    // Takes off the last live entry equal to h. True when one was found.
    bool Remove(const Handler& h) {
        if (!h) return false;
        for (auto it = m_slots.rbegin(); it != m_slots.rend(); ++it) {
            if (!(*it)->removed && (*it)->handler == h) {
                (*it)->removed = true;
                m_slots.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& s : m_slots) s->removed = true;
        m_slots.clear();
    }

    // Drops entries whose owner is gone.
    void Prune() {
        for (auto it = m_slots.begin(); it != m_slots.end();) {
            if (!(*it)->Alive()) {
                (*it)->removed = true;
                it = m_slots.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Drop(const SlotPtr& s) {
        s->removed = true;
        for (auto it = m_slots.begin(); it != m_slots.end(); ++it)
            if (*it == s) {
                m_slots.erase(it);
                return;
            }
    }

    std::vector<SlotPtr> Snapshot() const { return m_slots; }
    bool empty() const { return m_slots.empty(); }
    size_t size() const { return m_slots.size(); }

private:
    std::vector<SlotPtr> m_slots;
};

}  // namespace game
