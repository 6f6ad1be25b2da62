// The level-start preview and its booster row: what is chosen on opening,
// what a tap changes, the guide's grant, play with and without a heart, the
// video start, the golden-league file and a level that does not load.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/LevelManager.h"
#include "game/data/CloudLevelInfo.h"
#include "game/fight/LevelPreviewFixture.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/rewards/BuyEnergyUIPanel.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shop/BuyItemUIPanel.h"

using game::EnterLevelPreviewPanel;
using game::PlayerDataHub;
using game::SelectSkillPanel;
using game::SkillSelectButton;

namespace {

// An empty Ref counts as inactive, and activeSelf reads only the object's own flag, so a hidden
// parent does not matter here.
bool Active(const engine::Ref<engine::Transform>& t) { return t && t->gameObject()->activeSelf(); }
// The badge is the parent object of the time text, so its flag is the one that tells whether the
// time is on show.
bool BadgeShown(const SkillSelectButton& b) {
    return b.TxtTime && b.TxtTime->transform()->parent()->gameObject()->activeSelf();
}

}  // namespace

TEST_F(LevelPreviewTest, OpeningChoosesFreeAndRememberedBoosters) {
    // winInRow goes to the row's Init, and chosen is the expected map in the "id:free" or
    // "id:paid" form that Chosen writes, ordered as the map iterates.
    struct Case {
        const char* name;
        std::function<void()> setup;
        int32_t winInRow;
        const char* chosen;
        bool defaultChoice = false;
    };
    // A remembered booster needs a count to be chosen: 20001 with 2 comes out paid, 20002 with
    // none stays off. By default only one of the owned is taken, 20002 out of 20002 and 20004. The
    // two streak cases share the same reward data and differ only in winInRow, 1 against 0. Item
    // 30002 runs a timer that makes 20001 free.
    const Case cases[] = {
        {"nothing owned", [] {}, 0, ""},
        {"remembered with a count", [] { Give(20001, 2), PlayerDataHub::SetSkillSelected(20001, true); }, 0,
         "20001:paid"},
        {"remembered without a count", [] { PlayerDataHub::SetSkillSelected(20002, true); }, 0, ""},
        {"owned but not remembered", [] { Give(20002, 4); }, 0, ""},
        {"owned, chosen by default", [] { Give(20002, 4), Give(20004, 1); }, 0, "20002:paid", true},
        {"streak rewards", [] {}, 1, "20004:free,20005:free"},
        {"streak off", [] {}, 0, ""},
        // Last: a running timer stays.
        {"timed booster running", [] { Give(30002, 600); }, 0, "20001:free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts and remembered choices live on between cases, so they are wiped first. Only the
        // four booster ids are covered, which is why the timer of 30002 would leak into a case
        // placed after it.
        ClearBoosters();
        game::WinInRowConfig streak;
        // One list entry holds both ids, separated by a comma, and a progress of 1 reaches that
        // entry, so both come as free boosters.
        streak.RewardList = {"20004,20005"};
        PlayerDataHub::m_WinInRowModel = streak;
        PlayerDataHub::m_WinInRowData = game::WinInRowData{};
        PlayerDataHub::m_WinInRowData->m_nWinInRowProgress = 1;
        // The setting is read from the loaded config, so it has to be in place before the preview
        // opens and makes its choice.
        UseDefaultChoice(c.defaultChoice);
        c.setup();
        Open(5);
        SelectSkillPanel* row = Row();
        ASSERT_NE(row, nullptr);
        // The row was already set up when the panel opened; this second Init gives it the case's
        // own streak value, and the expected choice is what this call leaves.
        row->Init(5, c.winInRow);
        EXPECT_EQ(Chosen(row), c.chosen);
        game::PanelMgr::Instance().DestoryPanel<EnterLevelPreviewPanel>();
        Frames(1);
    }
}

TEST_F(LevelPreviewTest, ATimedBoosterShowsItsTimeInPlaceOfTheMark) {
    Give(30002, 90);
    Open(5);
    SkillSelectButton* b = Row()->GetSkillBut(20001);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(BadgeShown(*b));
    EXPECT_FALSE(Active(b->ImgSelected));
    // The expected text is built from the time left in the store at this moment. A fixed text for
    // 90 seconds could fail, because frames have run since the item was given.
    EXPECT_EQ(b->TxtTime->text(), game::FormatUtils::FormatSecondsText(Items().GetItemData(20001)->ExpireCD));
    // Free: a tap keeps it.
    TapBooster(20001);
    EXPECT_EQ(Chosen(Row()), "20001:free");
}

TEST_F(LevelPreviewTest, ARepeatedStreakRewardIsTakenOnceAndLogged) {
    game::WinInRowConfig streak;
    // The same id stands twice in one entry. The map can hold it once, so the second is dropped
    // with a log line and the choice reads "20004:free" a single time.
    streak.RewardList = {"20004,20004"};
    PlayerDataHub::m_WinInRowModel = streak;
    PlayerDataHub::m_WinInRowData = game::WinInRowData{};
    PlayerDataHub::m_WinInRowData->m_nWinInRowProgress = 1;
    Open(5);
    Row()->Init(5, 1);
    EXPECT_EQ(Chosen(Row()), "20004:free");
    EXPECT_GE(LogCount("given twice"), 1);
    // A free booster cannot be taken off.
    TapBooster(20004);
    EXPECT_EQ(Chosen(Row()), "20004:free");
}

TEST_F(LevelPreviewTest, TapsTogglePaidBoostersAndSendTheUnownedToTheShop) {
    Give(20002, 1);
    Open(5);
    TapBooster(20002);
    EXPECT_EQ(Chosen(Row()), "20002:paid");
    // The tap changes two places: the row's map for this level and the remembered choice in the
    // hub, which a later opening reads. Both must follow each tap, on and off.
    EXPECT_TRUE(PlayerDataHub::IsPreviewItemSelected(20002));
    // The count badge gives way while the booster is chosen. A button without a count image passes
    // null here, and Active reads that as hidden.
    EXPECT_FALSE(
        Active(Row()->GetSkillBut(20002)->ImgNum.get() ? Row()->GetSkillBut(20002)->ImgNum->transform() : nullptr));
    TapBooster(20002);
    EXPECT_EQ(Chosen(Row()), "");
    EXPECT_FALSE(PlayerDataHub::IsPreviewItemSelected(20002));

    // Not owned: the buy popup opens for it and nothing is chosen.
    TapBooster(20005);
    Frames(2);
    auto* buy = game::PanelMgr::Instance().GetPanel<game::BuyItemUIPanel>();
    ASSERT_NE(buy, nullptr);
    // The popup must carry the id of the tapped button, since the row itself keeps no choice for a
    // booster with a count of 0.
    EXPECT_EQ(buy->m_SkillModel.ItemId, 20005);
    EXPECT_EQ(Chosen(Row()), "");
    // Bought meanwhile: the row shows the new count.
    Give(20005, 3);
    EXPECT_EQ(Row()->GetSkillBut(20005)->TxtNum->text(), "3");
}

TEST_F(LevelPreviewTest, AButtonNameWithoutANumberReadsAsItemZero) {
    struct Case {
        const char* name;
        int32_t id;
    };
    // The number is what follows the last underscore, so "Prop_2_20004" gives 20004 and not 2.
    // Without an underscore the whole name is read, as in "20005", and text that is no number, or
    // nothing at all, gives 0.
    const Case cases[] = {
        {"Prop_20001", 20001}, {"Prop_x", 0}, {"Prop_", 0}, {"20005", 20005}, {"Prop_2_20004", 20004}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkillSelectButton::ParseSkillId(c.name), c.id);
    }
}

