/*
 * Keeps one multicast entry per event name and runs its listeners inside the sender's own call,
 * over a snapshot. An entry is created by the first listener and erased once a removal, a dispatch
 * or a count finds it empty, so the map does not fill up with unused names. What a listener throws
 * is recorded and logged by ReportFailure instead of reaching the sender.
 */
#include "game/framework/GameEventBus.h"

#include <exception>
#include <typeinfo>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {

GameEventBus& GameEventBus::Instance() {
    static GameEventBus* s_instance = new GameEventBus();  // lives to the end of the process
    return *s_instance;
}

void GameEventBus::AddListener(std::string_view eventName, const GameEventHandler& listener,
                               const engine::Object* owner) {
    if (!listener) return;
    auto it = m_listeners.find(eventName);
    // The std::string key is built only for a new name; the map's std::less<> lets lookups use the
    // view directly.
    if (it == m_listeners.end()) it = m_listeners.emplace(std::string(eventName), Entry{}).first;
    it->second.Add(listener, owner);
}

void GameEventBus::RemoveListener(std::string_view eventName, const GameEventHandler& listener) {
    if (!listener) return;
    auto it = m_listeners.find(eventName);
    if (it == m_listeners.end()) return;
    it->second.Remove(listener);
    if (it->second.empty()) m_listeners.erase(it);
}

void GameEventBus::SetListener(std::string_view eventName, const GameEventHandler& listener, bool add) {
    if (add) AddListener(eventName, listener);
    else RemoveListener(eventName, listener);
}

void GameEventBus::Dispatch(std::string_view eventName) {
    EventArgs none = EventArgs::None();
    Dispatch(eventName, none);
}

void GameEventBus::Dispatch(std::string_view eventName, EventArgs& args) {
    auto it = m_listeners.find(eventName);
    if (it == m_listeners.end()) return;
    // Listeners may add or remove listeners (even erase this entry) meanwhile.
    const auto snapshot = it->second.Snapshot();
    std::vector<Entry::SlotPtr> dead;
    try {
        for (const auto& slot : snapshot) {
            // An earlier listener of this dispatch may have removed this one, which the snapshot
            // still holds.
            if (slot->removed) continue;
            if (!slot->Alive()) {
                // Noted now and dropped after the loop, even when a later listener throws.
                dead.push_back(slot);
                continue;
            }
            slot->handler(args);
        }
    } catch (const std::exception& e) {
        ReportFailure(eventName, e.what(), EventArgs::TypeName(typeid(e)));
    } catch (...) {
        ReportFailure(eventName, "unknown failure", "non-standard exception");
    }
    if (dead.empty()) return;
    // Looked up again because a listener may have erased the entry, which would leave the old
    // iterator dangling.
    it = m_listeners.find(eventName);
    if (it == m_listeners.end()) return;
    for (const auto& slot : dead) it->second.Drop(slot);
    if (it->second.empty()) m_listeners.erase(it);
}

bool GameEventBus::HasListener(std::string_view eventName) { return ListenerCount(eventName) > 0; }

int GameEventBus::ListenerCount(std::string_view eventName) {
    auto it = m_listeners.find(eventName);
    if (it == m_listeners.end()) return 0;
    // Pruning comes before the count, so this query, and HasListener with it, can erase the entry.
    it->second.Prune();
    int n = static_cast<int>(it->second.size());
    if (n == 0) m_listeners.erase(it);
    return n;
}

void GameEventBus::ReportFailure(std::string_view eventName, const std::string& message, const std::string& where) {
    ++m_errorCount;
    // Dispatch passes the exception's type name as where, so {2} shows a type rather than a place.
    m_lastError = engine::Format(szErrorMessage, eventName, message, where);
    engine::Log::Error(m_lastError);
}

void GameEventBus::ResetForTests() {
    auto& bus = Instance();
    for (auto& [name, entry] : bus.m_listeners) entry.Clear();
    bus.m_listeners.clear();
    bus.m_errorCount = 0;
    bus.m_lastError.clear();
}

}  // namespace game
