// The task reward list opened from the banner: the rows highest first, the
// light, lock, badge and reward of completed, current and later levels, the
// scroll position, an empty list, and the small task reward widget.

#include <gtest/gtest.h>

#include <string>

#include "TaskBannerFixture.h"
#include "engine/core/Format.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/ui/widgets/ButtonEffect.h"
#include "game/rewards/TaskAward.h"
#include "game/rewards/TaskAwardInfo.h"
#include "game/rewards/TaskAwardPannel.h"
#include "game/ui/rewards/ItemIconAtlas.h"
#include "game/ui/rewards/RewardItemCell.h"

using game::TaskAwardPannel;

namespace {

// Each test loads a table, saves a record with Task and then opens the list, in that order,
// because the banner reads the saved record when it starts. The helpers add a table whose rewards
// are easy to compute, the click on the banner that opens the list, and row access that copes with
// absent nodes.
class TaskAwardListTest : public TaskBannerTest {
protected:
    // n rows of type 1, each needing 10 and paying level x 10 coins.
    void Rows(int n) {
        std::string rows;
        // The quotes keep the award's own comma inside the fourth CSV field. For i = 21 the row
        // reads 1,21,10,"88888,210", so the coin amount alone tells which level a row was built
        // from.
        for (int i = 1; i <= n; ++i) rows += engine::Format("1,{0},10,\"88888,{1}\"\n", i, i * 10);
        WithTable(rows);
    }
    // Clicks the banner's own button, so the path from banner to panel is covered too. A missing
    // button is recorded with EXPECT, as the fatal ASSERT macros of gtest cannot be used in a
    // function that returns a value; callers check the returned panel for null instead.
    TaskAwardPannel* Open() {
        Frames(1);
        auto* button = m_banner ? m_banner->GetComponent<game::ButtonEx>() : nullptr;
        EXPECT_NE(button, nullptr);
        if (button) button->onClick().Invoke();
        Frames(2);
        return game::PanelMgr::Instance().GetPanel<TaskAwardPannel>();
    }
    // Rows are found by node name, which is the level number, so the lookup does not depend on the
    // order they are listed in. A level without a row gives null.
    static game::TaskAwardInfo* Row(TaskAwardPannel* p, int level) {
        engine::Transform* t = p->TransfRewardNodeContent->Find(std::to_string(level));
        return t ? t->gameObject()->GetComponent<game::TaskAwardInfo>() : nullptr;
    }
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
};

// The expected position is the level plus an offset, divided by the row count. The offset is -2 at
// levels 1 and 20, +2 at 21 and 25, and +3 at 26: level 1 gives -1/40 = -0.025, level 21 gives
// 23/40. The result is not clamped at zero. An empty list has to give 0 rather than divide by its
// row count.
TEST(TaskAwardScrollTest, TheCurrentLevelComesIntoView) {
    const struct {
        int current, rows;
        float position;
    } cases[] = {{1, 40, -0.025f},     {20, 40, 18.0f / 40}, {21, 40, 23.0f / 40},
                 {25, 40, 27.0f / 40}, {26, 40, 29.0f / 40}, {3, 0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " of " << c.rows);
        EXPECT_FLOAT_EQ(TaskAwardPannel::ScrollPosition(c.current, c.rows), c.position);
    }
}

TEST_F(TaskAwardListTest, TheBannerOpensTheRowsHighestFirst) {
    Rows(40);
    Task(1, 21, 4, 0);
    Banner();
    TaskAwardPannel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->RowCount(), 40);
    engine::Transform* content = p->TransfRewardNodeContent.get();
    ASSERT_EQ(content->childCount(), 40);
    EXPECT_EQ(content->GetChild(0)->gameObject()->name(), "40");
    EXPECT_EQ(content->GetChild(39)->gameObject()->name(), "1");

    // Four rows cover the distinct states: the last level at the top, a completed one, the current
    // one and the one after it. The top row has no connecting Line.
    game::TaskAwardInfo* top = Row(p, 40);
    game::TaskAwardInfo* done = Row(p, 20);
    game::TaskAwardInfo* current = Row(p, 21);
    game::TaskAwardInfo* later = Row(p, 22);
    ASSERT_TRUE(top && done && current && later);
    EXPECT_FALSE(On(top->Line));
    EXPECT_TRUE(On(current->Line));

    // The current level is lit and still locked, with its reward on show, since it has 4 of the 10
    // it needs. Level 21 pays 21 x 10 = 210.
    EXPECT_EQ(current->LevelText->text(), "21");
    EXPECT_TRUE(On(current->Light));
    EXPECT_TRUE(current->lockImage->gameObject()->activeSelf());
    EXPECT_TRUE(On(current->Award));
    EXPECT_FALSE(On(current->Hook));
    EXPECT_EQ(current->LevelBg->sprite(), game::TaskAwardInfo::szBadgeOpen);
    EXPECT_EQ(current->mRewardItemCell->reward().ItemValue, 210);

    // A completed level swaps its reward for the hook and loses both lock and light.
    EXPECT_FALSE(On(done->Award));
    EXPECT_FALSE(done->lockImage->gameObject()->activeSelf());
    EXPECT_FALSE(On(done->Light));
    EXPECT_TRUE(On(done->Hook));
    EXPECT_EQ(done->LevelBg->sprite(), game::TaskAwardInfo::szBadgeDone);

