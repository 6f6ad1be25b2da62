// The guide trigger with the guide overlay, skills, the boosters of the next
// level and the rate popup.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/balls/BaseBall.h"
#include "game/board/BoardState.h"
#include "game/board/LevelManager.h"
#include "game/framework/PanelMgr.h"
#include "game/tutorial/GuidanceUIPanel.h"

using game::GuidanceUIPanel;
using game::PlayerDataHub;

namespace {

// Each test starts a guide or popup with a continuation and counts how often that runs: whatever
// is shown, skipped or broken, the game has to go on exactly once.
class HubGuidanceTest : public HubTest {
protected:
    // The order matters: component types are registered before the scene is loaded, the panel
    // manager is added to an object of that scene, and the refresh comes last.
    void SetUp() override {
        HubTest::SetUp();
        game::RegisterGameComponents();
        // A card step beside the built-in click guide (the tutorial brings the real cards).
        std::ifstream click(std::string(BUBBLE_ASSETS_DIR) + "/Prefabs/Panel/GuidePanel/ButClickGuid.prefab.json");
        std::stringstream text;
        text << click.rdbuf();
        WriteAsset("Prefabs/Panel/GuidePanel/Anima_Thunder.prefab.json", text.str());
        // The fixture folder is added to the present roots instead of replacing them, so the
        // game's own prefabs and tables can still be found.
        auto roots = engine::Resources::Roots();
        roots.push_back(std::string(BUBBLE_TEST_DIR) + "/engine/fixtures/launch");  // the UI layers' scene
        engine::Resources::SetRoots(roots);
        ASSERT_TRUE(engine::SceneManager::LoadScene("PanelScene"));
        engine::GameObject::Find("GameUI")->AddComponent<game::PanelMgr>();
        PlayerDataHub::RefreshForNewDay();
    }
    static GuidanceUIPanel* Overlay() { return game::PanelMgr::Instance().GetPanel<GuidanceUIPanel>(); }
    // The guide on the overlay: "row/step", or "-" when the overlay is closed.
    static std::string Shown() {
        // All three are needed: the overlay may exist without a row or without the object of a
        // step, and that counts as closed.
        GuidanceUIPanel* overlay = Overlay();
        if (!overlay || !overlay->row() || !overlay->stepObject()) return "-";
        // Steps count from 1, so the first card of guide 105 reads as 105/1.
        return std::to_string(overlay->row()->ID) + "/" + std::to_string(overlay->step());
    }
    // The player presses the shown card's start button (in a frame, as input arrives); the hide lands next frame.
    static void Tap() {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks.
        ASSERT_NE(Overlay(), nullptr);
        engine::Transform* start = Overlay()->stepObject()->transform()->Find("ImgBg/BtnStart");
        ASSERT_NE(start, nullptr);
        // The button may be gone by the time the press is due, so a Ref is carried into the next
        // frame and tested there instead of a raw pointer.
        engine::Ref<engine::Button> button(start->gameObject()->GetComponent<engine::Button>());
        engine::Engine::Get().scheduler().NextFrame(Overlay(), [button] {
            if (engine::Button* b = button.get()) b->Press();
        });
        // One frame delivers the press and a later one carries out the hide, so a single frame
        // would still show the card.
        Frames(3);
    }
    PlayerDataHub::Action Count() {
        // The action points at this fixture, so it must not run after the test has ended.
        return [this] { ++continued; };
    }
    // The running level: one ball of each given type.
    static void PlayLevel(std::vector<game::BallType> types, game::LevelMode mode = game::LevelMode::ClearAll) {
        auto info = std::make_shared<game::LevelInfo>();
        info->Mode = mode;
        game::LevelRow row;
        for (game::BallType t : types) row.Tiles.emplace_back(t, 1, game::BallCoverType::None);
        info->TileRows.push_back(row);
        info->Rows = 1;
        info->Columns = static_cast<int>(types.size());
        auto pair = std::make_shared<game::LevelDataPair>();
        pair->levelInfo = info;
        // The board state is made from the level info, so the tile row and the sizes have to be
        // filled in before.
        pair->levelData = std::make_shared<game::BoardState>(info);
        game::LevelManager::Instance().level = pair;
        // The board as built: one ball of each kind in row 0.
        for (std::size_t c = 0; c < types.size(); ++c) {
            auto* ball = engine::GameObject::Create("Ball")->AddComponent<game::BaseBall>();
            ball->ballType = types[c];
            ball->SetRowColumn(0, static_cast<int>(c));
        }
    }
    static void UseGuides(const std::string& rows) {
        // This table replaces the built-in guides, so a test sees only the rows it gives. The load
        // must follow, as it is what puts the new table in force.
        SetRemoteTable("Guidance", "{\"ValueList\":[" + rows + "]}");
        game::ConfigRegistry::LoadGuidanceConfig();
    }

