// The pearl-rush screens from the app's copy of their package: the recycling
// list, the pinned row, the final reward, the ranking wait, the entry button
// and the multiplier strip.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "EventsFixture.h"
#include "engine/assets/AssetPackages.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/GameComponents.h"
#include "game/data/SaveDataSerializer.h"
#include "game/events/BottomPearlRush.h"
#include "game/events/PearlRushButton.h"
#include "game/events/PearlRushHomeEntry.h"
#include "game/events/PearlRushLauncherPanel.h"
#include "game/events/PearlRushPanel.h"
#include "game/events/PearlRushRankingItem.h"
#include "game/events/RecycleListView.h"
#include "game/events/ShippedPackage.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/RewardClaimPanel.h"

using game::PearlRushPanel;
using game::RecycleListView;

namespace {

// Runs the pearl-rush screens on a small canvas, frame by frame, and checks what they show and do.
// SignedUp puts a run into the shared manager, Group builds a ranking, ServerGroup makes the fake
// server return it, and Open or MakeButton brings up the screen. After that Frames lets components
// start and update, and Settle lets requests finish. Time has two sources: clock->Advance moves
// the server time that decides whether a run has ended, while RunSeconds moves the engine time
// behind animations and waits. Tests that wait for an end often need both.
engine::GameObject* UI(engine::Transform* parent, const std::string& name, engine::Vector2 size = {0, 0}) {
    engine::GameObject* go = engine::GameObject::CreateUI(name);
    go->transform()->SetParent(parent, false);
    // A zero width means "fill the parent": the anchors go to its corners and the size, now
    // relative to them, is zero. The height is not looked at.
    if (size.x == 0) {
        go->rectTransform()->SetAnchors({0, 0}, {1, 1});
        go->rectTransform()->SetSizeDelta({0, 0});
    } else {
        go->rectTransform()->SetSizeDelta(size);
    }
    return go;
}

// Gives every test a canvas, a popup layer and an opened package. The managers behind them are
// singletons, so TearDown has to reset what SetUp started.
class PearlRushScreensTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        game::RegisterGameComponents();
        engine::GameObject* c = engine::GameObject::CreateUI("Canvas");
        c->AddComponent<engine::Canvas>()->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
        auto* scaler = c->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        // The screens are laid out in units of 720 by 1280, so positions do not depend on the size
        // of the test window.
        scaler->referenceResolution = {720, 1280};
        c->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = c->transform();
        engine::GameObject* ui = UI(canvas, "GameUI");
        // Dialogs are opened under this static layer, and the tests find and count them among its
        // children.
        game::UILayers::s_popPanel = UI(ui->transform(), "PopPnl")->transform();
        ui->AddComponent<game::PanelMgr>();
        game::EnergyManager::Instance().InitEnergy(true);
        game::ItemManager::Instance().InitItem();
        // The screens' prefabs come out of this package; without it PearlRushPanel::Open() returns
        // null.
        game::ShippedPackage::EnsureOpened(game::PearlRushManager::kPackageName);
        Frames(2);
    }
    void TearDown() override {
        // The reverse of the set-up: the claim dialog first, then items, then energy. The packages
        // go last, after the base fixture.
        game::RewardClaimPanel::ResetForTests();
        game::ItemManager::ResetForTests();
        game::EnergyManager::ResetForTests();
        EventsTest::TearDown();
        engine::AssetPackages::ResetForTests();
    }

    // Signed up to a run ending `left` seconds from now (an ended one is taken
    // while it runs, then the clock passes its end), awards "88888,500;99999,2"
    // for rank 1 and "10001,1" below.
    void SignedUp(int64_t left) {
        // Taken from the server clock at each call, because the tests that loop have already moved
        // it on in earlier cases.
        const int64_t now = game::TimeFormatUtil::GetServerNowSeconds();
        // A merge ignores a run that is over, so the end is at least one second ahead. For left =
        // -100 the run ends at now + 1 and the clock then moves 101 s, which leaves it 100 s past
        // the end. For left = 0 it stops exactly on the end.
        game::PearlRushConfig c = PearlRush(5, now - 7200, now + std::max<int64_t>(left, 1));
        c.awards = {"88888,500;99999,2", "88888,300", "88888,200", "10001,1", "10001,1"};
        // Fills up to 50 ranks: 6 to 30 get "10001,1", 31 to 50 an empty entry.
        for (int i = 5; i < 50; ++i) c.awards.push_back(i < 30 ? "10001,1" : "");
        // The id is always 5, so a repeated call refreshes the times and awards but keeps the
        // player's state. A test that loops has to put isGet and firstCount back itself.
        Pearl().MergeActivityConfig(c);
        // Written straight into the state, so no sign-up request goes out.
        Pearl().State().groupId = 7001;
        Pearl().State().level = "L1";
        if (left < 1) clock->Advance(static_cast<double>(1 - left));
    }
    // A group of n with the player at myRank (0: absent).
    static game::RaceGroupList Group(int n, int myRank) {
        game::RaceGroupList g;
        g.groupId = 7001;
        // Counts from 1 so that i is the rank, and a myRank of 0 matches no row.
        for (int i = 1; i <= n; ++i) {
            game::RaceRankEntry e;
            e.userId = i == myRank ? "u-1" : "bot-" + std::to_string(i);
            e.nickName = i == myRank ? "Me" : "Bot " + std::to_string(i);
            e.headId = std::to_string(i % 5);
            // Falls from 990 at rank 1 to 500 at rank 50 without ties, so the list is already in
            // score order.
            e.progress = 1000 - i * 10;
            g.rankList.push_back(e);
        }
        return g;
    }
    // The server answers every ranking request with this group.
    void ServerGroup(const game::RaceGroupList& g) {
        // The ranking is asked for through the same path as a score report. The body is written by
        // the game's own serializer, so its member names match what the reader expects.
        server.Answer("POST", support::FakeGameServer::kActivityUpload, 200,
                      "{\"code\":200,\"data\":" + game::SaveDataSerializer::ToJson(g) + "}");
    }
    PearlRushPanel* Open() {
        PearlRushPanel* p = PearlRushPanel::Open();
        // An ASSERT cannot be used in a function that returns a value, so callers check for null
        // again.
        EXPECT_NE(p, nullptr);
        Frames(2);
        return p;
    }
    engine::Transform* canvas = nullptr;
};

