// The decline map: where the avatar stands and what play shows on each
// opening, the box granted once after a win and the avatar's jump, the tips
// when the run is over, saved levels out of range, and a box that survives a
// popup that cannot open or a kill right after it was granted.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DeclineFixture.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/UILayers.h"

using game::DeclineItem;
using game::DeclineMainPanel;
using game::PlayerDataHub;

namespace {

class DeclineMapTest : public DeclineTest {
protected:
    static DeclineItem* NodeOf(DeclineMainPanel* map, int level) { return map->m_ItemList.at(level - 1).get(); }
    static float AvatarOff(DeclineMainPanel* map, int level) {
        return Distance(map->m_ImageAvatar->position(), NodeOf(map, level)->GetAvatarPos());
    }
};

TEST_F(DeclineMapTest, EachOpeningPlacesTheAvatarGrantsDueBoxesAndJumps) {
    struct Case {
        const char* name;
        int cur, last, claims;
        int avatarAt;      // before any popup or jump
        const char* skin;  // the box popup's skin, or null for none
        int claimsAfter;
        int avatarAfter;  // once the popup and the jump are over
        const char* playAfter;
        int coins;  // the box's coins
    };
    const Case cases[] = {
        {"first opening", 1, 1, 0, 1, nullptr, 0, 1, "1", 0},       {"level 3 won", 4, 3, 1, 3, "bx22", 2, 4, "4", 100},
        {"reopened after that", 4, 4, 2, 4, nullptr, 2, 4, "4", 0}, {"a lost level", 5, 5, 2, 5, nullptr, 2, 5, "5", 0},
        {"level 15 won", 16, 15, 3, 15, "bx24", 4, 15, "15", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRun(c.cur, c.last, c.claims, Now());
        const int coins = Coins();
        DeclineMainPanel* map = OpenMap();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->m_ItemList.size(), 15u);
        EXPECT_LT(AvatarOff(map, c.avatarAt), 0.01f);
        EXPECT_EQ(Label(map->m_TxtPlay), std::to_string(c.avatarAt));
        EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nRewardBoxClaimCount, c.claimsAfter);
        game::RewardClaimPanel* popup = game::RewardClaimPanel::Current();
        if (c.skin) {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->m_SpineBox->skeletonInstance().initialSkinName, c.skin);
            EXPECT_LT(AvatarOff(map, c.avatarAt), 0.01f) << "the avatar waits for the popup";
            ClaimPopup();
        } else {
            EXPECT_EQ(popup, nullptr);
        }
        Play(0.8f);
        EXPECT_FALSE(map->isJumping());
        EXPECT_LT(AvatarOff(map, c.avatarAfter), 0.01f);
        EXPECT_EQ(Label(map->m_TxtPlay), c.playAfter);
        EXPECT_EQ(Coins(), coins + c.coins);
        EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nLastLevel, c.last < std::min(c.cur, 15) ? c.cur : c.last);
        map->CloseWithAnimation();
        ASSERT_TRUE(Until([] { return Map() == nullptr; }));
    }
}

TEST_F(DeclineMapTest, StonesAndBoxesFollowTheWonLevels) {
    SetRun(7, 7, 3, Now() - kDuration - 10);  // time up at 7
    DeclineMainPanel* map = OpenMap();
    ASSERT_NE(map, nullptr);
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        DeclineItem* node = NodeOf(map, level);
        const bool box = level == 3 || level == 7 || level == 15;
        const std::string stone = std::string(level <= 7 ? "levelopen" : "levelclose") + (box ? "2" : "");
        EXPECT_EQ(node->mImageIcon->sprite(), "Sprites/Atlas/Event/Decline/" + stone);
        EXPECT_EQ(node->mBoxAnim->gameObject()->activeSelf(), box);
        EXPECT_EQ(Label(node->mTextLv), std::to_string(level));
        if (box) {
            EXPECT_EQ(node->mBoxAnim->skeletonInstance().timeScale, level < 7 ? 1.0f : 0.0f);
        }
    }
    EXPECT_EQ(game::RewardClaimPanel::Current(), nullptr) << "level 6 has no box";
    map->m_BtnPlay->onClick().Invoke();
    EXPECT_EQ(TipOf(map), engine::Localization::GetTranslation("Decline4"));
    EXPECT_EQ(game::PanelMgr::Instance().GetPanelById("EnterLevelPreviewPanel"), nullptr);
}

