#pragma once
// Hands work from any thread to the main thread. One queue serves the whole
// process; every live dispatcher drains it once a frame. Actions are taken out
// under the queue's lock and run without it, so an action may wait for a
// producer; one that throws is logged and the drain goes on. An action that
// enqueues from the main thread during a drain runs in that same drain; work
// from other threads during a drain waits for the next frame.

#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/run/Coroutine.h"

namespace game {

class MainThreadDispatcher : public engine::Component {
    ENGINE_COMPONENT(MainThreadDispatcher)
public:
    static constexpr const char* kObjectName = "AdThreadDispatcher";

    // Any thread. Queues a step that starts the routine on the draining dispatcher.
    static void Enqueue(engine::Coroutine routine);
    // Any thread. Runs the action in the next drain.
    static void Enqueue(std::function<void()> action);
    // A routine that runs the action at once, then ends a frame later.
    static engine::Coroutine WrapAction(std::function<void()> action);

    // Main thread: the registered dispatcher, found in the scene or made when none is.
    static MainThreadDispatcher& Instance();
    // Any thread.
    static bool Exists();

    // Actions waiting for a drain (tests, benchmarks).
    static size_t Pending();
    // Tests only: forgets the registration and drops what is queued.
    static void ResetForTests();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Runs everything queued before it started, and what the main thread adds meanwhile.
    void Drain();

private:
    static std::atomic<MainThreadDispatcher*> s_instance;
};

}  // namespace game
