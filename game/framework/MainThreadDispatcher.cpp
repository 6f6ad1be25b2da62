#include "game/framework/MainThreadDispatcher.h"

#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

std::atomic<MainThreadDispatcher*> MainThreadDispatcher::s_instance{nullptr};

namespace {

// A plain action, or a routine to start on the draining dispatcher.
struct Action {
    std::function<void()> action;
    std::shared_ptr<engine::Coroutine> routine;
};

struct SharedQueue {
    std::mutex lock;
    std::deque<Action> items;
    // Set with a push, cleared with the swap: an idle frame reads it and goes.
    std::atomic<bool> any{false};
};
SharedQueue& Queue() {
    static auto* q = new SharedQueue();  // made on first use, never replaced or destroyed
    return *q;
}

// The batch being drained: only the draining thread touches it.
thread_local std::deque<Action>* t_drainBatch = nullptr;

void Push(Action a) {
    if (t_drainBatch) {
        t_drainBatch->push_back(std::move(a));
        return;
    }
    auto& q = Queue();
    std::lock_guard lk(q.lock);
    q.items.push_back(std::move(a));
    q.any.store(true, std::memory_order_release);
}

}  // namespace

void MainThreadDispatcher::Enqueue(engine::Coroutine routine) {
    auto held = std::make_shared<engine::Coroutine>(std::move(routine));
    Push(Action{nullptr, std::move(held)});
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    // Run directly rather than through WrapAction's routine: the same step at
    // the same moment, without a routine per action.
    if (action) Push(Action{std::move(action), nullptr});
}

engine::Coroutine MainThreadDispatcher::WrapAction(std::function<void()> action) {
    if (action) action();
    co_await engine::NextFrame();
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    if (auto* d = s_instance.load()) return *d;
    if (auto* found = engine::FindObjectOfType<MainThreadDispatcher>()) {
        s_instance.store(found);
        return *found;
    }
    auto* go = engine::GameObject::Create(kObjectName);
    auto* made = go->AddComponent<MainThreadDispatcher>();
    s_instance.store(made);  // Awake registered it already, unless another was
    return *made;
}

bool MainThreadDispatcher::Exists() { return s_instance.load() != nullptr; }

size_t MainThreadDispatcher::Pending() {
    auto& q = Queue();
    std::lock_guard lk(q.lock);
    return q.items.size();
}

void MainThreadDispatcher::ResetForTests() {
    s_instance.store(nullptr);
    auto& q = Queue();
    std::lock_guard lk(q.lock);
    q.items.clear();
}

void MainThreadDispatcher::Awake() {
    MainThreadDispatcher* none = nullptr;
    if (s_instance.compare_exchange_strong(none, this)) {
        if (!transform()->parent()) engine::DontDestroyOnLoad(gameObject());
    }
}

void MainThreadDispatcher::Update() { Drain(); }

void MainThreadDispatcher::OnDestroy() {
    MainThreadDispatcher* self = this;
    s_instance.compare_exchange_strong(self, nullptr);
}

void MainThreadDispatcher::Drain() {
    if (t_drainBatch) return;  // an action drained again from inside a drain
    auto& q = Queue();
    if (!q.any.load(std::memory_order_acquire)) return;  // a push missed here is taken next frame
    std::deque<Action> batch;
    {
        std::lock_guard lk(q.lock);
        q.any.store(false, std::memory_order_relaxed);
        if (q.items.empty()) return;
        batch.swap(q.items);
    }
    t_drainBatch = &batch;
    while (!batch.empty()) {
        Action a = std::move(batch.front());
        batch.pop_front();
        try {
            if (a.routine) {
                StartCoroutine(std::move(*a.routine));
            } else {
                a.action();
            }
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("MainThreadDispatcher: an action failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("MainThreadDispatcher: an action failed");
        }
    }
    t_drainBatch = nullptr;
}

}  // namespace game
