/*
 * Steps the engine by hand with Frames(count, seconds) and checks in which frame coroutines,
 * delayed calls, posted actions, fixed steps and system hooks run. Coroutines note the game time
 * in a Trace through a pointer, and the tests compare those times with the frames they have
 * stepped. Time moves only when a test steps it, so the expected counts follow from frame count
 * times frame length. The routines and callbacks write to locals of the test, which must outlive
 * them.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/run/MainThread.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class Host : public Component {
    ENGINE_COMPONENT(Host)
};

struct Trace {
    std::vector<double> times;
    void Mark() { times.push_back(Time::time()); }
};

// The Trace is held by pointer and must stay alive while the routine can still resume. Waiter(&t,
// 0.5f, 3) marks at 0.5, 1.0 and 1.5 s; with a count of 0 it ends without a mark.
Coroutine Waiter(Trace* t, float seconds, int count) {
    for (int i = 0; i < count; ++i) {
        co_await WaitForSeconds(seconds);
        t->Mark();
    }
}

Coroutine Child(Trace* t) {
    t->Mark();
    co_await NextFrame();
    t->Mark();
}

// Awaiting a Child holds the parent until that child has ended, so done is set after four marks,
// two from each child.
Coroutine Parent(Trace* t, bool* done) {
    co_await Child(t);
    co_await Child(t);
    *done = true;
}
}  // namespace

using Scheduling = EngineTest;

TEST_F(Scheduling, CoroutineRunsAtOnceThenWaitsOnTheGameClock) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    Trace t;
    bool reached = false;
    // The pointer is a parameter because parameters are copied into the coroutine's own frame. A
    // capture would stay in the lambda object, which would then have to outlive the routine.
    auto early = [](bool* r) -> Coroutine {
        *r = true;
        co_await NextFrame();
    };
    h->StartCoroutine(early(&reached));
    EXPECT_TRUE(reached);  // ran up to its first wait inside StartCoroutine

    h->StartCoroutine(Waiter(&t, 0.5f, 3));
    // 20 frames of 0.1 s make 2.0 s, well past the last expected mark at 1.5 s, so a surplus
    // fourth mark at 2.0 s would also be noticed.
    Frames(20, 0.1f);
    ASSERT_EQ(t.times.size(), 3u);
    EXPECT_NEAR(t.times[0], 0.5, 1e-6);
    EXPECT_NEAR(t.times[1], 1.0, 1e-6);
    EXPECT_NEAR(t.times[2], 1.5, 1e-6);
}

TEST_F(Scheduling, NestedRoutinesAndStopping) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    Trace t;
    bool done = false;
    h->StartCoroutine(Parent(&t, &done));
    // Starting the parent runs straight into the first child, which marks once before its
    // NextFrame.
    EXPECT_EQ(t.times.size(), 1u);
    Frames(1);
    EXPECT_EQ(t.times.size(), 3u);  // first child ends, second child starts at once
    // The second child makes the fourth mark and ends, and the parent goes on to set done within
    // the same frame.
    Frames(1);
    EXPECT_TRUE(done);

    Trace s;
    auto handle = h->StartCoroutine(Waiter(&s, 0.1f, 100));
    // The wait is as long as a frame, so each frame gives one mark: three before the stop, and
    // none in the five frames after it.
    Frames(3, 0.1f);
    h->StopCoroutine(handle);
    Frames(5, 0.1f);
    EXPECT_EQ(s.times.size(), 3u);
    EXPECT_FALSE(handle.IsRunning());
    // Zero covers both routines of this test: the parent ran to its end and the waiter was
    // stopped.
    EXPECT_EQ(Engine::Get().coroutines().RunningCount(), 0u);
}

TEST_F(Scheduling, RoutinesEndWithTheirOwner) {
    auto* go = GameObject::Create("h");
    auto* h = go->AddComponent<Host>();
    Trace t;
    h->StartCoroutine(Waiter(&t, 0.1f, 100));
    Frames(2, 0.1f);
    go->SetActive(false);  // deactivation stops routines
    // Switching the object on again does not revive the routine, so the count stays at the two
    // marks made before.
    go->SetActive(true);
    Frames(3, 0.1f);
    EXPECT_EQ(t.times.size(), 2u);

    h->StartCoroutine(Waiter(&t, 0.1f, 100));
    // The owner goes before the new routine has seen a frame, so the total is still two from the
    // first routine.
    Destroy(go);
    Frames(3, 0.1f);
    EXPECT_EQ(t.times.size(), 2u);
    EXPECT_EQ(Engine::Get().coroutines().RunningCount(), 0u);

    // A routine can't start on an inactive object.
    auto* off = GameObject::Create("off");
    auto* oh = off->AddComponent<Host>();
    off->SetActive(false);
    // The handle returned for a refused start tests false, and the body has not run.
    EXPECT_FALSE(oh->StartCoroutine(Waiter(&t, 0.1f, 1)));
}

TEST_F(Scheduling, WaitUntilEndOfFrameAndRealTime) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int flag = 0;
    std::vector<int> seen;
    auto r = [](int* f, std::vector<int>* s) -> Coroutine {
        // The predicate holds the pointer, not the number, so each check reads the flag's present
        // value.
        auto two = [f] { return *f == 2; };
        co_await WaitUntil(two);
        s->push_back(1);
        co_await WaitForEndOfFrame();
        s->push_back(2);
    };
    h->StartCoroutine(r(&flag, &seen));
    Frames(3);
    EXPECT_TRUE(seen.empty());
    flag = 2;
    Frames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));  // end of frame comes in the same frame

    Time::SetTimeScale(0);
    Trace t;
    auto real = [](Trace* tr) -> Coroutine {
        co_await WaitForSecondsRealtime(0.2f);
        tr->times.push_back(Time::unscaledTime());
    };
    const double started = Time::unscaledTime();
    h->StartCoroutine(real(&t));
    h->StartCoroutine(Waiter(&t, 0.01f, 1));  // scaled: never with time stopped
    // 15 frames of 0.02 s are 0.3 s of real time, enough for the 0.2 s wait. Both routines write
    // to the same trace, so a size of 1 also shows that the scaled one never woke.
    Frames(15, 0.02f);
    ASSERT_EQ(t.times.size(), 1u);
    // The first frame whose real time reaches the wait's end.
    EXPECT_NEAR(t.times[0] - started, 0.2, 0.02 + 1e-6);
    Time::SetTimeScale(1);
}

TEST_F(Scheduling, DelayedCallsRepeatCancelAndDieWithOwner) {
    auto& sch = Engine::Get().scheduler();
    std::vector<double> fired;
    sch.Delay(nullptr, 0.0f, [&] { fired.push_back(Time::time()); });
    EXPECT_TRUE(fired.empty());
    Frames(1);
    EXPECT_EQ(fired.size(), 1u);  // 0 s means the next frame

    fired.clear();
    Scheduler::Options three;
    three.repeat = 3;
    sch.Delay(
        nullptr, 0.5f, [&] { fired.push_back(Time::time()); }, three);
    // 3.0 s would leave room for six calls at 0.5 s; three arrive because repeat counts the calls
    // in total.
    Frames(30, 0.1f);
    ASSERT_EQ(fired.size(), 3u);
    // From the first call to the third there are two intervals: 2 x 0.5 s = 1.0 s.
    EXPECT_NEAR(fired[2] - fired[0], 1.0, 1e-6);

    auto* go = GameObject::Create("owner");
    int owned = 0;
    Scheduler::Options endless;
    // A repeat of 0 sets no limit, so here only the owner's destruction ends the calls.
    endless.repeat = 0;
    sch.Delay(
        go, 0.1f, [&] { ++owned; }, endless);
    Frames(3, 0.1f);
    EXPECT_EQ(owned, 3);
    Destroy(go);
    Frames(3, 0.1f);
    EXPECT_EQ(owned, 3);

    int cancelled = 0;
    auto h = sch.Delay(nullptr, 0.1f, [&] { ++cancelled; });
    sch.Cancel(h);
    Frames(3, 0.1f);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(sch.IsPending(h));
}

TEST_F(Scheduling, MainThreadQueueRunsWorkerActionsNextFrameInOrder) {
    std::vector<int> order;
    // The worker only posts. The actions run inside Frames, after the join, so the vector needs no
    // lock.
    std::thread worker([&] {
        MainThread::Post([&] { order.push_back(1); });
        MainThread::Post([&] {
            order.push_back(2);
            MainThread::Post([&] { order.push_back(3); });  // waits for the next frame
        });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(Scheduling, FixedStepsFollowGameTime) {
    struct Physics : Component {
        ENGINE_COMPONENT(Physics)
    public:
        int steps = 0;
        float dt = 0;
        void FixedUpdate() override {
            ++steps;
            dt = Time::deltaTime();
        }
    };
    auto* p = GameObject::Create("p")->AddComponent<Physics>();
    Frames(1, 0.01f);  // starts it
    // Steps made in the starting frame must not count. That frame's 0.01 s and the next 0.5 s come
    // to 0.51 s, or 25.5 steps, which keeps the expected 25 clear of rounding at a step's edge.
    p->steps = 0;
    Frames(10, 0.05f);  // 0.5 s of game time = 25 fixed steps
    EXPECT_EQ(p->steps, 25);
    EXPECT_FLOAT_EQ(p->dt, 0.02f);
}

namespace {
// Counts every hook it sees; the derived class below is only ever known by this base.
struct HookCounter : EngineSystem {
    // Each hook appends its letter, so the string shows which hooks ran, how often and in what
    // order.
    std::string seen;
};
struct UpdateAndRender : HookCounter {
    void OnUpdate() override { seen += "U"; }
    void OnRender() override { seen += "R"; }
};
struct EveryHook : HookCounter {
    void OnFrameBegin() override { seen += "B"; }
    void OnFixedStep(float) override { seen += "F"; }
    void OnUpdate() override { seen += "U"; }
    void OnLateUpdate() override { seen += "L"; }
    void OnRender() override { seen += "R"; }
    void OnFrameEnd() override { seen += "E"; }
};
}  // namespace

TEST_F(Scheduling, SystemsRunInEveryHookTheyOverride) {
    UpdateAndRender some;
    EveryHook all, allByBase;
    HookCounter* base = &allByBase;  // the phases of its own class are not known here
    struct Case {
        const char* name;
        HookCounter* system;
        // Each case calls AddSystem itself because the pointer's static type matters here. Adding
        // through the system field in the loop would turn every case into the base pointer one.
        std::function<void()> add;
        const char* frame;
    };
    std::vector<Case> cases = {
        {"some hooks", &some, [&] { Engine::Get().AddSystem(&some); }, "UR"},
        {"every hook", &all, [&] { Engine::Get().AddSystem(&all); }, "BFULRE"},
        {"through a base pointer", base, [&] { Engine::Get().AddSystem(base); }, "BFULRE"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.add();
        Frames(1, 0.02f);  // one fixed step
        EXPECT_EQ(c.system->seen, c.frame);
        // The engine was given the address of a local, so the system has to be taken out before
        // the test returns.
        Engine::Get().RemoveSystem(c.system);
    }
}