// ---- the recycling list, on a plain scroll view ----

struct ListCase {
    // More than a label: the test compares it to choose extra steps, so renaming "top to bottom"
    // or "back to the top" silently drops their checks.
    const char* name;
    int dataCount, startIndex;
    float spacing;
    bool scrollDownAndBack;
    // Head and tail are the first and last data index shown, both included: 42 to 49 makes 8 rows.
    // An empty list has its tail at -1, just before its head.
    int wantRows, wantHead, wantTail;
};

TEST_F(PearlRushScreensTest, RecycleListViewCases) {
    // Eight rows are asked for. With 5 entries only 5 are made. A start at 48 of 50 would leave
    // two rows to show, so the head is pulled back to 50 - 8 = 42.
    const ListCase cases[] = {
        {"empty", 0, 0, 0, false, 0, 0, -1},
        {"fewer than the rows", 5, 0, 0, true, 5, 0, 4},
        {"start too near the end", 50, 48, 0, false, 8, 42, 49},
        {"top to bottom", 50, 0, 0, true, 8, 42, 49},
        {"back to the top", 50, 0, 0, true, 8, 0, 7},
        {"negative spacing", 50, 0, -10, false, 8, 0, 7},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* view = UI(canvas, "List", {600, 665});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        engine::GameObject* content = UI(view->transform(), "Content");
        // Anchored and pivoted at the top edge, so a growing y moves the content up and brings
        // later rows into view.
        content->rectTransform()->SetAnchors({0, 1}, {1, 1});
        content->rectTransform()->SetPivot({0.5f, 1});
        scroll->SetContent(content->rectTransform());
        engine::GameObject* tmpl = UI(view->transform(), "Row", {600, 143});
        tmpl->SetActive(false);
        // Collects the index of each fill. Declared before the list so that it outlives the
        // callback that refers to it.
        std::vector<int> filled;
        RecycleListView list(scroll, 0, c.spacing);
        list.Init(
            tmpl, 8, c.dataCount, [&](engine::Transform*, int32_t i) { filled.push_back(i); }, c.startIndex);
        // The item height is the distance from row to row, spacing included: 133 for a spacing of
        // -10, which makes 50 entries 6650 high.
        EXPECT_FLOAT_EQ(list.m_itemHeight, 143 + c.spacing);
        EXPECT_FLOAT_EQ(content->rectTransform()->sizeDelta().y, list.m_itemHeight * static_cast<float>(c.dataCount));
        if (c.scrollDownAndBack) {
            // Steps of 40 are smaller than a row, so rows are recycled a little at a time as in a
            // real drag. The end, 50 rows down, lies past the last entry, and the list must stop
            // there without running over.
            for (float y = 0; y <= list.m_itemHeight * 50; y += 40) {
                content->rectTransform()->SetAnchoredPosition({0, y});
                // Called by hand because no frame runs between the steps.
                list.OnScroll({});
            }
            if (std::string(c.name) == "back to the top") {
                // A single jump from the bottom to the top: one call has to bring the head from 42
                // back to 0.
                content->rectTransform()->SetAnchoredPosition({0, 0});
                list.OnScroll({});
            }
        }
        EXPECT_EQ(static_cast<int>(list.m_itemList.size()), c.wantRows);
        EXPECT_EQ(list.m_headIndex, c.wantHead);
        EXPECT_EQ(list.m_tailIndex, c.wantTail);
        for (int i = 0; i < c.wantRows; ++i)
            EXPECT_EQ(list.m_itemList[i]->gameObject()->name(), std::to_string(c.wantHead + i));
        if (std::string(c.name) == "top to bottom") {
            // Each of the 50 entries must have been filled on the way down; a missed one would
            // leave a row showing another entry's data.
            for (int i = 0; i < 50; ++i) EXPECT_NE(std::find(filled.begin(), filled.end(), i), filled.end()) << i;
        }
        if (c.spacing < 0) {
            const float y0 = list.m_itemList[0]->AsRect()->anchoredPosition().y;
            const float y1 = list.m_itemList[1]->AsRect()->anchoredPosition().y;
            EXPECT_FLOAT_EQ(y0 - y1, 133);  // rows 143 high, 133 apart: they overlap by 10
        }
        // The view goes before the next case builds another "List" under the same canvas.
        engine::Destroy(view);
        Frames(1);
    }
}

