#pragma once
// Hands work from any thread to the main thread. The frame loop drains the
// queue once per frame (swap and drain); an action queued while draining waits
// for the next frame.

#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> action);
    // Called by the frame loop. Returns the number of actions run.
    static int Drain();
    static bool IsMainThread();
    // The thread that calls this becomes the main thread (the app and tests do).
    static void BindToCurrentThread();
    static void Clear();
};

}  // namespace engine
