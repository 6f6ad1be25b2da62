// The pass popup and its rows on a fixed clock: the experience shown one level
// a step with the text one ahead, the season rules, the purchase through the
// local store (bought, failed, cancelled, answered after the panel closed) and
// the claims (a double tap, advertisement-marked rewards).

#include <gtest/gtest.h>

#include "MetaPanelFixture.h"
#include "game/rewards/PassCheckItem.h"
#include "game/rewards/PassCheckUIPanel.h"

using game::PassCheckItem;
using game::PassCheckUIPanel;
using game::PlayerDataHub;

namespace {

constexpr int64_t kNow = 1767225600;
// Used both in the pass table and as the store's product id; the two must match for the purchase
// to find its product.
constexpr const char* kPass = "com.bubbleshooter.pass";

// Rows 0 .. needs.size() - 1; row i needs needs[i]; row 1's free reward costs a video.
std::string Config(const std::vector<int>& needs, int periods = 3, const std::string& openLevel = "") {
    std::string rows;
    for (size_t i = 0; i < needs.size(); ++i)
        rows += Fill(R"({"exp":$0,"level":$1,"passAwards":[{"reward":"88888,$2","isAd":$3},)"
                     R"({"reward":"10001,1;10002,2","isAd":0}]},)",
                     needs[i], i, (i + 1) * 10, i == 1 ? 1 : 0);
    // Drops the comma after the last row. The list of needs must not be empty, since there would
    // be no character to drop.
    rows.pop_back();
    return Fill(R"({"periods":$0,"sku":"$1","openLevel":"$2","startTime":$3,"endTime":$4,)"
                R"("passLevelConfig":[$5]})",
                periods, kPass, openLevel, kNow - 60, kNow + 86400, rows);
}

// Fixture for the pass popup, with helpers to load a table, start a store that sells the pass and
// reach the rows on show.
class PassCheckTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        PassLevels(5);
    }
    // May be called again within a test. The season id in the table decides whether the progress
    // on record is kept or reset.
    void Configure(const std::string& json) {
        SetRemoteTable("PassCheckConfig", json);
        PlayerDataHub::InitPassCheck();
    }
    void StartPassStore(double answerSeconds = 0) {
        // The tests set answers before calling this, so that the script built here carries them.
        // The product must be in the script before the service is made from it, and the service
        // installed before OnInit.
        platform::LocalStoreScript s = Script();
        s.products.push_back({kPass, "Pass", "€4,99", 4.99, "EUR", true});
        s.answerSeconds = answerSeconds;
        store = std::make_shared<platform::LocalStoreService>(s);
        platform::StoreServices::Install(store);
        game::PurchaseMgr::Instance().OnInit();
        Frames(2);
    }
    // Looks the record up on each call, because some tests drop it and load it again; a kept
    // reference would dangle.
    static game::PassCheckData& Pass() { return *PlayerDataHub::m_PassCheckData; }
    PassCheckUIPanel* Open() {
        auto* p = game::PanelMgr::Instance().ShowPop<PassCheckUIPanel>();
        Frames(2);
        return p;
    }
    static PassCheckItem* RowOf(PassCheckUIPanel* p, int level) {
        // Gives null when there is no such item on show, so rows have to be scrolled into view
        // first.
        return dynamic_cast<PassCheckItem*>(p->m_LoopListView->GetShownItemByItemIndex(level));
    }
    static void Idle(PassCheckUIPanel* p) {
        // A timeout here ends only this helper, not the calling test, but the test is still marked
        // as failed.
        ASSERT_TRUE(Until([p] { return !p->m_bIsExpAniPlaying(); }, 20));
    }
};

