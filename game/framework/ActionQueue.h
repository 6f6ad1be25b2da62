#pragma once
// Hands actions from any thread to the main thread: Excute queues, and the
// queue's scene object runs everything queued so far once per frame, in order.
// An action queued while a batch runs waits for the next frame. A failing
// action is logged and the batch goes on.

#include <functional>
#include <mutex>
#include <vector>

#include "game/framework/MonoSingleton.h"

namespace game {

class ActionQueue : public MonoSingleton<ActionQueue> {
    ENGINE_COMPONENT(ActionQueue)
public:
    using Action = std::function<void()>;

    // Any thread.
    static void Excute(Action action);

    // Start-up: asks the game server for the remote configuration of all tables.
    void Init();
    // The launch installs the remote configuration query here.
    static void SetRemoteConfigQuery(Action query);

    void Update() override;

    static bool NoUpdate();
    // Tests only: drops queued actions and the query.
    static void ResetForTests();

private:
    struct Shared {
        std::mutex lock;
        bool noUpdate = true;
        std::vector<Action> updateQueue;
        Action remoteConfigQuery;
    };
    static Shared& S();
};

}  // namespace game
