/*
 * Covers the event bus on its own, without an engine or scene objects: order of calls, how
 * listeners are matched for removal, argument checks, failing listeners and changes made while a
 * dispatch is running. Handlers append to the fixture's calls vector or to locals, and the test
 * compares the result after Dispatch or Send. Dispatch works with an optional argument list, while
 * Send builds one from its parameters. The bus and its error count are shared by the whole
 * process, so the fixture resets them around each case.
 */
#include "game/framework/GameEventBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/framework/BusTestSupport.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameState.h"
#include "game/framework/SkillType.h"

namespace game {
namespace {

using game::testing::ArgsAre;
using game::testing::ExpectNoDispatchErrors;
using game::testing::LogRecorder;

class GameEventBusTest : public ::testing::Test {
protected:
    void SetUp() override { GameEventBus::ResetForTests(); }
    // Handlers from Recorder hold a pointer to the fixture, so they must be off the bus before it
    // is destroyed.
    void TearDown() override { GameEventBus::ResetForTests(); }
    // Initialised before SetUp runs, so it depends on the reset leaving the same instance in
    // place.
    GameEventBus& bus = GameEventBus::Instance();
    std::vector<std::string> calls;
    // Each call makes a listener with an identity of its own. To remove one later, keep the
    // returned handler and pass it again, since another call with the same tag would not match.
    GameEventHandler Recorder(std::string tag) {
        return [this, tag](EventArgs&) { calls.push_back(tag); };
    }
};

struct Panel {
    std::vector<int> levels;
    void OnRetry(EventArgs& args) { levels.push_back(args.Get<int>(0)); }
    void OnOther(EventArgs&) {}
};

// Writes its result back into the argument list, which makes it visible whether listeners share
// one list or get copies.
void FreeListener(EventArgs& args) { args.Set(0, args.Get<int>(0) + 1); }

TEST_F(GameEventBusTest, ListenersRunInOrderAndRemovalDeletesTheEmptyName) {
    ExpectNoDispatchErrors clean;
    auto a = Recorder("A"), b = Recorder("B");
    bus.AddListener("E", a);
    bus.AddListener("E", b);
    bus.Dispatch("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));

    bus.RemoveListener("E", a);
    calls.clear();
    bus.Dispatch("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    bus.RemoveListener("E", b);
    EXPECT_FALSE(bus.HasListener("E"));
}

TEST_F(GameEventBusTest, SameListenerTwiceRunsTwiceAndIsRemovedOneAtATime) {
    auto a = Recorder("A");
    bus.AddListener("E", a);
    bus.AddListener("E", a);
    bus.Dispatch("E");
    EXPECT_EQ(calls.size(), 2u);
    // One removal takes off one entry, so a listener added twice needs two removals.
    bus.RemoveListener("E", a);
    calls.clear();
    bus.Dispatch("E");
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(bus.ListenerCount("E"), 1);
}

TEST_F(GameEventBusTest, RemovalTakesOffTheLastMatchingEntry) {
    auto a = Recorder("A"), b = Recorder("B");
    bus.AddListener("E", a);
    bus.AddListener("E", b);
    bus.AddListener("E", a);
    // The list is A, B, A. Taking off the last A leaves A, B; taking off the first would leave B,
    // A.
    bus.RemoveListener("E", a);
    bus.Dispatch("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(GameEventBusTest, MemberAndFreeListenersCompareByTargetAndFunction) {
    Panel p, q;
    // Bind makes a new handler on each call, yet two handlers with the same object and method are
    // equal, so members can be removed without keeping the handler.
    bus.AddListener(GameEvents::RetryGame, GameEventHandler::Bind(&p, &Panel::OnRetry));
    bus.AddListener(GameEvents::RetryGame, GameEventHandler::Bind(&q, &Panel::OnRetry));
    // A different member of the same object, or the same member of another object, is another listener.
    bus.RemoveListener(GameEvents::RetryGame, GameEventHandler::Bind(&p, &Panel::OnOther));
    bus.Send(GameEvents::RetryGame, 3);
    bus.RemoveListener(GameEvents::RetryGame, GameEventHandler::Bind(&p, &Panel::OnRetry));
    bus.Send(GameEvents::RetryGame, 4);
    EXPECT_EQ(p.levels, (std::vector<int>{3}));
    // q still receives 4, because removing p's listener compares the object as well as the method.
    EXPECT_EQ(q.levels, (std::vector<int>{3, 4}));

    bus.AddListener("Count", FreeListener);
    // The function name and its address give equal handlers.
    bus.RemoveListener("Count", &FreeListener);
    EXPECT_FALSE(bus.HasListener("Count"));
}

TEST_F(GameEventBusTest, ThrowingListenerIsLoggedSkipsTheRestAndIsTriedAgainNextTime) {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    int aRuns = 0;
    bus.AddListener("Boom", [&](EventArgs&) {
        ++aRuns;
        throw std::runtime_error("bad state");
    });
    bus.AddListener("Boom", Recorder("B"));
    EXPECT_NO_THROW(bus.Dispatch("Boom"));
    // B comes after the throwing listener and is skipped for this dispatch, although it stays
    // registered.
    EXPECT_TRUE(calls.empty());
    auto lines = engine::Log::Captured();
    ASSERT_EQ(lines.size(), 1u);
    // The line holds the event name, the exception's message and its type name.
    EXPECT_EQ(lines[0], "DispatchEvent Error, Event:Boom, Error:bad state, std::runtime_error");
    bus.Dispatch("Boom");
    // A failure does not unregister the listener, so the second dispatch runs it again and raises
    // the error count to 2.
    EXPECT_EQ(aRuns, 2);
    EXPECT_EQ(bus.dispatchErrorCount(), 2);
    EXPECT_EQ(bus.ListenerCount("Boom"), 2);
    engine::Log::SetCapture(false);
}

TEST_F(GameEventBusTest, MisreadArgumentsFailLoudlyThroughTheBus) {
    // Pairs a listener that reads its arguments wrongly with the call that triggers it and the
    // full error text expected from the bus.
    struct Case {
        const char* name;
        std::function<void(EventArgs&)> read;
        std::function<void()> send;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"wrong type", [](EventArgs& a) { (void)a.Get<float>(0); }, [this] { bus.Send("E", 5); },
         "DispatchEvent Error, Event:E, Error:event argument 0 is int, read as float, game::EventArgError"},
        {"too few", [](EventArgs& a) { (void)a.Get<bool>(1); }, [this] { bus.Send("E", 5); },
         "DispatchEvent Error, Event:E, Error:event argument 1 read, but only 1 sent (int), game::EventArgError"},
        {"no list", [](EventArgs& a) { (void)a.Get<int>(0); }, [this] { bus.Dispatch("E"); },
         "DispatchEvent Error, Event:E, Error:event argument 0 read, but the event was sent without arguments, "
         "game::EventArgError"},
        {"enum is not int", [](EventArgs& a) { (void)a.Get<int>(0); }, [this] { bus.Send("E", SkillType::Bomb); },
         "DispatchEvent Error, Event:E, Error:event argument 0 is game::SkillType, read as int, game::EventArgError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's listener and sets the error count back, so that exactly 1 is
        // expected every time.
        GameEventBus::ResetForTests();
        bus.AddListener("E", c.read);
        c.send();
        EXPECT_EQ(bus.dispatchErrorCount(), 1);
        EXPECT_EQ(bus.lastDispatchError(), c.error);
    }
}

TEST_F(GameEventBusTest, ListenersShareTheSentListAndTextIsOwned) {
    ExpectNoDispatchErrors clean;
    bus.AddListener("Count", FreeListener);
    bus.AddListener("Count", FreeListener);
    EventArgs args = EventArgs::Of(1, "label", GameState::Win);
    bus.Dispatch("Count", args);
    // Both listeners add 1 to the caller's own list: 1 becomes 2, then 3.
    EXPECT_EQ(args.Get<int>(0), 3);
    // The literal "label" is stored as std::string, so a listener has to read it as that type and
    // not as const char*.
    EXPECT_TRUE((ArgsAre<int, std::string, GameState>(args)));
    // The number of arguments must match too; a correct beginning is not enough.
    EXPECT_FALSE((ArgsAre<int, std::string>(args)));
    EXPECT_EQ(args.Get<std::string>(1), "label");
}

TEST_F(GameEventBusTest, NoListAndEmptyListAreTold) {
    std::vector<std::string> seen;
    auto l = [&](EventArgs& a) { seen.push_back(a.Describe()); };
    bus.AddListener(GameEvents::PlayerImgChanged, l);
    bus.AddListener(GameEvents::LocalRankChanged, l);
    bus.Dispatch(GameEvents::PlayerImgChanged);
    bus.Dispatch(GameEvents::LocalRankChanged, EventArgs{});
    // Describe tells an event sent without a list ("none") from one sent with an empty list
    // ("()").
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "()"}));
}

TEST_F(GameEventBusTest, SilentNoOps) {
    ExpectNoDispatchErrors clean;
    bus.Dispatch("Nobody", EventArgs::Of(1));
    // With false, SetListener removes; doing so for an unknown name neither fails nor creates the
    // name.
    bus.SetListener("Nobody", Recorder("A"), false);
    bus.AddListener("Nobody", nullptr);
    bus.RemoveListener("Nobody", nullptr);
    EXPECT_FALSE(bus.HasListener("Nobody"));
    bus.SetListener("Some", Recorder("A"), true);
    // This is a different handler from the one added above, so nothing matches and the count stays
    // 1.
    bus.SetListener("Some", Recorder("B"), false);  // never added
    EXPECT_EQ(bus.ListenerCount("Some"), 1);
    EXPECT_EQ(std::string(GameEvents::PurchaseCompleted), "PurchaseCompleted");
}

TEST_F(GameEventBusTest, ChangesDuringADispatchAffectOnlyLaterDispatches) {
    auto b = Recorder("B");
    auto late = Recorder("late");
    bus.AddListener("E", [&](EventArgs&) {
        calls.push_back("A");
        bus.RemoveListener("E", b);  // removed before its turn: not called
        bus.AddListener("E", late);  // added meanwhile: waits for the next dispatch
    });
    bus.AddListener("E", b);
    bus.Dispatch("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    calls.clear();
    bus.Dispatch("E");
    // B stays removed, and late is there once: the first dispatch added it, and the second adds
    // another entry only while it is already running.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "late"}));
}

TEST_F(GameEventBusTest, ListenerMayRemoveItselfAndNestDispatches) {
    GameEventHandler self;
    // Captures self by reference, so when the lambda runs it can pass the finished handler to
    // RemoveListener.
    self = [&](EventArgs&) {
        calls.push_back("self");
        bus.RemoveListener("E", self);
        // Runs to its end inside the outer dispatch, so "inner" is recorded before the outer call
        // returns.
        bus.Dispatch("Inner");
    };
    bus.AddListener("E", self);
    bus.AddListener("Inner", Recorder("inner"));
    bus.Dispatch("E");
    // The listener removed itself during the first dispatch, so this one adds nothing to calls.
    bus.Dispatch("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "inner"}));
    EXPECT_FALSE(bus.HasListener("E"));
}

}  // namespace
}  // namespace game
