#include "game/framework/ActionQueue.h"

#include <exception>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {

ActionQueue::Shared& ActionQueue::S() {
    static Shared* s = new Shared();  // worker threads may queue during shutdown
    return *s;
}

void ActionQueue::Excute(Action action) {
    std::lock_guard lk(S().lock);
    S().updateQueue.push_back(std::move(action));
    S().noUpdate = false;
}

bool ActionQueue::NoUpdate() {
    std::lock_guard lk(S().lock);
    return S().noUpdate;
}

void ActionQueue::Update() {
    // The batch runs outside the lock: a worker that queues meanwhile never waits
    // on it, and what the batch queues itself lands in the next frame.
    std::vector<Action> batch;
    {
        std::lock_guard lk(S().lock);
        if (S().noUpdate) return;
        batch.swap(S().updateQueue);
        S().noUpdate = true;
    }
    for (auto& action : batch) {
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(engine::Format("ActionQueue action failed: {0}", e.what()));
        } catch (...) {
            engine::Log::Error("ActionQueue action failed");
        }
    }
}

void ActionQueue::Init() {
    Action query;
    {
        std::lock_guard lk(S().lock);
        query = S().remoteConfigQuery;
    }
    if (query) query();
}

void ActionQueue::SetRemoteConfigQuery(Action query) {
    std::lock_guard lk(S().lock);
    S().remoteConfigQuery = std::move(query);
}

void ActionQueue::ResetForTests() {
    std::lock_guard lk(S().lock);
    S().updateQueue.clear();
    S().noUpdate = true;
    S().remoteConfigQuery = nullptr;
    MonoSingleton<ActionQueue>::ResetForTests();
}

}  // namespace game