TEST_F(PassCheckTest, WaitingExperienceIsShownOneLevelAStep) {
    Configure(Config({0, 10, 10, 50, 60, 100, 100}));
    Pass().m_nExpLevel = 2;
    Pass().m_nExp = 30;
    Pass().m_nWaitToAddExp = 100;
    PassCheckUIPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_bIsExpAniPlaying());
    EXPECT_FALSE(p->m_ScrollRect->enabled());
    // Locked while it plays: close and buy do nothing.
    Tap(p->BtnClose.get());
    Tap(p->ButBuy.get());
    EXPECT_EQ(LogCount("BuyClick"), 0);
    struct Step {
        int level, exp, wait;
    };
    // Starts at level 2 with 30 and 100 waiting. Level 3 needs 50, so 20 go in and 80 wait; level
    // 4 needs 60, so 20 wait; level 5 needs 100, so those 20 stay as progress.
    const Step steps[] = {{3, 0, 80}, {4, 0, 20}, {4, 20, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level * 100 + s.exp);
        // The waiting amount differs in each step, so it tells which step has been reached, and
        // level and experience can be checked at that moment.
        ASSERT_TRUE(Until([s] { return Pass().m_nWaitToAddExp == s.wait; }));
        EXPECT_EQ(Pass().m_nExpLevel, s.level);
        EXPECT_EQ(Pass().m_nExp, s.exp);
    }
    EXPECT_EQ(p->levelUps, 2);
    Idle(p);
    EXPECT_EQ(p->m_nCurrentLevel, 4);
    EXPECT_EQ(p->TxtFill->text(), "20/100");
    // The text counts from one while the record counts from zero, so level 4 reads "5".
    EXPECT_EQ(p->TxtLevel->text(), "5");
    EXPECT_TRUE(p->m_ScrollRect->enabled());
    PassCheckItem* row = RowOf(p, 4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ImgLine->sprite(), "Sprites/Atlas/PassCheckUI/PassCheckUI_2");
    EXPECT_EQ(RowOf(p, 2)->ImgLine->sprite(), "Sprites/Atlas/PassCheckUI/PassCheckUI_1");
    // The saved record holds the end state.
    PlayerDataHub::m_PassCheckData.reset();
    // With the record in memory dropped, these values can only come from the save.
    PlayerDataHub::InitPassCheck();
    EXPECT_EQ(Pass().m_nExpLevel, 4);
    EXPECT_EQ(Pass().m_nExp, 20);
}

TEST_F(PassCheckTest, TheTextRunsOneAheadOfTheBar) {
    Configure(Config({0, 50, 50}));
    Pass().m_nWaitToAddExp = 5;
    PassCheckUIPanel* p = Open();
    EXPECT_EQ(p->TxtFill->text(), "1/50");
    Play(0.25f);
    const float fill = p->ImgFill->fillAmount();
    // The shown number is the bar's amount plus one, cut to a whole number: a fill of 0.05 is 2.5
    // of 50 and reads "3/50". At the end the text drops the extra one and shows the true 5.
    EXPECT_EQ(p->TxtFill->text(), Fill("$0/50", static_cast<int>(fill * 50 + 1)));
    Idle(p);
    EXPECT_EQ(p->TxtFill->text(), "5/50");
    EXPECT_EQ(Pass().m_nExp, 5);
}

TEST_F(PassCheckTest, SeasonRules) {
    // A new season id resets levels, experience, claims and the purchase.
    Configure(Config({0, 10, 10}));
    Pass().m_nExpLevel = 2;
    Pass().m_nExp = 3;
    Pass().m_bBought = true;
    PlayerDataHub::MarkPassRewardClaimed(1, 0);
    // Same rows, but season 4 in place of 3; the id alone must cause the reset.
    Configure(Config({0, 10, 10}, 4));
    EXPECT_EQ(Pass().m_nPerioid, 4);
    EXPECT_EQ(Pass().m_nExpLevel, 0);
    EXPECT_EQ(Pass().m_nExp, 0);
    EXPECT_FALSE(Pass().m_bBought);
    EXPECT_FALSE(PlayerDataHub::IsPassRewardClaimed(1, 0));
    // The open range 10-20.
    struct Case {
        int passed;
        game::PassCheckStatus state;
    };
    // The season runs with 14 levels passed, but not with 8, and with 20 it is over.
    for (const Case& c : {Case{8, game::PassCheckStatus::Em_Ended}, Case{14, game::PassCheckStatus::Em_Going},
                          Case{20, game::PassCheckStatus::Em_Ended}}) {
        SCOPED_TRACE(c.passed);
        // The levels are set before Configure, because the status is worked out when the table is
        // loaded.
        PassLevels(c.passed);
        Configure(Config({0, 10}, 4, "10-20"));
        EXPECT_EQ(PlayerDataHub::m_emPassCheckStatus, c.state) << PlayerDataHub::GetCurrentLevel();
    }
}