TEST_F(PearlRushScreensTest, ListWithoutRowsOrRectangleMakesNone) {
    engine::GameObject* view = UI(canvas, "List", {600, 665});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(UI(view->transform(), "Content")->rectTransform());
    // Create, unlike CreateUI, gives no rectangle, so there is no height to lay rows out by.
    engine::GameObject* plain = engine::GameObject::Create("NoRect");
    // Either reason is enough alone: a good template with no rows asked for, or eight rows of a
    // template without a rectangle. Each logs once, hence the count of 2.
    for (auto [tmpl, rows] : {std::pair{UI(view->transform(), "Row", {600, 143}), 0}, std::pair{plain, 8}}) {
        RecycleListView list(scroll, 0, 0);
        list.Init(tmpl, rows, 20, {}, 0);
        EXPECT_TRUE(list.m_itemList.empty());
    }
    EXPECT_EQ(LogCount("RecycleListView: no rows"), 2);
}

// ---- the ranking dialog ----

TEST_F(PearlRushScreensTest, PinnedRowFollowsThePlayersRow) {
    // Rows are 133 apart and the view is 665 high. Row 30 ends at 3990, so it is fully in view
    // from y = 3325: at 3315 its last 10 units are still hidden and the pinned row shows. At 5320
    // the row has gone out at the top, and nothing is pinned then. Nor is it for an absent player
    // or for rank 1, already in view.
    struct Case {
        int rank;
        float y;
        bool shown;
    } cases[] = {{30, 0, true},
                 {30, 133 * 30 - 665 - 10, true},
                 {30, 133 * 30 - 665, false},
                 {30, 133 * 40, false},
                 {0, 0, false},
                 {1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + " at " + std::to_string(c.y));
        SignedUp(3600);
        // Given both to the manager and to the server, because the dialog asks for the ranking
        // when it opens and the answer must not change the player's rank.
        Pearl().newSailingData = Group(50, c.rank);
        ServerGroup(Group(50, c.rank));
        PearlRushPanel* p = Open();
        ASSERT_NE(p, nullptr);
        // Exactly 5 x 133, so that the limits in the cases hold to the unit.
        p->transform()->Find("Frame/Img_contentBg")->AsRect()->SetSizeDelta({620, 665});  // five rows high
        p->Sc_ContentRect->transform()->Find("Viewport/Content")->SetLocalPosition({0, c.y, 0});
        p->OnListScrolled();
        EXPECT_EQ(p->Go_MyRushRankingItem->activeSelf(), c.shown);
        EXPECT_LE(p->Sc_ContentRect->content()->childCount(), 9);  // the template and at most 8 rows
        // The dialog goes and its request is allowed to finish before the next case sets up
        // another ranking.
        engine::Destroy(p->gameObject());
        Settle();
    }
}

