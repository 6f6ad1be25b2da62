// Pictures at 720 x 1280 of the board skills and their gauges: a rainbow
// preview with its marks, the javelin preview on a target, rainbow trails in
// flight, the energy gauge full with its ring and finger (unlock lowered), the
// rocket launcher, the skill item mid-jump and the energy rocket panel at rank
// 7 of 10. Written to BUBBLE_FIGHT_SHOTS_OUT when set, else to the temp folder.

#include <gtest/gtest.h>

#include <functional>

#include "engine/i18n/Localization.h"
#include "engine/ui/Canvas.h"
#include "game/balls/ColorBall.h"
#include "game/board/FightScreenFixture.h"
#include "game/data/FeatureUnlockLevels.h"
#include "game/fight/GameUIPanel.h"
#include "game/fight/SkillItemAnimPanel.h"
#include "game/framework/JsonNode.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/home/EnergyRocketPanel.h"
#include "game/shooter/EnergyRocketBallSkill.h"
#include "game/shooter/EnergySkill.h"
#include "game/shooter/PlayerController.h"

namespace game::testing {
namespace {

// Builds the UI around the fight screen that the panels need, and offers helpers to start a level
// and to set a skill ball down without a shot.
class SkillsShowTest : public FightScreenTest {
protected:
    void SetUp() override {
        FightScreenTest::SetUp();
        GameController::Instance().skipAnimation = true;
        engine::Localization::LoadTables("Texts");
        engine::Localization::SetCurrentLanguage("English");
        engine::GameObject* ui = engine::GameObject::CreateUI("GameUI");
        ui->AddComponent<engine::Canvas>();
        ui->rectTransform()->SetSizeDelta({720, 1280});
        // The layers fill the 720 x 1280 canvas. They and the camera node are in place before
        // PanelMgr is added, so a lookup at that moment finds them.
        for (const char* name : {"BgPnl", "BgPnl2", "PopPnl", "TopPnl"}) {
            engine::GameObject* go = engine::GameObject::CreateUI(name);
            go->transform()->SetParent(ui->transform(), false);
            go->rectTransform()->StretchToParent();
        }
        engine::GameObject::Create("UICamera")->transform()->SetParent(ui->transform(), false);
        ui->AddComponent<PanelMgr>();
        // Has to be stored before LoadABTestConfig runs, or the load would not see these values.
        RemoteConfigCache::SetConfigValue(
            "appConfig", JsonNode::Parse(R"({"appConfig":{"AutoEnergyBall":false,"EnergyRocketOpenLevel":0}})"));
        ConfigRegistry::LoadABTestConfig();
    }
    // These are static values that outlive a test. The gauge test lowers the unlock level to 1 and
    // sets the mode, so both are put back here, and the panels are dropped before the base fixture
    // tears down.
    void TearDown() override {
        FeatureUnlockLevels::energy_unLock = 9999999;
        GameController::eGameMode = GameMode::None;
        PanelMgr::ResetForTests();
        FightScreenTest::TearDown();
    }
    PlayerController& Shooter() { return *layer->playerController->GetComponent<PlayerController>(); }
    // Fills rows 0..5 only, which leaves row 6 free for a landed ball. The second of running time
    // lets the level start before a test touches the board.
    void Begin(int n) {
        Picture(n, {"RRGGBBRRYY", "YYRBGGRRB", "GRBBRYYGGB", "BBRRGYYRR", "RYYGGBBRRG", "GGBRRYYBB"}, 10);
        StartLevel(n);
        Run(1);
    }
    // Takes the shooter's current ball and sets it down on a tile as if it had flown there: node,
    // local position and row and column must all agree, since the skill is released from that
    // place. The cast assumes the current ball is a ColorBall, and a level must have been started.
    ColorBall* LandSkillBall(SkillType skill, int row, int column) {
        auto* shot = static_cast<ColorBall*>(Shooter().currentBall());
        shot->transform()->SetParent(Board().GetTileNode(row, column), false);
        shot->transform()->SetLocalPosition({0, 0, 0});
        shot->SetRowColumn(row, column);
        shot->SetSkill(skill);
        return shot;
    }
};

TEST_F(SkillsShowTest, RainbowPreviewJavelinPreviewAndRainbowTrails) {
    Begin(1);
    BaseBall* red = Board().GetBall(4, 0);
    layer->PreviewSkillEffect(SkillType::Rainbow, red);
    EXPECT_GT(layer->aimBalls.size(), 5u);
    Frames(1);
    Save(Render(), "bubble_skill_rainbow_preview.png");

    // Row 6 lies just below the picture's last row, so the tile holds no ball.
    ColorBall* shot = LandSkillBall(SkillType::Rainbow, 6, 4);
    layer->ReleaseSkillBall(shot);
    // Stops while the trails are still flying; the count above 0 guards the picture against a
    // later change in timing.
    Run(0.45f);
    EXPECT_GT(layer->RainbowTrailsInFlight(), 0);
    Save(Render(), "bubble_skill_rainbow_trails.png");
    // Lets the rainbow finish before the next level replaces the board.
    Run(3);

    Begin(2);
    layer->PreviewSkillEffect(SkillType::Javelin, Board().GetBall(3, 4));
    ASSERT_TRUE(layer->javelinPreview && layer->javelinPreview->activeSelf());
    Frames(1);
    Save(Render(), "bubble_skill_javelin_preview.png");
}

TEST_F(SkillsShowTest, TheFullGaugeAndTheRocketLauncher) {
    // Unlock level, rocket rank and game mode are all set before Begin, so the level starts with
    // them in place.
    FeatureUnlockLevels::energy_unLock = 1;
    PlayerDataHub::LoadEnergyRocketData();
    PlayerDataHub::m_EnergyRocketData->RocketRank = PlayerDataHub::MaxRocketRank;
    GameController::eGameMode = GameMode::MainLine;
    Begin(1);
    // One event with a large amount fills the gauge in a single step, which is what brings up the
    // ring and the finger checked below.
    GameEventBus::Instance().Send(GameEvents::AddEnergySkill, 99999);
    Run(0.5f);
    ASSERT_TRUE(EnergySkill::Instance);
    EXPECT_TRUE(EnergySkill::Instance->EnergyProgressImage->Find("ring_1")->gameObject()->activeSelf());
    EXPECT_TRUE(EnergySkill::Instance->EnergyProgressImage->Find("finger")->gameObject()->activeSelf());
    ASSERT_TRUE(EnergyRocketBallSkill::Instance && EnergyRocketBallSkill::Instance->unLock);
    Save(Render(), "bubble_energy_gauge_full_and_launcher.png");
}

TEST_F(SkillsShowTest, TheSkillItemMidJump) {
    LevelManager::Instance().currentLevel = 1;
    Begin(1);
    // The game panel goes up first and gets a second to settle before the item is shown over it.
    ASSERT_TRUE(PanelMgr::Instance().ShowPanel<GameUIPanel>(UILayers::s_bgPanel2.get()));
    Run(1);
    auto* p = PanelMgr::Instance().ShowPop<SkillItemAnimPanel>({SkillType::Thunderbolt, std::function<void()>([] {})});
    ASSERT_TRUE(p);
    // Short enough to catch the item in the air; the check below fails if it is no longer active.
    Run(0.3f);
    ASSERT_TRUE(p->m_TranSkelItem && p->m_TranSkelItem->gameObject()->activeSelf());
    Save(Render(), "bubble_skill_item_mid_jump.png");
}

TEST_F(SkillsShowTest, TheEnergyRocketPanelAtRankSeven) {
    PlayerDataHub::LoadEnergyRocketData();
    // Comes after the load, which provides the data object, and before ShowPop, so the panel opens
    // with rank 7.
    PlayerDataHub::m_EnergyRocketData->RocketRank = 7;
    auto* p = PanelMgr::Instance().ShowPop<EnergyRocketPanel>({});
    ASSERT_TRUE(p);
    Run(0.5f);
    Save(Render(), "bubble_energy_rocket_panel_rank7.png");
}

}  // namespace
}  // namespace game::testing
