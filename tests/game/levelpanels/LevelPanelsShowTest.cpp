// The level's panels as a new player meets them, by taps on the screen: a
// lost level, the revive declined through its warning, a retry from the fail
// panel; a won chest level and on to the next; the pause panel and the
// doubling tip. Each panel is pictured at 720 x 1280 (see FightScreenFixture.h).

#include <gtest/gtest.h>

#include "LevelPanelFixture.h"
#include "engine/input/Input.h"
#include "game/board/GameLayer.h"
#include "game/levelpanels/FailLevelPanel.h"
#include "game/levelpanels/PausePanel.h"
#include "game/levelpanels/RevivePanel.h"
#include "game/levelpanels/WinLevelPanel.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/RevivePanelOpener.h"

namespace game::testing {
namespace {

class LevelPanelsShowTest : public LevelPanelTest {
protected:
    // A press and release on the middle of the object, as a finger would.
    static void TapOn(engine::Transform* t) {
        ASSERT_TRUE(t);
        engine::Vector3 corners[4];
        dynamic_cast<engine::RectTransform*>(t)->GetWorldCorners(corners);
        const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        for (auto kind : {engine::InputEvent::Kind::MouseDown, engine::InputEvent::Kind::MouseUp}) {
            engine::InputEvent e;
            e.kind = kind;
            e.position = at;
            engine::Input::QueueEvent(e);
            Frames(1);
        }
    }
    void Picture(const char* name) { Save(Render(), name); }
};

TEST_F(LevelPanelsShowTest, LoseDeclineTheReviveAndRetry) {
    SetTables(R"({"appConfig":{"UseEndlessEnergyModel":0}})");
    SetEnergy(5);
    Enter(3);
    auto& retry = Watch("RetryGame");
    // The last ball goes: the shooter offers the revive.
    Board().ActionNum = 1;
    TapOn(PanelMgr::Instance().GetPanelById("GameUIPanel")->transform());
    Run(4.0f);
    ASSERT_EQ(RevivePanelOpener::Offers(), 1);
    auto* revive = Open<RevivePanel>();
    ASSERT_TRUE(revive);
    Picture("level_panels_revive.png");

    TapOn(revive->ExBtn_close->transform());
    Run(0.5f);
    EXPECT_EQ(revive->m_nCurPageIndex(), 1);
    Picture("level_panels_revive_warning.png");
    TapOn(revive->ExBtn_close->transform());
    Run(0.5f);
    auto* fail = Open<FailLevelPanel>();
    ASSERT_TRUE(fail);
    EXPECT_EQ(EnergyManager::Instance().m_EnergyData().Energy, 4);
    Picture("level_panels_fail.png");

    TapOn(fail->ExBtn_paly->transform());
    Run(3.0f);
    EXPECT_EQ(retry, std::vector<std::string>{"3"});
    EXPECT_FALSE(IsOpen("FailLevelPanel"));
    EXPECT_GT(Board().ActionNum, 1);
}

TEST_F(LevelPanelsShowTest, WinTheChestLevelAndGoOn) {
    SetTables(R"({"appConfig":{"UseEndlessEnergyModel":0,"CloseLevelChest":false}})");
    PlayerDataHub::RecordLevelResult(8, 3, 1000);  // levels 1 to 8 behind: level 9 is new
    Enter(9);
    auto& retry = Watch("RetryGame");
    GameEventBus::Instance().Send(GameEvents::UpdateGameState, GameState::Win);
    for (float t = 0; t < 30 && !Open<WinLevelPanel>(); t += kDt) Frames(1);
    auto* win = Open<WinLevelPanel>();
    std::string others;
    for (engine::Transform* pop : UILayers::s_popPanel->children()) others += pop->gameObject()->name() + " ";
    ASSERT_TRUE(win) << "open popups: " << others;
    Run(1.0f);
    Picture("level_panels_win.png");
    Run(2.0f);
    EXPECT_TRUE(win->chestPaid());
    Picture("level_panels_win_chest.png");
    RewardClaimPanel::ResetForTests();
    PanelMgr::Instance().DestoryPanel("RewardClaimPanel");
    Run(0.2f);
    // Past the jump-home level (5 in the built-in table) the way on is home; before it, the next level.
    const bool home = PlayerDataHub::IsJumpHomeLevelReached();
    EXPECT_EQ(win->Btn_Home->gameObject()->activeSelf(), home);
    EXPECT_EQ(win->Btn_Next->gameObject()->activeSelf(), !home);
    TapOn((home ? win->Btn_Home : win->Btn_Next)->transform());
    Run(2.0f);
    EXPECT_FALSE(IsOpen("WinLevelPanel"));
    if (!home) {
        EXPECT_EQ(retry, std::vector<std::string>{"10"});
    }
    Picture("level_panels_after_win.png");
}

TEST_F(LevelPanelsShowTest, PauseAndTheDoublingTip) {
    SetTables(R"({"appConfig":{"UseEndlessEnergyModel":0}})");
    Enter(3);
    auto* display = PanelMgr::Instance().GetPanel<GameUIPanel>();
    TapOn(display->ExBtn_Pause.get());
    Run(0.5f);
    auto* pause = Open<PausePanel>();
    ASSERT_TRUE(pause);
    Picture("level_panels_pause.png");
    TapOn(pause->ExBtn_Home->transform());
    Run(0.3f);
    Picture("level_panels_pause_warning.png");
    TapOn(pause->ExBtn_Continue_close->transform());
    Run(0.3f);
    EXPECT_FALSE(IsOpen("PausePanel"));

    PanelMgr::Instance().ShowPopByName("AdRebornTipUIPanel", {int32_t(2)});
    Run(0.5f);
    Picture("level_panels_double_tip.png");
}

}  // namespace
}  // namespace game::testing
