#pragma once
// Messages from the device side to a scene object, addressed by the object's
// name and a method name with one text, as the device platform sends them.
// Send may be called from any thread; the message reaches its handler on the
// main thread, through the deliverer the game installs (its main-thread
// dispatcher), else through the engine's main-thread queue. A message without
// a handler is logged and dropped.

#include <functional>
#include <string>

namespace platform {

class NativeMessages {
public:
    using Handler = std::function<void(const std::string& text)>;
    using Deliverer = std::function<void(std::function<void()> work)>;

    // Any thread.
    static void Send(const std::string& object, const std::string& method, const std::string& text);
    // Main thread. A later registration of the same pair replaces the earlier one.
    static void Register(const std::string& object, const std::string& method, Handler handler);
    static void Unregister(const std::string& object);
    // nullptr: the engine's main-thread queue.
    static void SetDeliverer(Deliverer deliverer);
    static void ResetForTests();
};

}  // namespace platform