TEST_F(LevelPreviewTest, TheGuideGivesItsBoostersOnceHoweverOftenTheRowRedraws) {
    // The built-in guide of level 3 points at booster 20001.
    ASSERT_EQ(Owned(20001), 0);
    Open(3);
    EXPECT_EQ(Owned(20001), 3);
    // Three things could repeat the grant: a direct refresh, the redraw after an item change, and
    // a second opening of the same level. A repeat in one of them would raise the count from 3 to
    // 6.
    Row()->RefreshSelection();
    Give(20002, 1);  // an item change redraws the row
    game::PanelMgr::Instance().DestoryPanel<EnterLevelPreviewPanel>();
    Frames(1);
    Open(3);
    EXPECT_EQ(Owned(20001), 3);
}

TEST_F(LevelPreviewTest, OpeningMakesTheLevelCurrentAndShowsItsHeader) {
    Open(3);
    EnterLevelPreviewPanel* p = Preview();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->levelInfo);
    EXPECT_EQ(p->levelInfo->LevelNumber, 3);
    EXPECT_EQ(game::LevelManager::Instance().currentLevel, 3);
    // currentLevel is the level the player is on, currentUseLevel the number of the file it is
    // played from. For a main-line level like this one they are equal; past the last main-line
    // level they part.
    EXPECT_EQ(game::LevelManager::Instance().currentUseLevel, 3);
    EXPECT_EQ(p->Img_star->sprite(), "Sprites/Atlas/Common/Common_star_0");
    EXPECT_FALSE(p->Txt_goalDes->text().empty());
    // Searching backwards from position 0 can match only at the very start, so npos means the text
    // does not begin with the key's prefix.
    EXPECT_EQ(p->Txt_goalDes->text().rfind("LevelModeDesc_", 0), std::string::npos) << "a text, not its key";
}

