// The countdown labels: texts, the end callback, states and the one running
// refresh per label; the module label's "End" flag.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIFixture.h"
#include "game/ui/UIHelper.h"
#include "game/ui/widgets/CountDown.h"

using namespace game;
using engine::GameObject;

namespace {

// Builds one label by hand for each test, adds a countdown component to it and reads the shown
// string back through the shared text pointer, so MakeLabel has to run before that pointer is
// used. End times are given as now plus or minus some seconds, and the fixture's frames and
// seconds let the refresh run. The scheduler's pending count shows from outside how many timers a
// label holds.
class CountDownTest : public game::testing::UITest {
protected:
    // A label as the event items carry it: an image with the child "label time".
    template <class T> T* MakeLabel() {
        GameObject* go = Child(MakeCanvas(), "CountDown");
        go->AddComponent<engine::Image>();
        GameObject* label = Child(go->transform(), "label time");
        text = label->AddComponent<engine::Text>();
        label->AddComponent<engine::Outline>();
        return go->AddComponent<T>();
    }
    static int64_t Now() { return UIHelper::GetUtcNowSeconds(); }
    static size_t Pending() { return engine::Engine::Get().scheduler().PendingCount(); }
    engine::Text* text = nullptr;
};

TEST_F(CountDownTest, PastEndShowsEndStopsAndCallsBackOnce) {
    auto* cd = MakeLabel<CountDown1>();
    int ends = 0;
    cd->SetEndCallBack([&] { ++ends; });
    cd->SetEndCallBack([&] { ends += 100; });  // the first one is kept
    cd->UpdateSecond(Now() - 5);
    Seconds(3.5f);
    EXPECT_EQ(text->text(), "End");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(cd->IsCounting());
}

// The baseline is taken after a frame and before the first UpdateSecond, so five refreshes may add
// exactly one pending task. One timer left behind per call would add five.
TEST_F(CountDownTest, RefreshingAnItemKeepsOneTimer) {
    auto* cd = MakeLabel<CountDown1>();
    Frame();
    const size_t before = Pending();
    for (int i = 0; i < 5; ++i) cd->UpdateSecond(Now() + 3600);
    Frame();  // the replaced timers are dropped
    EXPECT_EQ(Pending(), before + 1);
    // Blanking the label shows that the surviving timer still writes: within 1.1 s it must tick at
    // least once. The expected string is formatted at the check, since the remaining time has
    // shrunk since the call.
    text->SetText("");
    Seconds(1.1f);
    EXPECT_EQ(text->text(), UIHelper::FormatRemainTime(cd->EndSecond));
}

TEST_F(CountDownTest, StatesChangeTheLookAndStopTheCount) {
    auto* cd = MakeLabel<CountDown1>();
    Frame();
    cd->UpdateSecond(Now() + 600);
    cd->SetCountDownState(CountDownState::eCountDownState_Opened);
    EXPECT_TRUE(cd->IsCounting());
    EXPECT_EQ(cd->CountDownBg->sprite(), CountDown1::szBg1);
    struct Case {
        CountDownState state;
        const char* term;
        const char* sprite;
        int outlineRed;
    };
    const Case cases[] = {
        {CountDownState::eCountDownState_Locked, "EventItem4", CountDown1::szBg1, 139},
        {CountDownState::eCountDownState_Ended, "EventItem3", CountDown1::szBg2, 85},
        {CountDownState::eCountDownState_Finished, "PearlRush4", CountDown1::szBg2, 85},
    };
    // The count is restarted before each state, otherwise the second and third case would find it
    // already stopped by the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        cd->UpdateSecond(Now() + 600);
        cd->SetCountDownState(c.state);
        EXPECT_FALSE(cd->IsCounting());
        EXPECT_EQ(cd->CountDownBg->sprite(), c.sprite);
        // The term's text from the shipped table, not its key.
        EXPECT_NE(text->text(), c.term);
        EXPECT_EQ(text->text(), engine::Localization::GetTranslation(c.term));
        // The colour channel runs from 0 to 1, so the table's 139 is compared as about 0.545 and
        // 85 as about 0.333.
        EXPECT_NEAR(cd->OutlineTimeText->effectColor().r, c.outlineRed / 255.0f, 1e-5);
        const std::string shown = text->text();
        Seconds(2);
        EXPECT_EQ(text->text(), shown);  // stopped for good
    }
    cd->UpdateSecond(Now() + 600);  // starts again
    EXPECT_TRUE(cd->IsCounting());
    // A value outside the enum must leave a running count alone; the UpdateSecond above makes sure
    // there is one.
    cd->SetCountDownState(static_cast<CountDownState>(9));  // nothing
    EXPECT_TRUE(cd->IsCounting());
}

TEST_F(CountDownTest, ModuleLabelKeepsEndAndClearsItWhenMoved) {
    auto* cd = MakeLabel<modules::CountDown>();
    cd->EndSecond = TimeFormatUtil::GetServerNowSeconds() - 1;
    Frame();  // InitUI takes the label
    cd->RefreshTime();
    EXPECT_EQ(text->text(), "End");
    EXPECT_TRUE(cd->isEnd);
    Seconds(2.2f);
    EXPECT_TRUE(cd->isEnd);
    cd->UpdateSecond(TimeFormatUtil::GetServerNowSeconds() + 2 * 86400);
    EXPECT_FALSE(cd->isEnd);
    EXPECT_EQ(text->text(), "2d0h");
}

}  // namespace