    // Every test gets its own fixture object, so the count starts at 0 each time.
    int continued = 0;
};

TEST_F(HubGuidanceTest, ClickGuidesWithoutTheirPanelSkipThemselvesAndTheGuideIsDone) {
    // Built-in guide 1: two click steps in the level display of level 1, which is not open.
    PlayerDataHub::TryShowGuidance(PlayerDataHub::GameUIPanel, 1, Count());
    // Skipping the steps takes a frame before the result is checked.
    Frames(1);
    EXPECT_EQ(Shown(), "-");
    EXPECT_EQ(continued, 1);
    // A guide whose steps were all skipped counts as done and is saved, although the player saw
    // nothing of it.
    EXPECT_TRUE(PlayerDataHub::IsGuidanceDone(1));
    EXPECT_EQ(game::LocalSaveStore::Instance().Get(PlayerDataHub::GuidanceData, std::string()), "[1]");

    PlayerDataHub::TryShowGuidance(PlayerDataHub::GameUIPanel, 1, Count());
    Frames(1);
    // A guide that is done goes on to the continuation without showing, so the count rises by one
    // per call.
    EXPECT_EQ(continued, 2);
    // The preview's guide of level 3 likewise.
    PlayerDataHub::TryShowGuidance(PlayerDataHub::EnterLevelPreviewPanel, 3, nullptr);
    EXPECT_TRUE(PlayerDataHub::IsGuidanceDone(3));
}

TEST_F(HubGuidanceTest, AGuideStartingWithACardShowsEveryTime) {
    UseGuides(R"({"ID":30,"PanelName":"EnterLevelPreviewPanel","Level":3,"TypeName":"",
                  "Detail":[{"emType":"Anima_Bomb","Id":0,"TipDesc":"Tip"}]})");
    // The second round is the point: the guide is marked done after the first tap and still shows
    // again, unlike a guide of click steps.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PlayerDataHub::TryShowGuidance(PlayerDataHub::EnterLevelPreviewPanel, 3, Count());
        EXPECT_EQ(Shown(), "30/1");
        Tap();
        EXPECT_EQ(Shown(), "-");
        EXPECT_TRUE(PlayerDataHub::IsGuidanceDone(30));
    }
    EXPECT_EQ(continued, 2);

    // With guides banned only click guides show.
    SetRemoteTable("appConfig", R"({"BanGuide":true})");
    game::ConfigRegistry::LoadABTestConfig();
    PlayerDataHub::TryShowGuidance(PlayerDataHub::EnterLevelPreviewPanel, 3, Count());
    Frames(1);
    EXPECT_EQ(Shown(), "-");
    // The banned card guide is passed over, but its continuation still runs.
    EXPECT_EQ(continued, 3);
}

TEST_F(HubGuidanceTest, AStepWithoutItsAssetClosesTheOverlayAndTheGameGoesOn) {
    // The first step has no panel to point at and is skipped; the second names a card for which
    // there is no prefab.
    UseGuides(R"({"ID":40,"PanelName":"GameUIPanel","Level":8,"TypeName":"",
                  "Detail":[{"emType":"ButClickGuid","Id":1,"TipDesc":"a"},{"emType":"NoSuchCard","Id":0,"TipDesc":"b"}]})");
    PlayerDataHub::TryShowGuidance(PlayerDataHub::GameUIPanel, 8, Count());
    Frames(1);
    EXPECT_EQ(Shown(), "-");
    EXPECT_EQ(continued, 1);
    // The message names the guide and the type of the step that could not be shown.
    EXPECT_TRUE(Logged("新手引导错误：40 , NoSuchCard"));
    // Unlike a guide with skipped click steps, one that failed is not marked done.
    EXPECT_FALSE(PlayerDataHub::IsGuidanceDone(40));

    // Skipped animations skip the guides.
    game::GameController::Instance().skipAnimation = true;
    PlayerDataHub::TryShowGuidance(PlayerDataHub::GameUIPanel, 8, Count());
    // No frame has to pass here: with animations skipped the continuation runs within the call.
    EXPECT_EQ(continued, 2);
    EXPECT_TRUE(Logged(" -- 跳过新手引导 动画等内容 --"));
}

