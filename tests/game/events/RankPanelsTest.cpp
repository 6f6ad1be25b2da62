// The leaderboard popup and page from their assets: the first list, the tabs,
// the own row at 1000 in a copy of the hub's list, the pinned row, the jump
// buttons, the loading mask and its time-out, and what a failed download shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include <string>
#include <tuple>
#include <vector>

#include "RankFixture.h"
#include "engine/ui/Outline.h"
#include "game/framework/GameEventBus.h"

using game::MainRankUIPanel;
using game::PlayerDataHub;
using game::RankEntry;
using game::RankListPanel;
using game::RankType;
using game::RankUIPanel;

namespace {

class RankPanelTest : public RankTest {
protected:
    static void Send(const char* name) { game::GameEventBus::Instance().Send(name); }
    static void Loading(bool on) { game::GameEventBus::Instance().Send("RankLoading", on); }
    static void Tab(MainRankUIPanel*, int page) { game::GameEventBus::Instance().Send("OnChangeMainTab", page); }
    static std::string Names(const std::vector<RankEntry>& list) {
        std::string out;
        for (const RankEntry& e : list) out += (out.empty() ? "" : " ") + e.mid + ":" + std::to_string(e.RankNum);
        return out;
    }
};

TEST_F(RankPanelTest, PopupOpensOnTheWorldListWithOnlyTheVisibleRowsAndThePlayerAsRow1000) {
    Store(List(1000), List(39, 5));
    const std::string before = game::SaveDataSerializer::ToJson(*PlayerDataHub::m_AllRankData);
    RankUIPanel* p = OpenPopup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_emRankType, RankType::World);
    // Only the rows in view (and one above and below) exist.
    EXPECT_LE(p->m_Content->childCount(), 10);
    EXPECT_GE(ActiveRows(p), 6);  // the rows of the 762-high view
    ASSERT_NE(Row(p, 0), nullptr);
    EXPECT_EQ(TextAt(Row(p, 0), "Txt_Name")->text(), "p0");
    EXPECT_TRUE(Shown(Row(p, 0), "Img_Rank"));
    EXPECT_EQ(ImageAt(Row(p, 2), "Img_Rank")->sprite(), "Sprites/Atlas/RankUI/RankUI_3");
    EXPECT_FALSE(Shown(Row(p, 3), "Img_Rank"));
    // The player outside the list stands in for row 1000 of the panel's copy; the pinned row reads "999+".
    ASSERT_EQ(p->m_listShowingRankPack.size(), 1000u);
    EXPECT_EQ(p->m_listShowingRankPack[999].mid, Own().mid);
    EXPECT_EQ(p->m_MyRankPackModel.RankNum, 1001);
    EXPECT_TRUE(Shown(p->m_MyRankTrans.get(), ""));
    EXPECT_EQ(TextAt(p->m_MyRankTrans.get(), "Txt_Rank")->text(), "999+");
    EXPECT_EQ(ImageAt(p->m_MyRankTrans.get(), "")->sprite(), "Sprites/Atlas/RankUI/RankUI_Bar2");
    // The hub's lists and own entry are as they were.
    EXPECT_EQ(World()[999].mid, "m-999");
    EXPECT_EQ(game::SaveDataSerializer::ToJson(*PlayerDataHub::m_AllRankData), before);
    // The counters of the top area are off.
    EXPECT_FALSE(p->m_CoinNode->gameObject()->activeSelf());
    EXPECT_FALSE(p->m_EnergyNode->gameObject()->activeSelf());
    // The end of the list: the own row in place, the pinned one gone.
    p->AutoScroll(false);
    Run(1.2f);
    ASSERT_NE(Row(p, 999), nullptr);
    EXPECT_EQ(TextAt(Row(p, 999), "Txt_Name")->text(), "Me");
    EXPECT_EQ(TextAt(Row(p, 999), "Txt_Rank")->text(), "999+");
    EXPECT_FALSE(Shown(p->m_MyRankTrans.get(), ""));
}

