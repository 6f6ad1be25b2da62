/*
 * Keeps one handler list per event id and calls it on Dispatch. Ids whose list becomes empty are
 * erased, so a present id normally means handlers were added.
 */
#include "game/framework/UIEventDispatcher.h"

namespace game {

void UIEventDispatcher::AddListener(uint32_t id, const UIEventHandler& handler, const engine::Object* owner) {
    if (!handler) return;
    eventListeners[id].Add(handler, owner);
}

void UIEventDispatcher::RemoveListener(uint32_t id, const UIEventHandler& handler) {
    auto it = eventListeners.find(id);
    if (it == eventListeners.end()) return;
    it->second.Remove(handler);
    if (it->second.empty()) eventListeners.erase(it);
}

void UIEventDispatcher::RemoveListener(uint32_t id) {
    auto it = eventListeners.find(id);
    if (it == eventListeners.end()) return;
    it->second.Clear();
    eventListeners.erase(it);
}

bool UIEventDispatcher::HasListener(uint32_t id) {
    auto it = eventListeners.find(id);
    if (it == eventListeners.end()) return false;
    // A query that also cleans up: dead handlers are dropped before the answer is given.
    it->second.Prune();
    if (!it->second.empty()) return true;
    eventListeners.erase(it);
    return false;
}

void UIEventDispatcher::Dispatch(uint32_t id, EventArgs param) {
    auto it = eventListeners.find(id);
    if (it == eventListeners.end()) return;
    // The loop walks this copy, so handlers may add or remove listeners while it runs.
    const auto snapshot = it->second.Snapshot();
    UIEventArgs args(nullptr, std::move(param), id);
    bool sawDead = false;
    for (const auto& slot : snapshot) {
        // Catches a handler removed by an earlier one in the same dispatch.
        if (slot->removed) continue;
        if (!slot->Alive()) {
            sawDead = true;
            continue;
        }
        slot->handler(args);  // failures are the caller's
    }
    // Looks the id up again, because a handler may have erased the entry behind the iterator.
    if (sawDead) HasListener(id);  // prunes the dead, and the id when empty
}

}  // namespace game