TEST_F(LevelPreviewTest, AGoldenLeagueLevelPlaysAMainLineFileThatLoads) {
    const int32_t max = PlayerDataHub::GetMaxLevel();
    ASSERT_GT(max, 1);
    // The file is drawn anew at each opening, so several rounds are played and only the range of
    // the result is checked.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Open(max + 7);
        EnterLevelPreviewPanel* p = Preview();
        ASSERT_TRUE(p && p->levelInfo);
        // The level info keeps the number that was asked for, max + 7, although its content comes
        // from another file; only currentUseLevel tells which one.
        EXPECT_EQ(p->levelInfo->LevelNumber, max + 7);
        const int32_t played = game::LevelManager::Instance().currentUseLevel;
        // The built-in files end far below 100: any of them.
        EXPECT_GE(played, 1);
        EXPECT_LT(played, 100);
        game::PanelMgr::Instance().DestoryPanel<EnterLevelPreviewPanel>();
        Frames(1);
    }
    // A file from 100 up is drawn before those below.
    WriteAsset("Levels/150.txt", LevelText(150, 20));
    // With 150 as the one file from 100 up, the draw has a single outcome and can be compared
    // exactly.
    Open(max + 7);
    EXPECT_EQ(game::LevelManager::Instance().currentUseLevel, 150);
    ASSERT_TRUE(Preview()->levelInfo);
    EXPECT_EQ(Preview()->levelInfo->LevelNumber, max + 7);
}

TEST_F(LevelPreviewTest, PlayHandsTheBoostersOverAndMarksTheAttempt) {
    Give(20002, 1);
    Open(3);
    TapBooster(20002);
    // Checked before play so that the true found afterwards can only come from the press.
    ASSERT_FALSE(Energy().m_EnergyData().ForceMinus);
    // The start action runs within this press, so starts is already 1 on the next line, while the
    // closed panel needs the frames further down to disappear.
    Press(Preview()->ExBtn_paly.get());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Energy().m_EnergyData().ForceMinus);
    EXPECT_EQ(Handed(), "20002:paid");
    Frames(2);
    EXPECT_EQ(Preview(), nullptr);
}