TEST_F(HubGuidanceTest, ABallTypeIsIntroducedInTheFirstLevelThatHoldsIt) {
    // The plain ball brings no guide of its own; the arrows are kept under the name A34.
    PlayLevel({game::BallType::BaseColor, game::BallType::Arrows});  // A34: built-in guide 105
    PlayerDataHub::TryShowGuidance(PlayerDataHub::GameUIPanel, 5, Count());
    EXPECT_EQ(Shown(), "105/1");
    Tap();
    EXPECT_EQ(continued, 1);
    // Introduced types are saved under their own key, apart from the numbers of finished guides.
    EXPECT_EQ(game::LocalSaveStore::Instance().Get(PlayerDataHub::GuidanceTypeData, std::string()), R"(["A34"])");

    // The same board again: the type is already on the list, so no card comes and the game goes
    // straight on.
    PlayerDataHub::TryShowGuidance(PlayerDataHub::GameUIPanel, 5, Count());
    Frames(1);
    EXPECT_EQ(Shown(), "-");
    EXPECT_EQ(continued, 2);

    // A way-finding level brings the balloon (A90) though no tile holds it.
    PlayLevel({game::BallType::BaseColor}, game::LevelMode::GuideWayFinding);
    PlayerDataHub::TryShowGuidance(PlayerDataHub::GameUIPanel, 7, Count());
    // The guide follows from the mode of the level, since its only tile is a plain ball.
    EXPECT_EQ(Shown(), "109/1");
    Tap();
    EXPECT_EQ(continued, 3);
    // New types are added at the end, so the list keeps the order of introduction.
    EXPECT_EQ(game::LocalSaveStore::Instance().Get(PlayerDataHub::GuidanceTypeData, std::string()), R"(["A34","A90"])");
}

TEST_F(HubGuidanceTest, SkillsUnlockByLevelAndTypeTwoIsSelectedToo) {
    SetRemoteTable("SkillConfig", R"({"ValueList":[
        {"ItemId":20001,"Type":1,"UnlockLevel":5},{"ItemId":20002,"Type":2,"UnlockLevel":5},
        {"ItemId":20003,"Type":2,"UnlockLevel":6},{"ItemId":20004,"Type":3,"UnlockLevel":1}]})");
    game::ConfigRegistry::LoadSkillConfig();
    game::LocalSaveStore::Instance().Set(PlayerDataHub::SkillDataKey, std::string());
    PlayerDataHub::LoadSkillData();  // level 1
    EXPECT_FALSE(PlayerDataHub::IsSkillUnlocked(20001));

    // The limit is inclusive: the skills with unlock level 5 open, the one with level 6 does not.
    PlayerDataHub::UnlockSkillsUpTo(5);
    EXPECT_TRUE(PlayerDataHub::IsSkillUnlocked(20001));
    EXPECT_TRUE(PlayerDataHub::IsSkillUnlocked(20002));
    EXPECT_FALSE(PlayerDataHub::IsSkillUnlocked(20003));
    EXPECT_FALSE(PlayerDataHub::IsSkillUnlocked(20004));  // type 3 never unlocks by level
    // Skill 20001 of type 1 is unlocked as well, but only type 2 is also selected for the player.
    EXPECT_EQ(PlayerDataHub::m_SkillData->SelectedList, (std::vector<int32_t>{20002}));

    // Passing level 5 unlocks the skills of level 6.
    PlayerDataHub::MarkLevelsPassedUpTo(5);
    EXPECT_TRUE(PlayerDataHub::IsSkillUnlocked(20003));
    // Already unlocked skills are not added a second time, and the new one goes to the end of both
    // lists.
    EXPECT_EQ(game::LocalSaveStore::Instance().Get(PlayerDataHub::SkillDataKey, std::string()),
              R"({"UnlockedList":[20001,20002,20003],"SelectedList":[20002,20003]})");

    // Deselecting twice must do no harm. This list is separate from the preview's default choice,
    // which still answers true for 20002 below.
    PlayerDataHub::SetSkillSelected(20002, false);
    PlayerDataHub::SetSkillSelected(20002, false);
    EXPECT_EQ(PlayerDataHub::m_SkillData->SelectedList, (std::vector<int32_t>{20003}));
    // The built-in item settings select every booster by default.
    EXPECT_TRUE(PlayerDataHub::IsPreviewItemSelected(20002));

    PlayerDataHub::AddTempEndlessSkill(7);
    // A repeated entry is dropped here, while the fight items below keep both copies.
    PlayerDataHub::AddTempEndlessSkill(7);
    EXPECT_TRUE(PlayerDataHub::IsTempEndlessSkill(7));
    EXPECT_EQ(PlayerDataHub::m_listTempEndlessSkill->size(), 1u);
    PlayerDataHub::ClearTempEndlessSkills();
    EXPECT_FALSE(PlayerDataHub::IsTempEndlessSkill(7));
    PlayerDataHub::AddSelectedFightItem({20001, true, 1});
    PlayerDataHub::AddSelectedFightItem({20001, true, 1});
    EXPECT_EQ(PlayerDataHub::m_SlectedItemToFight->size(), 2u);
    PlayerDataHub::ClearSelectedFightItems();
    // Clearing removes the list itself and does not just empty it, so later readers must expect no
    // list at all.
    EXPECT_FALSE(PlayerDataHub::m_SlectedItemToFight);
}

