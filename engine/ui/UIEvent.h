#pragma once
// A list of listeners that a widget raises (a button's onClick, a slider's
// onValueChanged). Listeners are known by the id AddListener returns. A listener
// may add or remove listeners while the event runs: added ones wait for the
// next raise, removed ones are skipped at once. A failing listener is logged and
// the others still run. Copies of a widget start with no listeners.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <typename... Args> class UIEvent {
public:
    using Fn = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    int AddListener(Fn fn) {
        if (!fn) return 0;
        int id = m_nextId++;
        m_entries.push_back(std::make_unique<Entry>(Entry{id, std::move(fn), false}));
        return id;
    }
    void RemoveListener(int id) {
        for (auto& e : m_entries)
            if (e->id == id) e->removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : m_entries) e->removed = true;
        Compact();
    }
    int GetListenerCount() const {
        int n = 0;
        for (auto& e : m_entries) n += e->removed ? 0 : 1;
        return n;
    }
    void Invoke(Args... args) {
        ++m_depth;
        size_t n = m_entries.size();  // listeners added while running wait for the next raise
        for (size_t i = 0; i < n; ++i) {
            Entry* e = m_entries[i].get();
            if (e->removed) continue;
            try {
                e->fn(args...);
            } catch (const std::exception& ex) {
                Log::Exception(Format("UI event listener failed: {0}", ex.what()));
            } catch (...) {
                Log::Exception("UI event listener failed");
            }
        }
        --m_depth;
        Compact();
    }

private:
    struct Entry {
        int id;
        Fn fn;
        bool removed;
    };
    void Compact() {
        if (m_depth > 0) return;
        std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }
    std::vector<std::unique_ptr<Entry>> m_entries;
    int m_nextId = 1;
    int m_depth = 0;
};

}  // namespace engine
