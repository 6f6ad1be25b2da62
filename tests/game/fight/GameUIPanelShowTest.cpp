// A picture at 720 x 1280 of level 4 in play with the in-level display over it:
// the score bar with its three markers, the gem goal, the moves and the skill
// buttons, and of its win run with the skip control. Written to BUBBLE_FIGHT_SHOTS_OUT when set, else to the temp
// folder.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/board/FightScreenFixture.h"
#include "game/fight/GameUIPanel.h"

namespace game::testing {
namespace {

class GameUIPanelShowTest : public FightScreenTest {
protected:
    void SetUp() override {
        FightScreenTest::SetUp();
        engine::GameObject* ui = engine::GameObject::CreateUI("GameUI");
        ui->AddComponent<engine::Canvas>();
        ui->rectTransform()->SetSizeDelta({720, 1280});
        for (const char* name : {"BgPnl", "BgPnl2", "PopPnl", "TopPnl"}) {
            engine::GameObject* go = engine::GameObject::CreateUI(name);
            go->transform()->SetParent(ui->transform(), false);
            go->rectTransform()->StretchToParent();
        }
        engine::GameObject::Create("UICamera")->transform()->SetParent(ui->transform(), false);
        ui->AddComponent<PanelMgr>();
    }
    void TearDown() override {
        PanelMgr::ResetForTests();
        FightScreenTest::TearDown();
    }
};

TEST_F(GameUIPanelShowTest, Level4InPlayWithTheDisplay) {
    LevelManager::Instance().currentLevel = 4;
    StartLevel(4);
    auto* panel = PanelMgr::Instance().ShowPanel<GameUIPanel>(UILayers::s_bgPanel2.get());
    ASSERT_TRUE(panel);
    Run(4);
    GameEventBus::Instance().Send("FightSceneScoreChange", 1800);
    Run(1);
    EXPECT_EQ(panel->m_mapSkillButDict.size(), 4u);
    EXPECT_TRUE(panel->star1State);
    Save(Render(), "bubble_level_4_display.png");
}

TEST_F(GameUIPanelShowTest, Level4WinRunShowsTheSkip) {
    LevelManager::Instance().currentLevel = 4;
    StartLevel(4);
    auto* panel = PanelMgr::Instance().ShowPanel<GameUIPanel>(UILayers::s_bgPanel2.get());
    ASSERT_TRUE(panel);
    Run(4);
    GameEventBus::Instance().Send(GameEvents::UpdateGameState, GameState::Win);
    Run(1.3f);
    ASSERT_TRUE(panel->Obj_Skip);
    EXPECT_TRUE(panel->Obj_Skip->gameObject()->activeInHierarchy());
    Save(Render(), "bubble_level_4_win_run_display.png");
}

}  // namespace
}  // namespace game::testing
