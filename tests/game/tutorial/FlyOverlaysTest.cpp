// The two fly-to-icon overlays on the panel fixture: the task experience with
// multiplier 1 and 3 (the merge, the colours, when the icon leaves), the
// flight without a banner and an overlay gone early (input back on), the start
// beside a button on a scaled pop layer, and the rocket flight that waits for
// the button's own animation.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../rewards/MetaPanelFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/TaskDataManager.h"
#include "game/rewards/TaskBanner.h"
#include "game/tutorial/ActivityIconMaskPanel.h"
#include "game/tutorial/TaskIconMaskPanel.h"

using game::ActivityIconMaskPanel;
using game::TaskIconMaskPanel;

namespace {

class OverlayTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        events->transform()->SetParent(game::PanelMgr::Instance().transform(), false);
        m_events = events;
        game::TaskDataManager& tasks = game::TaskDataManager::Instance();
        game::TaskProgressData& data = tasks.playerTaskData.emplace();
        data.currentTaskType = 1;
        data.taskLevel = 1;
    }
    bool InputOn() const { return m_events->GetComponent<engine::EventSystem>()->enabled(); }
    TaskIconMaskPanel* OpenTask(int amount, int redouble) {
        game::TaskDataManager::Instance().playerTaskData->redouble = redouble;
        done = 0;
        auto* p = game::PanelMgr::Instance().ShowPop<TaskIconMaskPanel>(
            {int32_t(amount), std::function<void()>([this] { ++done; })});
        Frames(2);
        return p;
    }
    // A banner with the icon the experience flies into.
    void Banner() {
        engine::GameObject* go = engine::GameObject::CreateUI("TranslateTask");
        go->transform()->SetParent(game::UILayers::s_popPanel.get(), false);
        engine::GameObject* icon = engine::GameObject::CreateUI("Icon");
        icon->transform()->SetParent(go->transform(), false);
        icon->transform()->SetPosition({3, 5, 0});
        icon->AddComponent<engine::Image>();
        go->AddComponent<game::TaskBanner>();
    }
    static bool Open() { return game::PanelMgr::Instance().GetPanel<TaskIconMaskPanel>() != nullptr; }

    engine::Ref<engine::GameObject> m_events;
    int done = 0;
};

TEST_F(OverlayTest, AMultiplierOfThreeShowsTheShareThenMergesIntoTheWholeInGreen) {
    TaskIconMaskPanel* p = OpenTask(30, 3);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(InputOn());
    EXPECT_EQ(p->Txt_amount->text(), "10");
    EXPECT_EQ(p->TxtRedouble->text(), "X3");
    EXPECT_TRUE(p->TxtRedouble->gameObject()->activeSelf());
    EXPECT_TRUE(p->tPai1->gameObject()->activeSelf());
    EXPECT_FALSE(p->tPai2->gameObject()->activeSelf());
    EXPECT_EQ(p->TxtRedouble->color(), TaskIconMaskPanel::kRedoubleColor);
    Play(1.3f);
    EXPECT_EQ(p->Txt_amount->text(), "10");
    Play(0.15f);  // the merge at 1.36 s
    EXPECT_EQ(p->Txt_amount->text(), "30");
    EXPECT_EQ(p->Txt_amount->color(), TaskIconMaskPanel::kMergedColor);
    // No banner to land on: input back on, the action, closed; when the icon leaves (2.16 s).
    Play(0.6f);
    EXPECT_TRUE(Open());
    EXPECT_EQ(done, 0);
    Play(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(InputOn());
    Frames(2);
    EXPECT_FALSE(Open());
}

TEST_F(OverlayTest, MultiplierOneShowsTheWholeAndLeavesEarlyIntoTheBanner) {
    for (int redouble : {0, 1}) {
        SCOPED_TRACE(redouble);
        Banner();
        TaskIconMaskPanel* p = OpenTask(30, redouble);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Txt_amount->text(), "30");
        EXPECT_FALSE(p->TxtRedouble->gameObject()->activeSelf());
        EXPECT_FALSE(p->tPai1->gameObject()->activeSelf());
        Play(0.8f);
        const engine::Vector3 before = p->Trans_TaskIcon->position();
        Play(0.2f);  // it leaves at 0.86 s
        EXPECT_NE(p->Trans_TaskIcon->position(), before);
        EXPECT_EQ(done, 0);
        EXPECT_FALSE(InputOn());
        Play(0.8f);  // landed: the banner takes the experience and gives input back
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(InputOn());
        engine::Destroy(game::TaskBanner::Instance()->gameObject());
        Frames(2);
    }
}

TEST_F(OverlayTest, AnOverlayGoneBeforeItsLandingGivesInputBack) {
    TaskIconMaskPanel* p = OpenTask(12, 2);
    ASSERT_NE(p, nullptr);
    Play(0.5f);
    EXPECT_FALSE(InputOn());
    game::PanelMgr::Instance().DestoryPanel<TaskIconMaskPanel>();
    Frames(2);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(done, 1);
}

TEST_F(OverlayTest, ActivityIconsStartBesideTheirButtonOnTheScaledPopLayer) {
    const engine::Vector3 t{100, 50, 0};
    EXPECT_EQ(ActivityIconMaskPanel::StartBeside(t, 0.5f, true), (engine::Vector3{160, 50, 0}));
    EXPECT_EQ(ActivityIconMaskPanel::StartBeside(t, 1.0f, false), (engine::Vector3{-20, 50, 0}));

    // No home page, so no button: the completion runs at once and the overlay closes.
    for (const char* name : {"pearlRushWin", "EnergyRocket", "other"}) {
        SCOPED_TRACE(name);
        done = 0;
        game::PanelMgr::Instance().ShowPop<ActivityIconMaskPanel>(
            {std::function<void()>([this] { ++done; }), std::string(name), true});
        Frames(3);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(game::PanelMgr::Instance().GetPanel<ActivityIconMaskPanel>(), nullptr);
    }
}

}  // namespace