TEST_F(PassCheckTest, BuyingThroughTheStore) {
    struct Case {
        const char* answer;
        bool bought;
    };
    // The successful purchase comes last: all cases share one season, so a bought pass would carry
    // over into a case after it.
    for (const Case& c : {Case{"fail", false}, Case{"cancel", false}, Case{"buy", true}}) {
        SCOPED_TRACE(c.answer);
        answers = {c.answer};
        ForgetShop();
        StartPassStore();
        Configure(Config({0, 10, 10}));
        // Rows 0 and 1 are reached and row 2 is not, which gives both kinds of paid lock to check
        // after the purchase.
        Pass().m_nExpLevel = 1;
        PassCheckUIPanel* p = Open();
        Idle(p);
        game::PassCheckItemCell* paid = RowOf(p, 1)->m_ItemMoney.get();
        EXPECT_TRUE(Shown(paid->ImgLock.get()));
        EXPECT_FALSE(Shown(paid->ButClaim.get()));
        Tap(p->ButBuy.get());
        Frames(5);
        EXPECT_EQ(Pass().m_bBought, c.bought);
        EXPECT_EQ(Shown(p->ButBuy.get()), !c.bought);
        EXPECT_EQ(Shown(p->ImgGot.get()), c.bought);
        EXPECT_EQ(game::RewardClaimPanel::Current(), nullptr);  // the pass grants no items itself
        if (c.bought) {
            // Reached rows' paid locks break open; the unreached row keeps its lock.
            ASSERT_TRUE(Until([p] { return Shown(RowOf(p, 1)->m_ItemMoney->ButClaim.get()); }));
            EXPECT_TRUE(Shown(RowOf(p, 0)->m_ItemMoney->ButClaim.get()));
            EXPECT_TRUE(Shown(RowOf(p, 2)->m_ItemMoney->ImgLock.get()));
        }
        p->OnCloseClick();
        // The old panel must be gone before the next case opens its own.
        ASSERT_TRUE(Until([] { return game::PanelMgr::Instance().GetPanel<PassCheckUIPanel>() == nullptr; }));
    }
}

TEST_F(PassCheckTest, APurchaseAnsweredAfterThePanelClosedStillBuysThePass) {
    answers = {"buy"};
    StartPassStore(1.0);
    Configure(Config({0, 10}));
    PassCheckUIPanel* p = Open();
    Idle(p);
    Tap(p->ButBuy.get());
    p->OnCloseClick();
    ASSERT_TRUE(Until([] { return game::PanelMgr::Instance().GetPanel<PassCheckUIPanel>() == nullptr; }));
    // The store answers after 1 s and the panel has closed sooner, so the purchase is still open
    // here. The 1.5 s below let the answer arrive with no panel to receive it.
    EXPECT_FALSE(Pass().m_bBought);
    Play(1.5f);
    EXPECT_TRUE(Pass().m_bBought);
    // Saved with the grant.
    PlayerDataHub::m_PassCheckData.reset();
    PlayerDataHub::InitPassCheck();
    EXPECT_TRUE(Pass().m_bBought);
}