TEST_F(LevelPreviewTest, PlayWithoutAStartActionClosesAndRisksNoHeart) {
    struct Case {
        const char* name;
        int32_t level;
    };
    for (const Case& c : {Case{"level 0", 0}, Case{"level 5", 5}}) {
        SCOPED_TRACE(c.name);
        // Without a start action Open receives an empty function. Play must then close the panel
        // without calling it and without setting ForceMinus, even though the player has energy.
        Open(c.level, false);
        ASSERT_NE(Preview(), nullptr);
        Press(Preview()->ExBtn_paly.get());
        Frames(2);
        EXPECT_EQ(Preview(), nullptr);
        EXPECT_FALSE(Energy().m_EnergyData().ForceMinus);
    }
    // Without any argument it shows level 0.
    game::PanelMgr::Instance().ShowPop<EnterLevelPreviewPanel>();
    Frames(2);
    EXPECT_EQ(Preview()->_curLevel, 0);
}

TEST_F(LevelPreviewTest, WithoutAHeartPlayOpensTheEnergyPopupAndReopensTheCurrentLevel) {
    // Emptied before the opening, so that play finds no heart and turns to the popup in place of
    // the start action.
    DrainEnergy();
    Open(2);
    Press(Preview()->ExBtn_paly.get());
    Frames(2);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(Preview(), nullptr);
    auto* energy = game::PanelMgr::Instance().GetPanel<game::BuyEnergyUIPanel>();
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->m_nFromType, 1);
    // Energy bought: the popup's close opens the player's current level.
    Energy().bAddEnergy(1);
    // The popup's callback is called directly, as its close would do. It must come after the
    // energy is added, or the play further down would end in the popup again.
    energy->m_onClickCallBack();
    Frames(2);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->_curLevel, PlayerDataHub::GetCurrentLevel());
    Press(Preview()->ExBtn_paly.get());
    // Only the action passed to the first Open raises this counter, so a 1 shows that the reopened
    // preview still holds that same action.
    EXPECT_EQ(starts, 1);
}

TEST_F(LevelPreviewTest, TheVideoStartPaysOnlyAfterACompletedView) {
    struct Case {
        const char* name;
        bool watched;
        bool energy;
        int starts;
        bool videoShown;
    };
    // An unfinished video is shown but starts nothing. Without a heart the video is not even asked
    // for: the energy check comes first, so watched = true has no effect there.
    const Case cases[] = {
        {"watched", true, true, 1, true},
        {"not watched", false, true, 0, true},
        {"no heart", true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter and the list of placements belong to the fixture and add up over the cases,
        // so each case starts them from zero.
        starts = 0;
        placements.clear();
        videoWatched = c.watched;
        Energy().SetForceQuit(false);
        if (!c.energy) DrainEnergy();
        Open(5);
        ASSERT_NE(Preview(), nullptr);
        Press(Preview()->m_AdBut.get());
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(!placements.empty(), c.videoShown);
        if (c.videoShown) {
            EXPECT_EQ(placements.front(), EnterLevelPreviewPanel::kAdPlacement);
        }
        if (c.starts) {
            ASSERT_TRUE(PlayerDataHub::m_SlectedItemToFight);
            // Nothing else was chosen, so the list handed over holds just the booster won by the
            // video, and it is free.
            ASSERT_EQ(PlayerDataHub::m_SlectedItemToFight->size(), 1u);
            EXPECT_TRUE(PlayerDataHub::m_SlectedItemToFight->front().FreeUse);
            EXPECT_TRUE(Energy().m_EnergyData().ForceMinus);
        }
        game::PanelMgr::Instance().DestoryAllPanel();
        Frames(1);
        Energy().bAddEnergy(5);
    }
}

TEST_F(LevelPreviewTest, WithAllFourBoostersChosenNoVideoIsOffered) {
    for (int32_t id : {20001, 20002, 20004, 20005}) Give(id, 1);
    Open(5);
    // Opening may already have chosen one of the owned boosters, and a tap would remove it, so
    // only the missing ones are tapped.
    for (int32_t id : {20001, 20002, 20004, 20005})
        if (!Row()->m_mapSelectSkillToFight.count(id)) TapBooster(id);
    // A result of 0 means no booster is left to give. The video button relies on it and neither
    // shows a video nor starts the level.
    EXPECT_EQ(Row()->WatchAdGetRandomSkill(), 0);
    Press(Preview()->m_AdBut.get());
    EXPECT_TRUE(placements.empty());
    EXPECT_EQ(starts, 0);
    // One taken off: the video is offered again.
    TapBooster(20005);
    Press(Preview()->m_AdBut.get());
    EXPECT_EQ(placements.size(), 1u);
    EXPECT_EQ(starts, 1);
    // With the other three chosen, 20005 is the only candidate for the random gift, which makes
    // the result certain.
    EXPECT_EQ(PlayerDataHub::m_SlectedItemToFight->back().PropId, 20005);
}

TEST_F(LevelPreviewTest, ALevelThatDoesNotLoadCannotStart) {
    // A number this far up has no level file, yet the panel still opens, with its level info
    // empty.
    Open(PlayerDataHub::DeclineStartLevel + 999);
    EnterLevelPreviewPanel* p = Preview();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->levelInfo);
    EXPECT_GE(LogCount("does not load"), 1);
    // The video button goes first because play closes the panel, and p must not be used after
    // that.
    Press(p->m_AdBut.get());
    EXPECT_TRUE(placements.empty());
    Press(p->ExBtn_paly.get());
    Frames(2);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(Energy().m_EnergyData().ForceMinus);
    EXPECT_EQ(Preview(), nullptr);
}