    // A later level differs from the current one in the light alone among these four parts: lock
    // and reward are shown, the hook is not.
    EXPECT_TRUE(later->lockImage->gameObject()->activeSelf());
    EXPECT_FALSE(On(later->Light));
    EXPECT_FALSE(On(later->Hook));
    EXPECT_TRUE(On(later->Award));

    // The live scroll view must end up where ScrollPosition puts level 21 of 40, 23/40 = 0.575,
    // within a small tolerance.
    EXPECT_NEAR(p->ScrollTaskAward->verticalNormalizedPosition(), 23.0f / 40, 0.01f);
}

TEST_F(TaskAwardListTest, ATypeWithoutRowsOpensAnEmptyList) {
    Rows(3);
    Task(2, 1, 0, 0);  // the table has no type 2: no current task
    // Opened directly and not through Open, because a banner whose task has no row hides itself.
    // The panel must still come up, hold no row nodes and close by its button.
    game::TaskAwardPannel* p = game::PanelMgr::Instance().ShowPop<TaskAwardPannel>();
    Frames(2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->RowCount(), 0);
    EXPECT_EQ(p->TransfRewardNodeContent->childCount(), 0);
    p->ExBtn_Close->onClick().Invoke();
    Frames(2);
    EXPECT_EQ(game::PanelMgr::Instance().GetPanel<TaskAwardPannel>(), nullptr);
}

TEST_F(TaskAwardListTest, TheRewardWidgetShowsCoinsTimedItemsItemsAndBoxes) {
    engine::GameObject* go = engine::GameObject::CreateUI("TaskAward");
    go->transform()->SetParent(game::PanelMgr::Instance().transform()->Find("PopPnl"), false);
    go->AddComponent<engine::Image>();
    go->AddComponent<game::ButtonEx>();
    auto* effect = go->AddComponent<game::ButtonEffect>();
    engine::GameObject* icon = engine::GameObject::CreateUI("Icon");
    icon->transform()->SetParent(go->transform(), false);
    icon->AddComponent<engine::Image>();
    engine::GameObject* banner = engine::GameObject::CreateUI("banner");
    banner->transform()->SetParent(go->transform(), false);
    banner->AddComponent<engine::Image>()->SetSprite("Sprites/ResAtlas/ItemIconBig/rewardbg_red");
    engine::GameObject* amount = engine::GameObject::CreateUI("amount");
    amount->transform()->SetParent(banner->transform(), false);
    amount->AddComponent<engine::Text>();
    // Added last, once the icon, banner and amount nodes exist. The test sets the coin and box
    // sprites by hand but not RedBannerSprite, which must match the sprite already on the banner
    // image.
    auto* award = go->AddComponent<game::TaskAward>();
    award->CoinSprite = "Sprites/ResAtlas/ItemIconBig/88888";
    award->BoxSprite = "Sprites/ResAtlas/ItemIconBig/baoxiang";
    EXPECT_EQ(award->RedBannerSprite, "Sprites/ResAtlas/ItemIconBig/rewardbg_red");

    // bannerShown is the active state of the banner node, bannerDrawn the enabled state of its
    // Image. They differ for the timed item: its node stays active so that the amount below it is
    // visible, while the red background is not drawn.
    struct Case {
        const char* award;
        std::string icon, text;
        engine::Vector3 textAt;
        bool bannerShown, bannerDrawn;
    };
    const Case cases[] = {
        {"88888,120", award->CoinSprite, "120", {0, -28, 0}, true, true},
        {"30001,90",
         game::ItemIconAtlas::GetItemIconPath(30001),
         game::TimeFormatUtil::FormatMinutesOrHours(90),
         {10, -28, 0},
         true,
         false},
        {"10001,2", game::ItemIconAtlas::GetItemIconPath(10001), "x2", {0, -28, 0}, true, true},
        {"10001,1;88888,5", award->BoxSprite, "", {}, false, true},
    };
    // One widget goes through all cases, so each Refresh must also undo the one before. After the
    // timed item, for example, the third case needs the banner image enabled again and the text
    // moved back from x = 10 to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.award);
        award->Refresh(c.award);
        EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{14, 0, 0}));
        EXPECT_EQ(award->AwardImage->sprite(), c.icon);
        EXPECT_EQ(banner->activeSelf(), c.bannerShown);
        // Two rewards separated by ";" turn into a box without banner or amount, so the text
        // checks below do not apply to it.
        if (!c.bannerShown) {
            EXPECT_FALSE(effect->disable);  // a box opens its preview
            EXPECT_EQ(icon->transform()->localScale(), (engine::Vector3{0.5f, 0.5f, 0}));
            continue;
        }
        EXPECT_EQ(award->Banner->enabled(), c.bannerDrawn);
        EXPECT_EQ(award->AwardAmount->text(), c.text);
        EXPECT_EQ(amount->transform()->localPosition(), c.textAt);
        EXPECT_TRUE(effect->disable);
    }
    // With box clicks switched off, the same two-reward award must leave the button effect
    // disabled, as for a single reward.
    award->SetBoxClick(false);
    award->Refresh("10001,1;88888,5");
    EXPECT_TRUE(effect->disable);
}

}  // namespace