TEST_F(RankPanelTest, TabsRedrawOnlyOnAChangeAndTakeTheirLooks) {
    Store(List(30, 12), List(39, 5));
    auto& loading = Record<bool>("RankLoading");
    RankUIPanel* popup = OpenPopup();
    MainRankUIPanel* page = OpenPage();
    ASSERT_TRUE(popup && page);
    loading.clear();
    popup->OnWorldTabClick();  // already shown
    EXPECT_TRUE(loading.empty());
    // The page has shown nothing yet and starts on the world type: its world tab does nothing.
    EXPECT_FALSE(page->m_bChangedPate);
    page->OnWorldTabClick();
    EXPECT_FALSE(page->m_bChangedPate);

    struct Case {
        RankListPanel* panel;
        RankType type;
        const char* world;
        const char* country;
    };
    const Case cases[] = {
        {popup, RankType::Locality, "RankUI/RankUI_But_3", "RankUI/RankUI_But_2"},
        {popup, RankType::World, "RankUI/RankUI_But_1", "RankUI/RankUI_But_4"},
        {page, RankType::Locality, "RankFullUI/tagdark1", "RankFullUI/taglight2"},
        {page, RankType::World, "RankFullUI/taglight1", "RankFullUI/tagdark2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.world));
        if (c.type == RankType::World) c.panel->OnWorldTabClick();
        else c.panel->OnCountryTabClick();
        EXPECT_EQ(c.panel->m_emRankType, c.type);
        EXPECT_EQ(c.panel->m_listShowingRankPack.size(), c.type == RankType::World ? 31u : 40u);
        EXPECT_EQ(ImageAt(c.panel->ExBtn_World->transform(), "")->sprite(), std::string("Sprites/Atlas/") + c.world);
        EXPECT_EQ(ImageAt(c.panel->ExBtn_Country->transform(), "")->sprite(),
                  std::string("Sprites/Atlas/") + c.country);
        engine::Transform* selected =
            (c.type == RankType::World ? c.panel->ExBtn_World : c.panel->ExBtn_Country)->transform()->Find("Text");
        engine::Transform* other =
            (c.type == RankType::World ? c.panel->ExBtn_Country : c.panel->ExBtn_World)->transform()->Find("Text");
        EXPECT_EQ(selected->gameObject()->GetComponent<engine::Text>()->color(), RankListPanel::kSelectedText);
        EXPECT_EQ(selected->gameObject()->GetComponent<engine::Outline>()->effectColor(),
                  RankListPanel::kSelectedOutline);
        EXPECT_EQ(other->gameObject()->GetComponent<engine::Text>()->color(), RankListPanel::kOtherText);
        EXPECT_EQ(other->gameObject()->GetComponent<engine::Outline>()->effectColor(), RankListPanel::kOtherOutline);
    }
}

TEST_F(RankPanelTest, PageWaitsForItsMenuTabAndEachRankEventSelectsItsTab) {
    Store(List(30, 12), List(39, 5));
    auto& loading = Record<bool>("RankLoading");
    MainRankUIPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_listShowingRankPack.size(), 0u);
    Tab(page, 2);
    EXPECT_FALSE(page->m_bChangedPate);
    EXPECT_TRUE(loading.empty());
    Tab(page, 3);
    EXPECT_EQ(page->m_listShowingRankPack.size(), 31u);
    EXPECT_EQ(loading.size(), 1u);  // asked the hub again
    Tab(page, 3);
    EXPECT_EQ(loading.size(), 2u);
    // The hub refreshing both lists: country first, then world; the page ends on world.
    std::vector<RankType> shown;
    Send("LocalRankChanged");
    shown.push_back(page->m_emRankType);
    Send("WorldRankChanged");
    shown.push_back(page->m_emRankType);
    EXPECT_EQ(shown, (std::vector<RankType>{RankType::Locality, RankType::World}));
    // The popup, once closed, no longer listens.
    RankUIPanel* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const int listeners = game::GameEventBus::Instance().ListenerCount("WorldRankChanged");
    engine::Destroy(popup->gameObject());
    Frames(1);
    EXPECT_EQ(game::GameEventBus::Instance().ListenerCount("WorldRankChanged"), listeners - 1);
    Send("LocalRankChanged");
    EXPECT_EQ(page->m_emRankType, RankType::Locality);
}

