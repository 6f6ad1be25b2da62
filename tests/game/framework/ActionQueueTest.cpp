/*
 * Checks how callbacks handed to the queue, from a worker thread or from a callback that is
 * already running, wait for a later frame and then run on the main thread. The queueing cases
 * create the instance first, pass in lambdas that write to local variables, step the engine with
 * Frame and read the variables back. The last case needs no frame, because Init calls the
 * installed query directly.
 */
#include "game/framework/ActionQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/run/MainThread.h"
#include "game/framework/FrameworkFixture.h"

namespace game {
namespace {

using ActionQueueTest = game::testing::FrameworkTest;

TEST_F(ActionQueueTest, ActionsFromAWorkerRunOnTheMainThreadNextFrameInOrder) {
    ActionQueue::Instance();
    std::vector<int> order;
    std::vector<bool> onMain;
    std::thread worker([&] {
        for (int i = 0; i < 2; ++i)
            ActionQueue::Excute([&, i] {
                order.push_back(i);
                onMain.push_back(engine::MainThread::IsMainThread());
            });
    });
    // Joining first means both Excute calls are complete before the checks, and only one thread
    // touches the vectors afterwards.
    worker.join();
    EXPECT_FALSE(ActionQueue::NoUpdate());
    EXPECT_TRUE(order.empty());
    Frame(0.02f);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
    EXPECT_TRUE(ActionQueue::NoUpdate());
}

TEST_F(ActionQueueTest, ActionQueuedByARunningActionWaitsForTheNextFrame) {
    ActionQueue::Instance();
    std::vector<std::string> seen;
    ActionQueue::Excute([&] {
        seen.push_back("first");
        ActionQueue::Excute([&] { seen.push_back("queued inside"); });
    });
    Frame(0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    Frame(0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "queued inside"}));
}

TEST_F(ActionQueueTest, FailingActionIsLoggedAndNeitherStopsNorRepeatsTheBatch) {
    ActionQueue::Instance();
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    int before = 0, after = 0;
    ActionQueue::Excute([&] { ++before; });
    ActionQueue::Excute([] { throw std::runtime_error("broken reply"); });
    // A null action may be queued; the single captured line below shows that it adds no error of
    // its own.
    ActionQueue::Excute(nullptr);
    ActionQueue::Excute([&] { ++after; });
    Frame(0.02f);
    // If the failed batch were kept, this second frame would raise before to 2.
    Frame(0.02f);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    auto lines = engine::Log::Captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ActionQueue action failed: broken reply");
    engine::Log::SetCapture(false);
}

TEST_F(ActionQueueTest, InitRunsTheInstalledRemoteConfigQuery) {
    int queries = 0;
    ActionQueue::Instance().Init();  // nothing installed: nothing happens
    ActionQueue::SetRemoteConfigQuery([&] { ++queries; });
    ActionQueue::Instance().Init();
    EXPECT_EQ(queries, 1);
}

}  // namespace
}  // namespace game