TEST_F(PearlRushScreensTest, DuringTheRunTheListShowsAndNothingIsHandedOut) {
    SignedUp(3600);
    auto g = Group(50, 2);
    g.rankList[3].userId = "u-1";  // the player's id twice: only the first is the player
    Pearl().newSailingData = g;
    ServerGroup(g);
    PearlRushPanel* p = Open();
    ASSERT_NE(p, nullptr);
    // Despite its name the flag is true while the run is going; FinalReward finds it false after
    // the end.
    EXPECT_TRUE(p->isTimeEnd);
    EXPECT_EQ(p->myRankingIndex, 2);
    // Rows are named by index from 0 while ranks count from 1: "1" is the player at rank 2, and
    // "3" is the row at rank 4 that repeats the id.
    const auto row = [p](const char* name) {
        return p->Sc_ContentRect->content()->Find(name)->gameObject()->GetComponent<game::PearlRushRankingItem>();
    };
    EXPECT_TRUE(row("1")->Img_Bg_My->gameObject()->activeSelf());
    EXPECT_FALSE(row("3")->Img_Bg_My->gameObject()->activeSelf());
    EXPECT_TRUE(row("3")->Img_Bg_Other->gameObject()->activeSelf());
    // A step has two images, the lit one ending in "_1". At a multiple of 1 the first step is lit,
    // its plain image is hidden, and step 2 stays unlit.
    EXPECT_TRUE(p->Img_multiple_1_1->gameObject()->activeSelf());
    EXPECT_FALSE(p->Img_multiple_1->gameObject()->activeSelf());
    EXPECT_FALSE(p->Img_multiple_2_1->gameObject()->activeSelf());
    EXPECT_FALSE(p->RewardStarted());
    EXPECT_EQ(game::RewardClaimPanel::Current(), nullptr);
    EXPECT_EQ(row("0")->ShownReward(), "88888,500;99999,2");
}

// One claim at the end of a run. `items` counts the pieces of the award that could be read, and
// `fromBox` tells whether the claim starts from the box in the player's row, which needs that row
// to be on screen.
struct RewardCase {
    const char* name;
    int rank;
    std::string award;  // for the player's rank
    bool scrollAway;    // the row recycled away before the claim
    bool popup;
    const char* box;
    size_t items;
    bool fromBox;
};

