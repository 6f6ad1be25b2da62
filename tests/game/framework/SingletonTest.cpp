/*
 * Checks the lazily built single object under racing threads, after a failing constructor and
 * across resets. The objects and the counters are static and outlive a test, so SetUp drops the
 * former and zeroes the latter before each one. The tests then build through Instance and compare
 * addresses, counts or a field.
 */
#include "game/framework/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <stdexcept>
#include <thread>
#include <vector>

namespace game {
namespace {

std::atomic<int> g_constructed{0};
std::atomic<int> g_failuresLeft{0};

class Counted : public Singleton<Counted> {
public:
    Counted() {
        ++g_constructed;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // widen the race window
    }
    int value = 7;
};

class Flaky : public Singleton<Flaky> {
public:
    Flaky() {
        // The count drops on each construction. Starting from 1, the first call throws and leaves
        // 0, and the next one succeeds.
        if (g_failuresLeft-- > 0) throw std::runtime_error("not yet");
    }
};

class Hooked : public Singleton<Hooked> {
public:
    void OnSingletonInit() override { ++inits; }
    int inits = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Counted::ResetForTests();
        Flaky::ResetForTests();
        Hooked::ResetForTests();
        g_constructed = 0;
        g_failuresLeft = 0;
    }
};

TEST_F(SingletonTest, ThreadsRacingInstanceShareOneObjectBuiltOnce) {
    constexpr int kThreads = 8;
    // Releases the eight threads together, so that several can reach Instance while the
    // constructor is still sleeping.
    std::barrier start(kThreads);
    std::vector<Counted*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Each thread writes its own slot and the slots are read after the joins, so the
            // vector needs no lock.
            seen[i] = &Counted::Instance();
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(g_constructed, 1);
    for (auto* p : seen) EXPECT_EQ(p, seen[0]);
}

TEST_F(SingletonTest, ThrowingConstructorLeavesNoInstanceAndNextCallRetries) {
    g_failuresLeft = 1;
    EXPECT_THROW(Flaky::Instance(), std::runtime_error);
    EXPECT_FALSE(Flaky::HasInstance());
    Flaky* made = nullptr;
    EXPECT_NO_THROW(made = &Flaky::Instance());
    EXPECT_EQ(made, &Flaky::Instance());
}

TEST_F(SingletonTest, InstanceNeverRunsTheSetUpHookAndResetGivesAFreshObject) {
    Hooked& h = Hooked::Instance();
    EXPECT_EQ(h.inits, 0);
    h.OnSingletonInit();
    EXPECT_EQ(Hooked::Instance().inits, 1);

    Counted::Instance().value = 42;
    Counted::ResetForTests();
    EXPECT_FALSE(Counted::HasInstance());
    EXPECT_EQ(Counted::Instance().value, 7);
}

}  // namespace
}  // namespace game