TEST_F(RankPanelTest, PinnedRowStaysWhileTheOwnRowIsBelowTheView) {
    struct Case {
        bool popup;
        int ownPlace;  // 0: not in the list (1001)
    };
    for (const Case c : {Case{true, 7}, Case{false, 7}, Case{false, 0}, Case{true, 0}}) {
        SCOPED_TRACE(std::to_string(c.ownPlace) + (c.popup ? " popup" : " page"));
        Store(List(1000, c.ownPlace), List(39, 5));
        RankListPanel* p = c.popup ? static_cast<RankListPanel*>(OpenPopup()) : OpenPage();
        ASSERT_NE(p, nullptr);
        if (!c.popup) Tab(static_cast<MainRankUIPanel*>(p), 3);
        const float H = p->ScrollView->transform()->AsRect()->rect().height;
        const float h = p->RowHeight();
        const int R = c.ownPlace ? c.ownPlace : 1000;
        EXPECT_EQ(TextAt(p->m_MyRankTrans.get(), "Txt_Rank")->text(), c.ownPlace ? "7" : "999+");
        const float edge = static_cast<float>(R) * h - H - 2.5f;
        if (edge > 0) {
            ScrollTo(p, edge - 1);
            Frames(1);
            EXPECT_TRUE(Shown(p->m_MyRankTrans.get(), ""));
        }
        ScrollTo(p, edge + 1);
        Frames(1);
        EXPECT_FALSE(Shown(p->m_MyRankTrans.get(), ""));
        engine::Destroy(p->gameObject());
        Frames(1);
    }
}

TEST_F(RankPanelTest, JumpsTakeTheirTimeAndNeedAShownRow) {
    Store(List(1000), List(39, 5));
    RankUIPanel* p = OpenPopup();
    ASSERT_NE(p, nullptr);
    // From the first (or last) shown row at |from - to| / 200 s, at most 1 s.
    struct Case {
        int top;  // the row moved to the top
        bool toTop;
    };
    for (const Case c : {Case{400, true}, Case{10, true}, Case{10, false}}) {
        SCOPED_TRACE(c.top);
        p->m_ListView->MovePanelToItemIndex(c.top, 0);
        const auto [lo, hi] = p->GetShownIndexRange();
        EXPECT_GE(lo, c.top - 1);  // a spare row above the view
        EXPECT_LE(lo, c.top);
        const int from = c.toTop ? lo : hi;
        const float expected = std::min(static_cast<float>(c.toTop ? from : 999 - from) / 200.0f, 1.0f);
        p->AutoScroll(c.toTop);
        ASSERT_TRUE(p->m_TwAutoMove.IsActive());
        EXPECT_NEAR(p->m_TwAutoMove.Duration(false), expected, 1e-4);
        if (c.top == 400) {
            EXPECT_FLOAT_EQ(expected, 1.0f);
        } else if (c.toTop) {
            EXPECT_NEAR(expected, 0.05f, 0.0051f);
        }
        Run(expected + 0.1f);
        const auto [lo2, hi2] = p->GetShownIndexRange();
        EXPECT_EQ(c.toTop ? lo2 : hi2, c.toTop ? 0 : 999);
    }
    // No shown row: the jump does nothing.
    for (engine::Transform* row : p->m_Content->children()) row->gameObject()->SetActive(false);
    EXPECT_EQ(p->GetShownIndexRange(), std::make_pair(INT32_MAX, INT32_MIN));
    p->AutoScroll(true);
    EXPECT_FALSE(p->m_TwAutoMove.IsActive());
}

TEST_F(RankPanelTest, JumpButtonsHideOneAndAHalfSecondsAfterTheLastDrag) {
    Store(List(1000), List(39, 5));
    MainRankUIPanel* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Tab(page, 3);
    EXPECT_FALSE(Shown(page->m_BtnTop.get()->transform(), ""));
    Send("ScrollViewOnBeginDrag");
    EXPECT_TRUE(Shown(page->m_BtnTop.get()->transform(), ""));
    Send("ScrollViewOnEndDrag");
    Run(1.0f);
    Send("ScrollViewOnBeginDrag");
    Send("ScrollViewOnEndDrag");
    Run(1.4f);
    EXPECT_TRUE(Shown(page->m_BtnTop.get()->transform(), ""));
    EXPECT_TRUE(Shown(page->m_BtnDown.get()->transform(), ""));
    Run(0.2f);
    EXPECT_FALSE(Shown(page->m_BtnTop.get()->transform(), ""));
    EXPECT_FALSE(Shown(page->m_BtnDown.get()->transform(), ""));
    // A jump button hides both at once.
    Send("ScrollViewOnBeginDrag");
    page->OnTopButtonClick();
    EXPECT_FALSE(Shown(page->m_BtnDown.get()->transform(), ""));
}

