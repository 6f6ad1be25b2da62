/*
 * Registers handlers on the shared dispatcher and checks who is called, in what order and with
 * which arguments. Each test starts and ends with a reset, so no handler outlives the local
 * variables it captures by reference. Dispatch walks the handlers of one id in the order they were
 * added, and a handler may throw or change the list while it does so.
 */
#include "game/framework/UIEventDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/framework/UIEventIds.h"

namespace game {
namespace {

class UIEventDispatcherTest : public ::testing::Test {
protected:
    ~UIEventDispatcherTest() override { UIEventDispatcher::ResetForTests(); }
    // Runs for each test, since GoogleTest builds a new fixture every time. Fresh resets before it
    // takes the reference, so the reference is to the instance made after the reset.
    UIEventDispatcher& ui = Fresh();

private:
    static UIEventDispatcher& Fresh() {
        UIEventDispatcher::ResetForTests();
        return UIEventDispatcher::Instance();
    }
};

TEST_F(UIEventDispatcherTest, HandlersRunInOrderWithOneSharedArgsRecord) {
    std::vector<const UIEventArgs*> seen;
    std::vector<int> order;
    ui.AddListener(UIEventIds::PearlRushExpChange, [&](UIEventArgs& e) {
        seen.push_back(&e);
        order.push_back(1);
        EXPECT_EQ(e.name, UIEventIds::PearlRushExpChange);
        EXPECT_FALSE(e.sender);
        EXPECT_EQ(e.param.Get<int>(0), 12);
    });
    ui.AddListener(UIEventIds::PearlRushExpChange, [&](UIEventArgs& e) {
        seen.push_back(&e);
        order.push_back(2);
    });
    ui.Dispatch(UIEventIds::PearlRushExpChange, EventArgs::Of(12));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ASSERT_EQ(seen.size(), 2u);
    // Equal addresses mean one record is passed along, so what one handler changes in it the next
    // one sees.
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(UIEventDispatcherTest, EntriesComeAndGoWithTheirHandlers) {
    int a = 0, b = 0;
    // Kept as named objects because RemoveListener is given the handler to take out.
    UIEventHandler ha = [&](UIEventArgs&) { ++a; };
    UIEventHandler hb = [&](UIEventArgs&) { ++b; };
    UIEventHandler never = [](UIEventArgs&) {};

    ui.Dispatch(UIEventIds::RefreshMainActivity);  // no listener: nothing, and no entry made
    EXPECT_FALSE(ui.HasListener(UIEventIds::RefreshMainActivity));

    ui.AddListener(UIEventIds::RefreshMainActivity, ha);
    ui.AddListener(UIEventIds::RefreshMainActivity, hb);
    // Removing a handler that was not added leaves the others in place: the dispatch below still
    // reaches both.
    ui.RemoveListener(UIEventIds::RefreshMainActivity, never);
    ui.Dispatch(UIEventIds::RefreshMainActivity);
    EXPECT_EQ(a + b, 2);

    ui.RemoveListener(UIEventIds::RefreshMainActivity, ha);
    ui.RemoveListener(UIEventIds::RefreshMainActivity, hb);
    // The entry goes with its last handler.
    EXPECT_FALSE(ui.HasListener(UIEventIds::RefreshMainActivity));

    // Adding the same handler twice makes it run twice per dispatch: a goes from 1 to 3.
    ui.AddListener(UIEventIds::RefreshMainActivity, ha);
    ui.AddListener(UIEventIds::RefreshMainActivity, ha);
    ui.Dispatch(UIEventIds::RefreshMainActivity);
    EXPECT_EQ(a, 3);
    ui.RemoveListener(UIEventIds::RefreshMainActivity);  // all at once
    EXPECT_FALSE(ui.HasListener(UIEventIds::RefreshMainActivity));
}

TEST_F(UIEventDispatcherTest, SharedIdReachesListenersOfBothNames) {
    // The two names stand for one value. If they ever part, the test stops compiling.
    static_assert(UIEventIds::RedPointOpenSetting == UIEventIds::LevelFailGiftBox);
    int got = 0;
    ui.AddListener(UIEventIds::RedPointOpenSetting, [&](UIEventArgs&) { ++got; });
    ui.Dispatch(UIEventIds::LevelFailGiftBox);
    EXPECT_EQ(got, 1);
}

TEST_F(UIEventDispatcherTest, FailingHandlerEndsTheDispatchAndReachesTheCaller) {
    int after = 0;
    // The first dispatch carries no arguments, so reading position 0 throws and the second handler
    // is not reached. The later dispatch passes true there and gets through, which shows that both
    // handlers stayed registered after the exception.
    ui.AddListener(UIEventIds::PearlRushMultipleChange, [](UIEventArgs& e) { (void)e.param.Get<bool>(0); });
    ui.AddListener(UIEventIds::PearlRushMultipleChange, [&](UIEventArgs&) { ++after; });
    EXPECT_THROW(ui.Dispatch(UIEventIds::PearlRushMultipleChange), EventArgError);
    EXPECT_EQ(after, 0);
    ui.Dispatch(UIEventIds::PearlRushMultipleChange, EventArgs::Of(true, 1, 2));
    EXPECT_EQ(after, 1);
}

TEST_F(UIEventDispatcherTest, HandlerRemovedDuringDispatchIsSkipped) {
    int second = 0;
    // Declared before the first listener so that its lambda can capture it. That listener removes
    // h2 while the dispatch is under way, and h2 must not run even though it was registered when
    // the dispatch began.
    UIEventHandler h2 = [&](UIEventArgs&) { ++second; };
    ui.AddListener(UIEventIds::OnEachPackageUpdateSuccess,
                   [&](UIEventArgs&) { ui.RemoveListener(UIEventIds::OnEachPackageUpdateSuccess, h2); });
    ui.AddListener(UIEventIds::OnEachPackageUpdateSuccess, h2);
    ui.Dispatch(UIEventIds::OnEachPackageUpdateSuccess);
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace game
