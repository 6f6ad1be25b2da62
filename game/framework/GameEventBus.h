#pragma once
// The string-keyed, synchronous event bus between the game's parts. A listener
// takes the event's argument list by reference: every listener of one dispatch
// sees the same list (and each other's changes to it).
//
// A listener that throws is logged as "DispatchEvent Error, Event:{0}, Error:{1}, {2}";
// the listeners after it are skipped for that dispatch and the sender goes on.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/framework/EventArgs.h"
#include "game/framework/MulticastDelegate.h"

namespace engine {
class Object;
}

namespace game {

using GameEventHandler = Delegate<EventArgs&>;

class GameEventBus {
public:
    static GameEventBus& Instance();

    // Nothing for an empty listener. owner: drop the listener once that object
    // is destroyed (a listener bound to an engine object is tied to it anyway).
    void AddListener(std::string_view eventName, const GameEventHandler& listener,
                     const engine::Object* owner = nullptr);
    void RemoveListener(std::string_view eventName, const GameEventHandler& listener);
    void SetListener(std::string_view eventName, const GameEventHandler& listener, bool add);

    // Without a list: listeners get a list whose isNone() is true.
    void Dispatch(std::string_view eventName);
    void Dispatch(std::string_view eventName, EventArgs& args);
    void Dispatch(std::string_view eventName, EventArgs&& args) { Dispatch(eventName, args); }
    // Dispatch(name, EventArgs::Of(values...)).
    template <typename... A> void Send(std::string_view eventName, A&&... values) {
        EventArgs args = EventArgs::Of(std::forward<A>(values)...);
        Dispatch(eventName, args);
    }

    bool HasListener(std::string_view eventName);
    int ListenerCount(std::string_view eventName);

    // Failures caught while dispatching (for tests and diagnostics).
    int dispatchErrorCount() const { return m_errorCount; }
    const std::string& lastDispatchError() const { return m_lastError; }

    static constexpr const char* szErrorMessage = "DispatchEvent Error, Event:{0}, Error:{1}, {2}";

    // Tests only: forgets every listener and the error count.
    static void ResetForTests();

private:
    GameEventBus() = default;
    using Entry = MulticastDelegate<EventArgs&>;
    void ReportFailure(std::string_view eventName, const std::string& message, const std::string& where);

    std::map<std::string, Entry, std::less<>> m_listeners;
    int m_errorCount = 0;
    std::string m_lastError;
};

}  // namespace game