TEST_F(RankPanelTest, LoadingMaskTimesOutIntoTheTipUnlessTheAnswerComesFirst) {
    Store(List(30, 12), List(39, 5));
    RankUIPanel* p = OpenPopup();
    ASSERT_NE(p, nullptr);
    engine::Transform* mask = p->m_LoadMaskTrans.get();
    engine::Transform* circle = p->m_ImgCircleTrans.get();
    Loading(true);
    EXPECT_TRUE(Shown(mask, ""));
    Run(0.5f);
    EXPECT_NE(circle->localEulerAngles().z, 0.0f);  // spinning
    Run(9.6f);
    EXPECT_FALSE(Shown(mask, ""));
    EXPECT_TRUE(Shown(p->Img_Tip.get(), ""));
    EXPECT_EQ(circle->localEulerAngles().z, 0.0f);
    // Any later "RankLoading" hides the tip; an end before the time-out cancels it.
    Loading(true);
    EXPECT_FALSE(Shown(p->Img_Tip.get(), ""));
    Run(5);
    Loading(false);
    EXPECT_FALSE(Shown(mask, ""));
    EXPECT_FALSE(p->IsLoadingPending());
    Run(6);
    EXPECT_FALSE(Shown(p->Img_Tip.get(), ""));
    EXPECT_FALSE(Shown(mask, ""));
}

TEST_F(RankPanelTest, AFailedDownloadShowsTheLastListOrTheTip) {
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "a stored list" : "no list");
        Store(stored ? List(30, 12) : std::vector<RankEntry>{}, List(39, 5));
        PlayerDataHub::m_AllRankData->succeedPullWorldRankTime = 0;  // due
        server.Answer("GET", support::FakeGameServer::kRankInfo, 503, "down");
        auto& loading = Record<bool>("RankLoading");
        RankUIPanel* p = OpenPopup();
        ASSERT_NE(p, nullptr);
        Settle();
        EXPECT_EQ(loading, (std::vector<std::tuple<bool>>{{true}, {false}}));
        EXPECT_FALSE(Shown(p->m_LoadMaskTrans.get(), ""));
        EXPECT_EQ(p->m_listShowingRankPack.size(), stored ? 31u : 0u);
        EXPECT_EQ(Shown(p->Img_Tip.get(), ""), !stored);
        EXPECT_EQ(ActiveRows(p) > 0, stored);
        engine::Destroy(p->gameObject());
        Frames(1);
    }
}

TEST_F(RankPanelTest, RowsOutsideTheListOrWithoutAnEntryMakeNoItem) {
    Store(List(30, 12), List(39, 5));
    RankUIPanel* p = OpenPopup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->OnGetItemByIndex(p->m_ListView.get(), -1), nullptr);
    EXPECT_EQ(p->OnGetItemByIndex(p->m_ListView.get(), 31), nullptr);
    EXPECT_EQ(p->OnGetItemByIndex(nullptr, 0), nullptr);
    // An empty list hides the rows, the pinned row and the template.
    p->ShowRankList(RankType::World, nullptr);
    EXPECT_FALSE(Shown(p->m_ListView->transform(), ""));
    EXPECT_FALSE(Shown(p->m_MyRankTrans.get(), ""));
    EXPECT_FALSE(Shown(p->m_CopyTrans.get(), ""));
    // Ties keep their order from the hub: an unchanged list keeps its rows in place.
    std::vector<RankEntry> ties = List(5);
    for (RankEntry& e : ties) e.maxLevel = e.starAmount = 10;
    Store(ties, List(39, 5));
    PlayerDataHub::RefreshRankLists(RankType::World);
    const std::string first = Names(p->m_listShowingRankPack);
    PlayerDataHub::RefreshRankLists(RankType::World);
    EXPECT_EQ(Names(p->m_listShowingRankPack), first);
    // The player (level 40) leads; the tied others follow in their order.
    EXPECT_EQ(first.substr(first.find(' ') + 1), "m-0:2 m-1:3 m-2:4 m-3:5 m-4:6");
}

}  // namespace