TEST_F(HubGuidanceTest, TheRatePopupComesAtItsLevelsUntilThePlayerRates) {
    SetRemoteTable("GlobalConfig", R"({"VoteConfig":{"VoteOpenLevelList":[10,30]}})");
    game::ConfigRegistry::LoadGlobalConfig();
    EXPECT_FALSE(PlayerDataHub::IsPreviewItemSelected(20001));  // this table has no item settings
    // The first entry is 10, so level 9 comes too early.
    EXPECT_FALSE(PlayerDataHub::IsVoteDue(9));
    EXPECT_TRUE(PlayerDataHub::IsVoteDue(10));
    EXPECT_TRUE(PlayerDataHub::IsVoteDue(30));  // an entry passed unwon still asks
    // The number of counted opens picks the entry to compare with: after one it is 30, so level 10
    // no longer asks and level 30 still does.
    PlayerDataHub::CountVoteOpen(10);
    EXPECT_FALSE(PlayerDataHub::IsVoteDue(10));
    EXPECT_TRUE(PlayerDataHub::IsVoteDue(30));

    // Due: the popup opens and holds the continuation until it closes.
    ASSERT_TRUE(game::PanelMgr::bCheckExist());
    PlayerDataHub::TryShowVotePanel(30, Count());
    // The popup is open now, so the game must still be waiting.
    EXPECT_EQ(continued, 0);
    EXPECT_NE(game::PanelMgr::Instance().GetPanelById("VoteUIPanel"), nullptr);
    game::PanelMgr::Instance().DestoryPanel("VoteUIPanel");
    game::GameController::eGameMode = game::GameMode::Event;  // never during an event level
    PlayerDataHub::TryShowVotePanel(30, Count());
    EXPECT_EQ(continued, 1);

    PlayerDataHub::MarkVoted();
    // A rating ends the question for good, even at level 30, which was due a moment ago.
    EXPECT_FALSE(PlayerDataHub::IsVoteDue(30));
    // The count is still 1: showing the popup through TryShowVotePanel did not raise it,
    // CountVoteOpen did.
    EXPECT_EQ(game::LocalSaveStore::Instance().Get(PlayerDataHub::VoteDataKey, std::string()),
              R"({"m_bVoted":true,"m_nOpenVoteCount":1})");
    // A second counted open uses up both entries, so the next check must cope with a count of 2
    // against a list of two.
    PlayerDataHub::CountVoteOpen(30);
    EXPECT_FALSE(PlayerDataHub::IsVoteDue(30));  // past the list
}

}  // namespace