TEST_F(PearlRushScreensTest, FinalReward) {
    // The dialog reads awards piece by piece: of "x,1;88888,7;5" the first has no numeric id and
    // the last no amount, so one item is left. This differs from the manager's GetAwardItems,
    // which gives nothing when one piece is bad.
    const RewardCase cases[] = {
        {"rank 1", 1, "88888,500;99999,2", false, true, "bx13", 2, true},
        {"rank 5", 5, "10001,1", false, true, "bx10", 1, true},
        {"an empty award", 4, "", false, false, "", 0, false},
        {"unreadable pieces skipped", 3, "x,1;88888,7;5", false, true, "bx11", 1, true},
        {"nothing readable", 3, "x,1;;5", false, false, "", 0, false},
        {"the row off screen", 1, "88888,500;99999,2", true, true, "bx13", 2, false},
        {"the player absent", 0, "", false, false, "", 0, false},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        SignedUp(-100);  // ended
        auto awards = Pearl().Config().awards;
        // Rank 0 has no entry, and 0 - 1 turned into size_t would be a huge index.
        if (c.rank > 0) awards[static_cast<size_t>(c.rank - 1)] = c.award;
        Pearl().Config().awards = awards;
        // Left over from the case before: a collected reward would keep the dialog from handing
        // out anything here.
        Pearl().State().isGet = false;
        Pearl().Data().firstCount = 0;
        ServerGroup(Group(50, c.rank));
        PearlRushPanel* p = PearlRushPanel::Open();
        ASSERT_NE(p, nullptr);
        Frames(2);  // the dialog starts and asks
        Settle();
        Frames(3);
        ASSERT_FALSE(p->IsWaitingForRanking());
        EXPECT_FALSE(p->isTimeEnd);
        // The reward has started but the claim comes up to 2 s later. The row can be scrolled away
        // in that gap.
        EXPECT_EQ(p->RewardStarted(), c.popup);
        if (c.scrollAway) {  // the player moved the list on before the claim: rank 1's row is recycled
            auto* content = p->Sc_ContentRect->content();
            // The content was fetched first, since it is reached through the reference dropped
            // here.
            p->Sc_ContentRect.reset();  // the dialog's own scroll stops here
            content->SetAnchoredPosition({0, 133 * 30});
            p->m_Loopscroll->OnScroll({});
            // Makes sure row 0 really was recycled; otherwise the case would test the same thing
            // as "rank 1".
            ASSERT_EQ(content->Find("0"), nullptr);
        }
        Seconds(2);
        // Set also when there was nothing to hand out, so an empty award or an absent player does
        // not leave the run waiting forever.
        EXPECT_TRUE(Pearl().State().isGet);
        // Goes up for a first place that paid out, and for no other case here.
        EXPECT_EQ(Pearl().Data().firstCount, c.popup && c.rank == 1 ? 1 : 0);
        if (c.popup) {
            ASSERT_TRUE(p->LastClaim().has_value());
            EXPECT_EQ(p->LastClaim()->boxName, c.box);
            EXPECT_EQ(p->LastClaim()->items.size(), c.items);
            EXPECT_EQ(p->LastClaim()->fromBox, c.fromBox);
            EXPECT_NE(game::RewardClaimPanel::Current(), nullptr);
            // The final ranking is dropped once it has been claimed.
            EXPECT_FALSE(Pearl().newSailingData.has_value());
        } else {
            EXPECT_FALSE(p->LastClaim().has_value());
        }
        if (std::string(c.name) == "rank 1") {
            EXPECT_EQ(p->LastClaim()->items[0].ItemID, 88888);
            EXPECT_EQ(p->LastClaim()->items[1].ItemValue, 2);
        }
        if (c.rank == 0) {
            EXPECT_GE(LogCount("not in the final ranking"), 1);
        }
        // Removed so that the next case cannot find this claim dialog and pass on it.
        game::RewardClaimPanel::ResetForTests();
        engine::Destroy(p->gameObject());
        Frames(1);
    }
    // The box sprite of rank 5 is the last one.
    SignedUp(3600);
    // The player is left out of this group, so row "4" is an ordinary row of rank 5.
    Pearl().newSailingData = Group(50, 0);
    ServerGroup(Group(50, 0));
    PearlRushPanel* p = Open();
    auto* row = p->Sc_ContentRect->content()->Find("4")->gameObject()->GetComponent<game::PearlRushRankingItem>();
    EXPECT_EQ(row->Img_Box->sprite(), row->BoxSprites.back());
}

TEST_F(PearlRushScreensTest, AFailingServerEndsTheSpinner) {
    SignedUp(3600);
    // An error reply ends the wait straight away, unlike the empty but successful reply further
    // down.
    server.Answer("POST", support::FakeGameServer::kActivityUpload, 500, "oops");
    PearlRushPanel* p = PearlRushPanel::Open();
    ASSERT_NE(p, nullptr);
    Frames(2);
    Settle();
    Frames(2);
    EXPECT_FALSE(p->IsWaitingForRanking());
    EXPECT_FALSE(p->Go_LoadingRotate->activeSelf());
    EXPECT_TRUE(p->Text_Empty->gameObject()->activeSelf());
    // Answers without rows: the bound ends the wait after 10 s.
    engine::Destroy(p->gameObject());
    Settle();
    // A successful answer with no rows does not end the wait. The dialog is still waiting after
    // 9.5 s and has given up 0.6 s later, on either side of the 10 s limit.
    ServerGroup(Group(0, 0));
    p = PearlRushPanel::Open();
    Frames(2);
    Settle();
    engine::Engine::Get().RunSeconds(9.5f, 0.1f);
    EXPECT_TRUE(p->IsWaitingForRanking());
    engine::Engine::Get().RunSeconds(0.6f, 0.1f);
    EXPECT_FALSE(p->IsWaitingForRanking());
    EXPECT_FALSE(p->Go_LoadingRotate->activeSelf());
    EXPECT_EQ(p->Text_Empty->text(), PearlRushPanel::szEmptyListText);
}

