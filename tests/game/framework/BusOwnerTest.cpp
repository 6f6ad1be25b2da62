// Listeners tied to scene objects on both buses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/framework/BaseGameComponent.h"
#include "game/framework/FrameworkFixture.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameState.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"

namespace game {
namespace {

// Shared by the component methods and the captureless lambdas below. It outlives a single test, so
// SetUp empties it, and longer tests clear it between phases.
std::vector<std::string> g_calls;

class Listener : public engine::Component {
    ENGINE_COMPONENT(Listener)
public:
    void OnRetry(EventArgs& args) { g_calls.push_back("retry " + std::to_string(args.Get<int>(0))); }
    void OnUi(UIEventArgs&) { g_calls.push_back("ui"); }
};

// Registers through AddEvent in RegisterEvents. The tests never call that method themselves;
// adding the component is enough to make the handlers live.
class Layer : public BaseGameComponent {
    ENGINE_COMPONENT(Layer)
protected:
    void RegisterEvents() override {
        AddEvent(GameEvents::RetryGame,
                 [](EventArgs& a) { g_calls.push_back("layer retry " + std::to_string(a.Get<int>(0))); });
        AddEvent(GameEvents::UpdateGameState, [](EventArgs&) { g_calls.push_back("layer state"); });
    }
};

class Skill : public BaseGameComponent {
    ENGINE_COMPONENT(Skill)
protected:
    void RegisterEvents() override {
        AddEvent(GameEvents::RetryGame, [](EventArgs&) { g_calls.push_back("skill retry"); });
    }
};

class BusOwnerTest : public game::testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        g_calls.clear();
    }
    // Bound when the fixture is constructed, before SetUp resets the bus, so the reference relies
    // on ResetForTests keeping the same instance.
    GameEventBus& bus = GameEventBus::Instance();
    // Runs fn inside the next frame, where destruction is deferred to the frame's end.
    static void InFrame(std::function<void()> fn) {
        // The callback has no owner (null), and the Frame call that follows runs it before InFrame
        // returns, so lambdas passed in may capture the test's locals by reference.
        engine::Engine::Get().scheduler().NextFrame(nullptr, std::move(fn));
        Frame(0.02f);
    }
};

TEST_F(BusOwnerTest, MemberListenerOfADestroyedComponentIsDropped) {
    auto* go = engine::GameObject::Create("Panel");
    auto* l = go->AddComponent<Listener>();
    // Bind is given only the component and a method, with no separate owner; the bus takes the
    // component itself as the one whose life the listener follows.
    bus.AddListener(GameEvents::RetryGame, GameEventHandler::Bind(l, &Listener::OnRetry));
    UIEventDispatcher::Instance().AddListener(UIEventIds::RefreshMainActivity,
                                              UIEventHandler::Bind(l, &Listener::OnUi));
    bus.Send(GameEvents::RetryGame, 1);
    UIEventDispatcher::Instance().Dispatch(UIEventIds::RefreshMainActivity);

    // Inside a frame, Destroy takes effect at its end; the listener is silent at once.
    InFrame([&] {
        engine::Destroy(go);
        bus.Send(GameEvents::RetryGame, 2);
        UIEventDispatcher::Instance().Dispatch(UIEventIds::RefreshMainActivity);
        // The component still counts as alive here, so the silence of the two sends above comes
        // from the pending destruction and not from an object that is already gone.
        EXPECT_TRUE(engine::IsAlive(engine::Ref<Listener>(l)));
    });
    bus.Send(GameEvents::RetryGame, 3);
    // Values 2 and 3 are missing: 2 was sent after Destroy but within the frame, 3 after the frame
    // had ended.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"retry 1", "ui"}));
    // The entries are really removed, not just skipped, so the event name has no listeners left on
    // either bus.
    EXPECT_FALSE(bus.HasListener(GameEvents::RetryGame));
    EXPECT_FALSE(UIEventDispatcher::Instance().HasListener(UIEventIds::RefreshMainActivity));
}

TEST_F(BusOwnerTest, OwnerDestroyedDuringADispatchIsNotCalledAfterwards) {
    auto* parent = engine::GameObject::Create("Window");
    auto* child = engine::GameObject::Create("Item");
    child->transform()->SetParent(parent->transform());
    auto* item = child->AddComponent<Listener>();
    // This listener has no owner, so it outlives the destroyed objects and is the one entry
    // counted at the end.
    bus.AddListener("E", [&](EventArgs&) {
        g_calls.push_back("killer");
        engine::Destroy(parent);  // the parent only: the item dies with it
    });
    // The last argument ties a plain lambda to an owner. Here it is a component on the child,
    // which is reached only through the hierarchy; the next listener is tied to the parent object
    // itself.
    bus.AddListener(
        "E", [](EventArgs&) { g_calls.push_back("item"); }, item);
    bus.AddListener(
        "E", [](EventArgs&) { g_calls.push_back("window"); }, parent);
    InFrame([&] { bus.Dispatch("E"); });
    EXPECT_EQ(g_calls, (std::vector<std::string>{"killer"}));
    EXPECT_EQ(bus.ListenerCount("E"), 1);
}

TEST_F(BusOwnerTest, GameComponentsRegisterOnCreationInOrderAndLeaveOnDestroy) {
    auto* board = engine::GameObject::Create("Board");
    board->AddComponent<Layer>();
    auto* skillGo = engine::GameObject::Create("Skill");
    skillGo->AddComponent<Skill>();
    bus.Send(GameEvents::RetryGame, 4);
    bus.Send(GameEvents::UpdateGameState, GameState::Win);
    // Layer comes before Skill because the board was created first; listeners of one event run in
    // the order of registration.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"layer retry 4", "skill retry", "layer state"}));

    g_calls.clear();
    engine::Destroy(board);
    Frame(0.02f);
    bus.Send(GameEvents::RetryGame, 5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"skill retry"}));
    // Only Layer listened to this event, so the name disappears together with the board.
    EXPECT_FALSE(bus.HasListener(GameEvents::UpdateGameState));

    // A copy listens on its own; destroying it leaves the original alone.
    auto* copy = engine::Instantiate(skillGo);
    g_calls.clear();
    bus.Send(GameEvents::RetryGame, 6);
    // One entry comes from the original and one from the copy, which registered during Instantiate
    // without any further call.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"skill retry", "skill retry"}));
    engine::Destroy(copy);
    Frame(0.02f);
    g_calls.clear();
    bus.Send(GameEvents::RetryGame, 7);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"skill retry"}));
}

}  // namespace
}  // namespace game