TEST_F(PassCheckTest, AClaimTakesOnceWhateverTheTapsAndVideos) {
    Configure(Config({0, 10, 10}));
    Pass().m_nExpLevel = 1;
    PassCheckUIPanel* p = Open();
    Idle(p);
    // A double tap on the free reward of level 0.
    game::PassCheckItemCell* free0 = RowOf(p, 0)->m_ItemFree.get();
    ASSERT_TRUE(Shown(free0->ButClaim.get()));
    Tap(free0->ButClaim.get());
    Tap(free0->ButClaim.get());
    // The second tap must not queue another popup behind the first.
    EXPECT_EQ(game::RewardClaimPanel::HeldShows(), 0u);
    ASSERT_NE(game::RewardClaimPanel::Current(), nullptr);
    // Row 0 gives (0 + 1) * 10 coins.
    EXPECT_EQ(game::RewardClaimPanel::Current()->m_RewardList().front().ItemValue, 10);
    ClaimPopup();
    EXPECT_TRUE(PlayerDataHub::IsPassRewardClaimed(0, 0));
    EXPECT_TRUE(Shown(free0->ImgGot.get()));
    EXPECT_FALSE(Shown(free0->ImgLock.get()));
    EXPECT_FALSE(Shown(free0->ButClaim.get()));

    // Level 1's free reward costs a video: an unwatched one takes nothing, two late ones take once.
    game::PassCheckItemCell* ad1 = RowOf(p, 1)->m_ItemFree.get();
    EXPECT_TRUE(Shown(ad1->ImgAd.get()));
    videoWatched = false;
    Tap(ad1->ButClaim.get());
    EXPECT_FALSE(PlayerDataHub::IsPassRewardClaimed(1, 0));
    videoWatched = true;
    // Holds back the end of each video. Nothing is claimed until a video ends, so both taps get to
    // start one.
    holdVideo = true;
    Tap(ad1->ButClaim.get());
    Tap(ad1->ButClaim.get());
    ASSERT_EQ(heldVideos.size(), 2u);
    // The first video to end takes the reward. The second finds it taken, which logs one refusal
    // and queues no popup.
    for (auto& v : heldVideos) v();
    EXPECT_TRUE(PlayerDataHub::IsPassRewardClaimed(1, 0));
    EXPECT_EQ(game::RewardClaimPanel::HeldShows(), 0u);
    EXPECT_EQ(LogCount("pass reward 1/0 is not claimable"), 1);
    // One unwatched video and two held ones; the free reward of level 0 asked for none.
    EXPECT_EQ(placements, (std::vector<std::string>{"PassCheckReward", "PassCheckReward", "PassCheckReward"}));
    ClaimPopup();
}

TEST_F(PassCheckTest, RowsTheTableCannotMeanAreShownSafely) {
    // Row 2 needs 0, row 3 has one award; the record stands past the last row.
    SetRemoteTable(
        "PassCheckConfig",
        Fill(R"({"periods":3,"sku":"$0","openLevel":"","startTime":$1,"endTime":$2,)"
             R"("passLevelConfig":[{"exp":0,"level":0,"passAwards":[{"reward":"88888,1"},{"reward":"10001,1"}]},)"
             R"({"exp":10,"level":1,"passAwards":[{"reward":"88888,1"},{"reward":"10001,1"}]},)"
             R"({"exp":0,"level":2,"passAwards":[{"reward":"88888,1"},{"reward":"10001,1"}]},)"
             R"({"exp":5,"level":3,"passAwards":[{"reward":"88888,1"}]}]})",
             kPass, kNow - 60, kNow + 86400));
    PlayerDataHub::InitPassCheck();
    Pass().m_nExpLevel = 1;
    Pass().m_nWaitToAddExp = 50;
    PassCheckUIPanel* p = Open();
    Idle(p);
    // The 50 waiting would be enough for any row here, but level 2 needs 0, so the climb stops at
    // level 1 and the header reads "Max".
    EXPECT_EQ(Pass().m_nExpLevel, 1);  // nothing moves into a row that needs 0
    EXPECT_EQ(p->TxtLevel->text(), "Max");
    EXPECT_EQ(LogCount("pass level 2 needs 0 experience"), 1);
    Pass().m_nExpLevel = 3;
    Pass().m_bBought = true;
    // The panel keeps a level of its own for drawing, so it is set along with the record before
    // the rows are refreshed.
    p->m_nCurrentLevel = 3;
    p->m_LoopListView->MovePanelToItemIndex(3, 0);
    p->m_LoopListView->RefreshAllShownItem();
    PassCheckItem* last = RowOf(p, 3);
    ASSERT_NE(last, nullptr);
    // The row is reached and the pass is bought, yet with no second award to give, the paid cell
    // stays locked.
    EXPECT_TRUE(Shown(last->m_ItemMoney->ImgLock.get()));
    EXPECT_FALSE(Shown(last->m_ItemMoney->ButClaim.get()));
    // Logged once, although the row is drawn more than once.
    EXPECT_EQ(LogCount("pass level 3 has no award 1"), 1);
    // The last row is 3, so level 9 has no row to read a need from and the header must fall back
    // to "Max/Max".
    Pass().m_nExpLevel = 9;
    p->RefreshPassHeader();
    EXPECT_EQ(p->TxtFill->text(), "Max/Max");
}

}  // namespace