TEST_F(PearlRushScreensTest, AMissingAssetOpensNothing) {
    // Takes away the package that SetUp opened, so the prefab cannot be loaded.
    engine::AssetPackages::ResetForTests();
    EXPECT_EQ(PearlRushPanel::Open(), nullptr);
    EXPECT_EQ(LogCount(std::string("加载预制体失败：") + PearlRushPanel::szAssetPath), 1);
}

// ---- the entry button and the strip ----

game::PearlRushButton* MakeButton(engine::Transform* column) {
    // The home entry is not visible until the package counts as ready, so this has to be set
    // before the button is asked for.
    game::PearlRushManager::Instance().HotUpdateIsReady = true;
    auto* b = game::PearlRushHomeEntry::RefreshModuleButton(column);
    EXPECT_NE(b, nullptr);
    return b;
}

TEST_F(PearlRushScreensTest, ButtonTimeAndRank) {
    // 90061 s is one day, one hour and 61 s; with days to show, the minutes are left out. Below an
    // hour the text is minutes and seconds. At the end itself, and after it, the text is "End". A
    // player without a rank gets an empty rank text.
    struct Case {
        int64_t left;
        int rank;
        const char* text;
        const char* rankText;
    } cases[] = {{90061, 30, "1d1h", "30"}, {59, 30, "00:59", "30"}, {0, 0, "End", ""}, {-5, 0, "End", ""}};
    engine::Transform* column = UI(canvas, "Left")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SignedUp(c.left);
        Pearl().newSailingData = Group(50, c.rank);
        auto* b = MakeButton(column);
        ASSERT_NE(b, nullptr);
        Frames(2);
        EXPECT_EQ(b->TimeText->text(), c.text);
        EXPECT_EQ(b->Text_Multiple->text(), c.rankText);
        engine::Destroy(b->gameObject());
        Frames(1);
    }
    // Four buttons were made in the loop, yet their appearance is reported once.
    EXPECT_EQ(
        std::count_if(analytics->begin(), analytics->end(),
                      [](const std::string& l) { return l.find("PearlRushEnterButtonIsShow") != std::string::npos; }),
        1);
}

