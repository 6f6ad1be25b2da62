// The main-thread dispatcher with real threads: order, registration, the
// same-drain re-enqueue, a failing action, and producers that never wait on
// a running action.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/shop/ads/AdsFixture.h"

using namespace game;

namespace {

using Dispatcher = game::testing::AdsTest;

// The dispatcher exists before the producer starts, and the join before Frames makes the queue
// complete. The actions only run in the frame, on the main thread, so seen needs no lock although
// another thread queued them.
TEST_F(Dispatcher, ABackgroundThreadsActionsRunInOrderInOneFrame) {
    MainThreadDispatcher::Instance();
    std::vector<int> seen;
    std::thread producer([&] {
        for (int i = 0; i < 200; ++i) MainThreadDispatcher::Enqueue([&seen, i] { seen.push_back(i); });
    });
    producer.join();
    EXPECT_TRUE(seen.empty());
    Frames(1);
    ASSERT_EQ(seen.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(seen[i], i);
}

TEST_F(Dispatcher, WorkQueuedBeforeAnyDispatcherWaitsForTheFirstOne) {
    int ran = 0;
    // The queue does not depend on a dispatcher object: the action waits there through three
    // frames and runs in the first frame after Instance().
    std::thread([&] { MainThreadDispatcher::Enqueue([&] { ++ran; }); }).join();
    Frames(3);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    MainThreadDispatcher::Instance();
    Frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(Dispatcher, InstanceMakesOneObjectAndADestroyedOneIsGone) {
    MainThreadDispatcher& a = MainThreadDispatcher::Instance();
    MainThreadDispatcher& b = MainThreadDispatcher::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(engine::FindObjectsOfType<MainThreadDispatcher>().size(), 1u);
    EXPECT_EQ(a.gameObject()->name(), MainThreadDispatcher::kObjectName);

    engine::Destroy(a.gameObject());
    Frames(1);
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    int ran = 0;
    // Work queued after the dispatcher is gone is neither lost nor run. The next dispatcher picks
    // it up, so ran goes from 0 to 1 only after Instance() and a frame.
    MainThreadDispatcher::Enqueue([&] { ++ran; });
    Frames(1);
    EXPECT_EQ(ran, 0);
    MainThreadDispatcher::Instance();
    EXPECT_TRUE(MainThreadDispatcher::Exists());
    Frames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(Dispatcher, ASecondDispatcherStaysUnregisteredAndTheQueueRunsOnce) {
    MainThreadDispatcher& first = MainThreadDispatcher::Instance();
    // Added directly and not through Instance(), this component finds the first one registered and
    // leaves it in place.
    auto* other = engine::GameObject::Create("Other")->AddComponent<MainThreadDispatcher>();
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &first);
    engine::Destroy(first.gameObject());
    Frames(1);
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    int ran = 0;
    MainThreadDispatcher::Enqueue([&] { ++ran; });
    Frames(1);
    EXPECT_EQ(ran, 1);  // the unregistered one drains the shared queue
    // Instance() takes over the dispatcher still alive in the scene instead of making another.
    EXPECT_EQ(&MainThreadDispatcher::Instance(), other);
}

TEST_F(Dispatcher, MainThreadWorkAddedDuringADrainRunsInItAndAFailureIsLogged) {
    MainThreadDispatcher::Instance();
    std::vector<std::string> seen;
    // The throwing action and "after" are already queued when this one runs, so the two actions it
    // adds line up behind them. That gives first, after, added, routine, all in one frame, and the
    // exception does not stop the rest of the drain.
    MainThreadDispatcher::Enqueue([&] {
        seen.push_back("first");
        MainThreadDispatcher::Enqueue([&] { seen.push_back("added"); });
        MainThreadDispatcher::Enqueue(MainThreadDispatcher::WrapAction([&] { seen.push_back("routine"); }));
    });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("broken action"); });
    MainThreadDispatcher::Enqueue([&] { seen.push_back("after"); });
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "after", "added", "routine"}));
    EXPECT_TRUE(LogContains("an action failed: broken action"));
}

TEST_F(Dispatcher, AnActionMayWaitForAProducer) {
    MainThreadDispatcher::Instance();
    std::atomic<int> ran{0};
    MainThreadDispatcher::Enqueue([&] {
        // Would never end if actions ran under the queue's lock.
        std::thread([&] { MainThreadDispatcher::Enqueue([&] { ran += 10; }); }).join();
        ran += 1;
    });
    // An action queued by another thread during the drain waits for the next frame, unlike one
    // added on the main thread. Hence 1 after this frame and 1 + 10 = 11 after the next.
    Frames(1);
    EXPECT_EQ(ran.load(), 1);
    Frames(1);
    EXPECT_EQ(ran.load(), 11);
}

TEST_F(Dispatcher, FourProducersKeepTheirOwnOrder) {
    MainThreadDispatcher::Instance();
    constexpr int kEach = 2500;
    std::vector<std::pair<int, int>> seen;
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&seen, t] {
            // t and i are copied because the loop has moved on long before the action runs; seen
            // is shared by reference but filled only during the drain.
            for (int i = 0; i < kEach; ++i) MainThreadDispatcher::Enqueue([&seen, t, i] { seen.emplace_back(t, i); });
        });
    for (auto& p : producers) p.join();
    Frames(1);
    // All 4 * 2500 = 10000 actions have to run in a single frame.
    ASSERT_EQ(seen.size(), 4u * kEach);
    int next[4] = {0, 0, 0, 0};
    // next[t] is the number due from thread t. The threads may interleave in any way, but each
    // one's numbers must rise 0, 1, 2 without a gap.
    for (auto [t, i] : seen) EXPECT_EQ(i, next[t]++);
}

}  // namespace