TEST_F(DeclineMapTest, PlayEntersTheChallengeLevelAndFinishedShowsItsTip) {
    SetRun(7, 7, 3, Now());
    DeclineMainPanel* map = OpenMap();
    map->m_BtnPlay->onClick().Invoke();
    EXPECT_EQ(game::LevelManager::Instance().currentLevel, 110007);
    EXPECT_NE(game::PanelMgr::Instance().GetPanelById("EnterLevelPreviewPanel"), nullptr);
    EXPECT_EQ(TipOf(map), "");
    game::PanelMgr::Instance().DestoryPanel("EnterLevelPreviewPanel");
    map->ClosePanel();
    Frames(2);

    SetRun(16, 16, 4, Now());
    map = OpenMap();
    EXPECT_EQ(Label(map->m_TxtPlay), "15");
    map->m_BtnPlay->onClick().Invoke();
    EXPECT_EQ(TipOf(map), engine::Localization::GetTranslation("Decline3"));
}

TEST_F(DeclineMapTest, SavedLevelsOutOfRangeAreClampedForTheMap) {
    SetRun(40, -3, 9, Now());
    DeclineMainPanel* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->mCurLevel, 15);
    EXPECT_EQ(map->mLastLevel, 1);
    EXPECT_GE(LogCount("outside 1 to 16"), 2);
    Play(0.8f);
    EXPECT_LT(AvatarOff(map, 15), 0.01f);
}

// The box is booked with the item store and its count saved in one flush.
TEST_F(DeclineMapTest, ABoxIsCreditedAtOnceWhenThePopupCannotOpen) {
    const int before = Coins();
    SetRun(4, 3, 1, Now());
    // No popup layer: the reward popup cannot open; the map stands on another root.
    engine::Transform* popLayer = game::UILayers::s_popPanel.get();
    game::UILayers::s_popPanel = nullptr;
    DeclineMainPanel* map = game::PanelMgr::Instance().ShowPanel<DeclineMainPanel>(popLayer);
    ASSERT_NE(map, nullptr);
    Frames(3);
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nRewardBoxClaimCount, 2);
    EXPECT_EQ(LogCount("the reward popup cannot open"), 1);
    Play(0.8f);
    EXPECT_EQ(Label(map->m_TxtPlay), "4");
    game::UILayers::s_popPanel = popLayer;
}

TEST_F(DeclineMapTest, ABoxSurvivesAKillWhileItsPopupShows) {
    const int before = Coins();
    SetRun(4, 3, 1, Now());
    ASSERT_NE(OpenMap(), nullptr);
    ASSERT_NE(game::RewardClaimPanel::Current(), nullptr);
    Kill();
    LoadTable();
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nRewardBoxClaimCount, 2);
    // The next opening grants nothing again.
    game::PanelMgr::Instance().DestoryAllPanel();
    game::RewardClaimPanel::ResetForTests();
    Frames(2);
    ASSERT_NE(OpenMap(), nullptr);
    EXPECT_EQ(game::RewardClaimPanel::Current(), nullptr);
}

// Boxes whose box level does not rise with the level could never be granted.
TEST_F(DeclineMapTest, BoxLevelsThatDoNotRiseAreLoggedAtLoad) {
    SetRemoteTable("Decline", R"({"openLevel":30,"duration":60,"rechallangePrice":9,"declineModels":[
        {"level":9,"boxLevel":1,"itemGroup":[]},{"level":3,"boxLevel":2,"itemGroup":[]},
        {"level":6,"boxLevel":2,"itemGroup":[]},{"level":12,"boxLevel":3,"itemGroup":[]}]})");
    PlayerDataHub::InitDecline();
    EXPECT_EQ(LogCount("can never be granted"), 2);  // level 6 (2 after 2) and level 9 (1 after 2)

    std::ifstream in(std::string(BUBBLE_ASSETS_DIR) + "/Configs/Decline.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto builtIn = game::SaveDataSerializer::FromJson<game::DeclineConfig>(text);
    ASSERT_TRUE(builtIn);
    ASSERT_FALSE(builtIn->declineModels.empty());
    for (size_t i = 1; i < builtIn->declineModels.size(); ++i) {
        EXPECT_GT(builtIn->declineModels[i].level, builtIn->declineModels[i - 1].level);
        EXPECT_GT(builtIn->declineModels[i].boxLevel, builtIn->declineModels[i - 1].boxLevel);
    }
}

}  // namespace
