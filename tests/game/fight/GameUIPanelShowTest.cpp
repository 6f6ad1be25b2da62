// Pictures at 720 x 1280 of the in-level display over the fight layer: level 4
// in play (score bar with its three markers, the gem goal, the moves, the skill
// buttons) with the top bar placed, with and without a banner; its win run with
// the skip control; the add-balls advertisement's trail; the advertisement
// buttons moved out while aiming; a combo's pop text and burst; a full meter's
// free-item effect. Written to BUBBLE_FIGHT_SHOTS_OUT when set, else to the
// temp folder.

#include <gtest/gtest.h>

#include "game/data/PlayerDataHub.h"
#include "game/fight/FightUIFixture.h"

namespace game::testing {
namespace {

using GameUIPanelShowTest = FightUITest;

TEST_F(GameUIPanelShowTest, Level4InPlayWithTheDisplay) {
    GameUIPanel* panel = Enter(4);
    ASSERT_TRUE(panel);
    GameEventBus::Instance().Send("FightSceneScoreChange", 1800);
    Run(1);
    EXPECT_EQ(panel->m_mapSkillButDict.size(), 4u);
    EXPECT_TRUE(panel->star1State);
    Save(Render(), "bubble_level_4_display.png");
    GameScreenLayout::bannerHeight = 120;
    Frames(1);
    Save(Render(), "bubble_level_4_display_banner.png");
}

TEST_F(GameUIPanelShowTest, Level4WinRunShowsTheSkip) {
    GameUIPanel* panel = Enter(4);
    ASSERT_TRUE(panel);
    GameEventBus::Instance().Send(GameEvents::UpdateGameState, GameState::Win);
    Run(1.3f);
    ASSERT_TRUE(panel->Obj_Skip);
    EXPECT_TRUE(panel->Obj_Skip->gameObject()->activeInHierarchy());
    Save(Render(), "bubble_level_4_win_run_display.png");
}

TEST_F(GameUIPanelShowTest, AddBallsTrailAndAdButtonsMovedOut) {
    FakeAds(true);
    GameUIPanel* panel = Enter(12);
    ASSERT_TRUE(panel);
    PlayerDataHub::m_PassedLevelDataList = std::vector<PassedLevelRecord>{{40, 3, 1000}};
    Board().ActionNum = 4;
    Board().AddActionNum(-1, false);
    Run(1.2f);  // the add-balls and bomb buttons are in
    Save(Render(), "bubble_level_12_ad_buttons.png");
    GameEventBus::Instance().Send("UpdateHeadAlpha", 0.3f, 0.2f);
    Run(0.3f);
    Save(Render(), "bubble_level_12_aiming_ads_out.png");
    GameEventBus::Instance().Send("UpdateHeadAlpha", 1.0f, 0.2f);
    Run(0.3f);
    Click(panel->ExBtn_AddAd.get());
    Run(0.35f);
    Save(Render(), "bubble_level_12_add_balls_trail.png");
    Run(0.45f);
    Save(Render(), "bubble_level_12_add_balls_boom.png");
}

TEST_F(GameUIPanelShowTest, ComboPopTextBurstAndFreeItem) {
    GameUIPanel* panel = Enter(30);
    ASSERT_TRUE(panel);
    for (int i = 0; i < 3; ++i) GameEventBus::Instance().Send("AddComboSkill", 1);
    Run(0.5f);
    Save(Render(), "bubble_level_30_combo_pop.png");
    Run(2);
    for (int i = 0; i < 4; ++i) GameEventBus::Instance().Send("AddComboSkill", 1);
    Run(0.9f);
    Save(Render(), "bubble_level_30_free_item.png");
}

}  // namespace
}  // namespace game::testing