TEST_F(PearlRushScreensTest, ButtonActsOnTheEndOnce) {
    // `actions` counts how often the button reacted to the end, `opens` whether that reaction
    // brought up the ranking. A button made after the end does not react at all: it shows its
    // reminder from the start.
    struct Case {
        const char* name;
        bool signedUp, collected, madeAfterEnd;
        int actions;
        bool opens;
    } cases[] = {{"signed up, uncollected", true, false, false, 1, true},
                 {"collected", true, true, false, 1, false},
                 {"not signed up", false, false, false, 1, false},
                 {"made after the end", true, false, true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* column = UI(canvas, "Left")->transform();
        // One second left, so that the clock steps below carry a live button across the end; or 10
        // s past it already.
        SignedUp(c.madeAfterEnd ? -10 : 1);
        // A group id of 0 is what "not signed up" means in the state.
        if (!c.signedUp) Pearl().State().groupId = 0;
        Pearl().State().isGet = c.collected;
        Pearl().newSailingData = Group(50, 3);
        bool loaded = false;
        auto* b = MakeButton(column);
        if (!b) {  // an entry the home page would not show: made by hand
            auto prefab = game::HotUpdateAssetsManager::LoadObjectTemplateSync(
                "PearlRush", game::PearlRushButton::szAssetPath, loaded);
            b = engine::Instantiate(prefab->templateRoot(), column, false)->GetComponent<game::PearlRushButton>();
        }
        ASSERT_NE(b, nullptr);
        Frames(2);
        EXPECT_EQ(b->ReminderImage->gameObject()->activeSelf(), c.madeAfterEnd);
        // The first step lands exactly on the end, the second 5 s beyond it. Frames run after
        // both, so a button that reacted on every update would count far more than one action.
        clock->Advance(1);
        Frames(60);
        clock->Advance(5);
        Frames(120);
        EXPECT_EQ(b->EndActions(), c.actions);
        int dialogs = 0;
        for (engine::Transform* t : game::UILayers::s_popPanel->children())
            if (t->gameObject()->GetComponent<PearlRushPanel>()) ++dialogs;
        EXPECT_EQ(dialogs, c.opens ? 1 : 0);
        EXPECT_EQ(b->ReminderImage->gameObject()->activeSelf(), !c.collected);
        // Dialogs of this case are cleared away so that the next count starts from none.
        for (engine::Transform* t : game::UILayers::s_popPanel->children()) engine::Destroy(t->gameObject());
        engine::Destroy(column->gameObject());
        Frames(1);
    }
}

TEST_F(PearlRushScreensTest, ButtonShowsPearlsGained) {
    SignedUp(3600);
    auto* b = MakeButton(UI(canvas, "Left")->transform());
    ASSERT_NE(b, nullptr);
    Frames(2);
    // The event carries the gain, which the label shows with a plus sign.
    game::UIEventDispatcher::Instance().Dispatch(game::UIEventIds::PearlRushExpChange, game::EventArgs::Of(1));
    auto* exp = b->transform()->Find("ExpText")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(exp->text(), "+1");
    EXPECT_TRUE(exp->gameObject()->activeSelf());
    // The label is switched on at once but still transparent. It has faded in after 1 s and is
    // hidden again by 2.1 s.
    EXPECT_NEAR(exp->color().a, 0, 0.05f);
    engine::Engine::Get().RunSeconds(1.0f, 0.02f);
    EXPECT_NEAR(exp->color().a, 1, 0.05f);
    engine::Engine::Get().RunSeconds(1.1f, 0.02f);
    EXPECT_FALSE(exp->gameObject()->activeSelf());
}

TEST_F(PearlRushScreensTest, StripHighlightsTheStartStep) {
    bool loaded = false;
    auto prefab = game::HotUpdateAssetsManager::LoadObjectTemplateSync(
        "PearlRush", "Assets/Modules_Res/Bundles/PearlRush/Prefabs/BottomPearlRush", loaded);
    ASSERT_NE(prefab, nullptr);
    auto* strip = engine::Instantiate(prefab->templateRoot(), canvas, false)->GetComponent<game::BottomPearlRush>();
    Frames(2);
    // Noted before the event, because the icon moves sideways only and its height must come out
    // the same.
    const engine::Vector3 icon = strip->Img_Icon->transform()->localPosition();
    // There is no step 3, the steps being 1, 2, 4, 6 and 10. An unknown step gives x = 0 at the
    // icon's height.
    const engine::Vector3 three = strip->GetStepPosition(3);
    EXPECT_FLOAT_EQ(three.x, 0);
    EXPECT_FLOAT_EQ(three.y, icon.y);
    // The level was entered at 4 and the event then goes from 4 to 1. The strip lights the step
    // the level started with, not the new one.
    Pearl()._enterGameMultiple = 4;
    game::UIEventDispatcher::Instance().Dispatch(game::UIEventIds::PearlRushMultipleChange,
                                                 game::EventArgs::Of(true, 4, 1));
    // Long enough for the icon's movement to come to rest before its position is read.
    engine::Engine::Get().RunSeconds(2.0f, 0.02f);
    for (int step : {1, 2, 4, 6, 10}) {
        SCOPED_TRACE(step);
        auto* lit = strip->transform()->Find("Img_multiple_" + std::to_string(step) + "_1");
        EXPECT_EQ(lit->gameObject()->activeSelf(), step == 4);
    }
    const engine::Vector3 at = strip->Img_Icon->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, strip->Img_multiple_4_1->transform()->localPosition().x);
    EXPECT_FLOAT_EQ(at.y, icon.y);
}

}  // namespace