TEST_F(LevelPreviewTest, CloseRunsTheCloseActionAndACloudUpdateOfAnotherLevelChangesNothing) {
    Open(5);
    int closed = 0;
    // Set on the open panel, since Open takes only the level and the start action. The count must
    // be exactly 1, so a close that ran it twice would fail too.
    Preview()->m_closeCallBack = [&closed] { ++closed; };
    game::CloudLevelInfo other;
    // The update names level 6 while the preview shows 5, so the panel has to compare ids before
    // it takes anything from the event.
    other.Id = 6;
    game::GameEventBus::Instance().Send(game::DataEventNames::CloudLevelUpdated, other);
    EXPECT_EQ(Preview()->_curLevel, 5);
    Press(Preview()->ExBtn_close.get());
    Frames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(starts, 0);
}

TEST_F(LevelPreviewTest, TheCarouselComesBackAfterFourSteps) {
    Open(5);  // the carousel started a frame or two ago
    engine::Transform* ad = Preview()->m_AdBut->transform();
    auto img = [ad](int i) { return ad->Find("GameObject/Img_" + std::to_string(i)); };
    auto xs = [&img] {
        std::vector<float> v;
        for (int i = 1; i <= 4; ++i) v.push_back(img(i)->localPosition().x);
        return v;
    };
    // A step moves for 1 s, then rests 0.5 s; sampled in the rests.
    Play(1.2f);
    // Each step moves an image 50 to the left. The first goes -50, -100, then 50 by way of 100,
    // then 0 and -50 again, which closes the loop after four steps.
    EXPECT_EQ(xs(), (std::vector<float>{-100, -50, 0, 50}));
    // Scale follows position: the image at x = 0 is full size, and its neighbour at -50 is half
    // that.
    EXPECT_FLOAT_EQ(img(3)->localScale().x, 1.0f) << "arrived at the centre";
    EXPECT_FLOAT_EQ(img(2)->localScale().x, 0.5f);
    Play(1.5f);
    EXPECT_EQ(xs(), (std::vector<float>{50, -100, -50, 0})) << "the one that left waited at 100";
    Play(3.0f);
    // The fourth rest: one step from the start again.
    EXPECT_EQ(xs(), (std::vector<float>{-50, 0, 50, -100}));
}
