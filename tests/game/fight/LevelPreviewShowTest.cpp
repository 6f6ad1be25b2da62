// Level 3 as a new player meets it, drawn by the software renderer at 720 x
// 1280: its start preview with the guide's booster, a tap on the booster and
// on play, the props panel and the booster's flight over the board. The
// pictures go to BUBBLE_FIGHT_SHOTS_OUT when set.
#include <gtest/gtest.h>

#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/EnterLevelPreviewPanel.h"
#include "game/fight/FightUIFixture.h"
#include "game/fight/FreshStore.h"
#include "game/fight/GamePreviewPropsPanel.h"
#include "game/fight/SelectSkillPanel.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/startup/GameController.h"

namespace game::testing {

namespace {

// The store opens before the item and energy managers are reset, and teardown resets them again
// before closing it, so each manager starts and ends its life on this test's store. The base
// fixture wraps both ends.
class LevelPreviewShowTest : public FightUITest {
protected:
    void SetUp() override {
        FightUITest::SetUp();
        m_store.Open();
        ItemManager::ResetForTests();
        EnergyManager::ResetForTests();
        engine::Localization::LoadTables("Texts");
        engine::Localization::SetCurrentLanguage("English");
        GameController::Instance().skipAnimation = true;
        ConfigRegistry::LoadAllConfigs();
        for (int32_t id : {20001, 20002, 20004, 20005}) PlayerDataHub::UnlockSkill(id);
    }
    void TearDown() override {
        ItemManager::ResetForTests();
        EnergyManager::ResetForTests();
        m_store.Close();
        FightUITest::TearDown();
    }
    // A tap inside a frame, as a player's comes.
    static void Tap(engine::Transform* t) {
        ASSERT_NE(t, nullptr);
        engine::Ref<engine::Button> button(t->gameObject()->GetComponent<engine::Button>());
        // The click is queued with zero delay and runs in the frame that follows, not in the test
        // body. The lambda holds a Ref and looks the button up again, so one destroyed before that
        // frame is skipped.
        engine::Engine::Get().scheduler().Delay(nullptr, 0.0f, [button] {
            if (engine::Button* live = button.get()) live->onClick().Invoke();
        });
        Frames(1);
    }
    // A ball already marked isEliminate may still sit in its grid cell, so it is left out of the
    // count.
    static int BallsInRow(int row) {
        int count = 0;
        for (int c = 0; c < Board().columns; ++c)
            if (BaseBall* b = Board().GetBall(row, c); b && !b->isEliminate) ++count;
        return count;
    }

    FreshStore m_store;
};

}  // namespace

TEST_F(LevelPreviewShowTest, Level3FromItsPreviewWithALineClear) {
    int started = 0;
    // The start action opens the game display before StartLevel and reads currentLevel, which
    // opening the preview has set to 3.
    auto* preview = EnterLevelPreviewPanel::Open(3, [&started] {
        ++started;
        PanelMgr::Instance().ShowPanel<GameUIPanel>(UILayers::s_bgPanel2.get());
        StartLevel(LevelManager::Instance().currentLevel);
    });
    ASSERT_NE(preview, nullptr);
    Run(0.5f);
    // The guide of level 3 gave its three line clears.
    ASSERT_NE(preview->GetSkillBut(20001), nullptr);
    const TimedItemData* owned = ItemManager::Instance().GetItemData(20001);
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->Num, 3);
    // A tap toggles a paid booster, so tapping one that opening already chose would take it off;
    // only a missing one is tapped.
    if (!preview->m_SelectSkillPanel->m_mapSelectSkillToFight.count(20001)) Tap(preview->GetSkillBut(20001));
    EXPECT_EQ(preview->m_SelectSkillPanel->m_mapSelectSkillToFight.count(20001), 1u);
    Run(0.3f);
    Save(Render(), "level3_preview.png");

    Tap(preview->ExBtn_paly->transform());
    EXPECT_EQ(started, 1);
    Run(0.45f);
    auto* props = PanelMgr::Instance().GetPanel<GamePreviewPropsPanel>();
    ASSERT_NE(props, nullptr);
    Save(Render(), "level3_props_panel.png");
    // Counted while the props panel is still up and the booster has not acted, so the zero found
    // later is the booster's work.
    const int last = Board().rows - 1;
    const int before = BallsInRow(last) + BallsInRow(last - 1);
    EXPECT_GT(before, 0);
    Run(0.6f);
    Save(Render(), "level3_props_flight.png");
    Run(2.2f);
    EXPECT_EQ(PanelMgr::Instance().GetPanel<GamePreviewPropsPanel>(), nullptr);
    EXPECT_EQ(BallsInRow(last) + BallsInRow(last - 1), 0);
    // The guide gave 3 and the flight used one as a paid booster: 3 - 1 = 2. A free one would
    // leave 3.
    EXPECT_EQ(ItemManager::Instance().GetItemData(20001)->Num, 2) << "one line clear spent";
    EXPECT_TRUE(PlayerDataHub::IsGuidanceDone(3)) << "the booster guide of level 3 is done after its flight";
    Save(Render(), "level3_after_line_clear.png");
}

}  // namespace game::testing