namespace {

TEST_F(PearlRushScreensTest, IntroductionPlayClosesItAndPlaysFromHome) {
    SignedUp(3600);
    int plays = 0;
    const auto kept = game::PearlRushLauncherPanel::homePlay;
    // The static callback refers to a local counter, so the kept one is put back before the test
    // ends.
    game::PearlRushLauncherPanel::homePlay = [&plays] { ++plays; };
    auto* launcher = game::PearlRushLauncherPanel::Open();
    ASSERT_NE(launcher, nullptr);
    // A raw pointer would dangle if the close destroys the dialog. The reference turns empty
    // instead, so the last check accepts a dialog that is gone as well as one that is hidden.
    engine::Ref<game::PearlRushLauncherPanel> open(launcher);
    Frames(2);
    launcher->OnPlayClick();
    Frames(20);
    game::PearlRushLauncherPanel::homePlay = kept;
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(open && open->gameObject()->activeInHierarchy());
}

TEST_F(PearlRushScreensTest, IntroductionGreysPlayAfterTheDeadlineAndClosesOn) {
    SignedUp(3600);
    // SignedUp also joins the player to a group; this takes that back while the run stays.
    Pearl().State().groupId = 0;  // not signed up
    // Only the sign-up runs out here, one second from now; the run itself goes on for an hour.
    Pearl().Config().forbiddenTime = game::TimeFormatUtil::GetServerNowSeconds() + 1;
    auto* launcher = game::PearlRushLauncherPanel::Open();
    ASSERT_NE(launcher, nullptr);
    Frames(2);
    auto* play = game::modules::UIEventListener::Get(launcher->Btn_Play.get());
    EXPECT_FALSE(play->disable);
    // The clock passes the deadline, then 1.1 s of engine time lets the dialog notice it.
    clock->Advance(2);
    engine::Engine::Get().RunSeconds(1.1f, 0.05f);
    EXPECT_TRUE(play->disable);  // greyed within a second of the deadline

    // Starts recording just before the close, so the one refresh counted belongs to it.
    auto& refreshes = RecordUi(game::UIEventIds::RefreshMainActivity);
    launcher->OnCloseClick();
    Frames(20);
    EXPECT_EQ(refreshes.size(), 1u);
    int dialogs = 0;
    for (engine::Transform* t : game::UILayers::s_popPanel->children())
        if (t->gameObject()->GetComponent<PearlRushPanel>()) ++dialogs;
    EXPECT_EQ(dialogs, 0);

    // Signed up: the close leads to the ranking.
    Pearl().State().groupId = 7001;
    // The deadline has passed, but it no longer matters to a player who has joined.
    launcher = game::PearlRushLauncherPanel::Open();
    Frames(2);
    launcher->OnCloseClick();
    Frames(2);
    // Goes on with the counter from above, which was just checked to be 0.
    for (engine::Transform* t : game::UILayers::s_popPanel->children())
        if (t->gameObject()->GetComponent<PearlRushPanel>()) ++dialogs;
    EXPECT_EQ(dialogs, 1);
}

}  // namespace

namespace {

TEST_F(PearlRushScreensTest, PopupQueueStepOpensTheRankingOnlyWhenARewardWaits) {
    int continued = 0;
    const auto next = [&continued] { ++continued; };
    Pearl().HotUpdateIsReady = true;
    SignedUp(3600);  // running: the queue goes on at once
    // False means that nothing was opened; the step has then already called `next` itself.
    EXPECT_FALSE(game::PearlRushHomeEntry::PopupStep(next));
    EXPECT_EQ(continued, 1);
    SignedUp(-100);  // ended, uncollected: the dialog opens and the queue waits for its close
    // The player is not in this ranking, so no claim dialog comes up in front of the one under
    // test.
    ServerGroup(Group(50, 0));
    // True means that a dialog holds the queue. `next` is kept until the close, so the counter
    // stays at 1 here and reaches 2 after OnClosed().
    EXPECT_TRUE(game::PearlRushHomeEntry::PopupStep(next));
    EXPECT_EQ(continued, 1);
    PearlRushPanel* p = nullptr;
    for (engine::Transform* t : game::UILayers::s_popPanel->children())
        if (auto* found = t->gameObject()->GetComponent<PearlRushPanel>()) p = found;
    ASSERT_NE(p, nullptr);
    Frames(2);
    p->OnClosed();
    EXPECT_EQ(continued, 2);
}

}  // namespace
