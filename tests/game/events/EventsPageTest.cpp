// The events page and its decline card: the card's states (locked at the
// opening level, running one level on, time up with and without the coins,
// finished), a language change, and indexes outside the list.

#include <gtest/gtest.h>

#include "DeclineFixture.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/ui/views/RecyclingListView.h"
#include "game/shop/ShopUIPanel.h"
#include "game/ui/widgets/CountDown.h"

using game::EventItem;
using game::MainEventUIPanel;
using game::PlayerDataHub;

namespace {

// The card draws its state from the saved run, the levels passed and the coins, so a test sets
// these first and then opens the page. The decline card is the page's only entry, at index 0, and
// it refreshes once more a second after being filled; checks of its state wait for that.
class EventsPageTest : public DeclineTest {
protected:
    MainEventUIPanel* OpenPage() {
        auto* page = game::PanelMgr::Instance().ShowPanel<MainEventUIPanel>(game::UILayers::s_bgPanel.get());
        Frames(3);
        return page;
    }
    // Null when the list shows nothing at index 0 or the item is of another type, so callers
    // assert on it before use.
    static EventItem* Card(MainEventUIPanel* page) {
        auto* item = page->m_ListView->GetShownItemByItemIndex(0);
        return dynamic_cast<EventItem*>(item);
    }
    // A missing reference counts as off. It fails a check that expects the part to show, but
    // passes one that expects it hidden.
    static bool On(const engine::Ref<engine::Text>& t) { return t && t->gameObject()->activeSelf(); }
    static bool On(const engine::Ref<engine::Transform>& t) { return t && t->gameObject()->activeSelf(); }
    // Adds the difference, which may be negative, so the balance ends at n whatever it was: from
    // 50 to 899 it adds 849.
    static void SetCoins(int n) { Items().bAddItem(88888, n - Coins(), "test"); }
};

TEST_F(EventsPageTest, TheCardFollowsTheChallengesState) {
    struct Case {
        const char* name;
        int passed;        // main levels passed: the current level is one more
        int64_t startAgo;  // seconds since the run started
        const char* button;
        bool play, rechallenge, lock, enabled;
    };
    // The challenge opens after level 30 is passed, not on reaching it: with 29 passed the player
    // stands at 30 and the card is locked, with 30 passed it runs. In the last row the run started
    // 3605 s ago and ended 5 s ago.
    const Case cases[] = {
        {"locked at the opening level", kOpenLevel - 1, 0, "event_enterbtn2", false, false, true, false},
        {"running one level on", kOpenLevel, 0, "event_enterbtn", true, false, false, true},
        {"time up", kOpenLevel, kDuration + 5, "event_enterbtn", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already passed 30 levels, so the hub is emptied to let the first row stand at
        // 29. Table, levels and run are then set up again, in that order.
        PlayerDataHub::ResetForTests();
        LoadTable();
        PassLevels(c.passed);
        SetRun(4, 4, 0, Now() - c.startAgo);
        MainEventUIPanel* page = OpenPage();
        ASSERT_NE(page, nullptr);
        EventItem* card = Card(page);
        ASSERT_NE(card, nullptr);
        Play(1.1f);  // the card refreshes a second after it is filled
        // The 15 is the challenge's last level, not the number of table rows, which is three.
        EXPECT_EQ(Label(card->TextLevel), "4/15  " + engine::Localization::GetTranslation("LevelTitle1"));
        // Lock text and price are filled in for every state; the state decides only which of them
        // show.
        EXPECT_EQ(Label(card->TextLock),
                  engine::Format(engine::Localization::GetTranslation("EventItem2"), kOpenLevel));
        EXPECT_EQ(Label(card->TextGoldNum), std::to_string(kPrice));
        EXPECT_EQ(card->ImageEnter->sprite(), std::string("Sprites/Atlas/Event/") + c.button);
        EXPECT_EQ(On(card->TextPlay), c.play);
        EXPECT_EQ(On(card->TextRechallenge), c.rechallenge);
        EXPECT_EQ(On(card->TextGoldNum), c.rechallenge);
        EXPECT_EQ(On(card->Tran_ImageLock), c.lock);
        EXPECT_EQ(card->ButtonEnter->enabled(), c.enabled);
        EXPECT_FALSE(page->m_ComingSoon->activeSelf());
        if (c.play) {
            card->ButtonEnter->onClick().Invoke();
            Frames(2);
            // Only a running challenge opens the map from here. The page passes a string as the
            // first argument, and the default "" makes a missing one fail the comparison.
            ASSERT_NE(Map(), nullptr);
            EXPECT_EQ(game::TransformUIHelper::GetArg<std::string>(&Map()->args(), 0, ""), "EventRechallenge");
        }
        // The next round needs a page built from its own saved state, so this one goes first.
        game::PanelMgr::Instance().DestoryAllPanel();
        Frames(2);
    }
}

// Paying restarts the clock but keeps the progress: level and box claims stay as they were. With
// too few coins the shop opens and coins and run stay untouched.
TEST_F(EventsPageTest, ARechallengeTakesThePriceOrOpensTheShop) {
    for (const bool enough : {true, false}) {
        SCOPED_TRACE(enough ? "enough coins" : "too few coins");
        // Saved anew each round, because the paid round gives the run a new start time. It ended 5
        // s ago.
        SetRun(4, 4, 1, Now() - kDuration - 5);
        // 950 coins leave 50 after the price of 900; 899 is one coin short.
        SetCoins(enough ? kPrice + 50 : kPrice - 1);
        MainEventUIPanel* page = OpenPage();
        EventItem* card = Card(page);
        ASSERT_NE(card, nullptr);
        Play(1.1f);
        const std::string progress = Label(card->TextLevel);
        card->ButtonEnter->onClick().Invoke();
        Frames(2);
        EXPECT_EQ(Label(card->TextLevel), progress);
        EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nCurLevel, 4);
        EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nRewardBoxClaimCount, 1);
        if (enough) {
            EXPECT_EQ(Coins(), 50);
            EXPECT_EQ(PlayerDataHub::_DeclineState, game::DeclineState::Em_Opened);
            // The new run starts now, so it has the full 3600 s ahead.
            EXPECT_EQ(card->CountDown->EndSecond, Now() + kDuration);
            EXPECT_TRUE(card->CountDown->IsCounting());
            EXPECT_TRUE(On(card->TextPlay));
            EXPECT_EQ(game::PanelMgr::Instance().GetPanel<game::ShopUIPanel>(), nullptr);
        } else {
            EXPECT_EQ(Coins(), kPrice - 1);
            // Still the old start plus the duration: 3605 s ago plus 3600 s is 5 s ago.
            EXPECT_EQ(PlayerDataHub::GetDeclineEndTime(), Now() - 5);
            EXPECT_TRUE(On(card->TextRechallenge));
            EXPECT_NE(game::PanelMgr::Instance().GetPanel<game::ShopUIPanel>(), nullptr);
        }
        game::PanelMgr::Instance().DestoryAllPanel();
        Frames(2);
    }
}

TEST_F(EventsPageTest, AFinishedChallengeLeavesComingSoon) {
    // Level 16 is one past the last, which means finished. The run has its full time left, so the
    // card is missing because of the level and not the clock.
    SetRun(16, 16, 4, Now());
    MainEventUIPanel* page = OpenPage();
    EXPECT_TRUE(page->m_ListEventTypes.empty());
    EXPECT_TRUE(page->m_ComingSoon->activeSelf());
    EXPECT_EQ(page->m_ListView->RowCount(), 0);
    // A refresh rebuilds the list and must not bring the finished card back.
    game::GameEventBus::Instance().Send(game::DataEventNames::UpdateEventItems);
    EXPECT_TRUE(page->m_ComingSoon->activeSelf());
    // The list is empty, so even index 0 lies outside it. The callback answers null for that and
    // for a negative index.
    EXPECT_EQ(page->OnGetItemByIndex(page->m_ListView.get(), 0), nullptr);
    EXPECT_EQ(page->OnGetItemByIndex(page->m_ListView.get(), -1), nullptr);
}

TEST_F(EventsPageTest, ALanguageChangeRefillsTheCard) {
    MainEventUIPanel* page = OpenPage();
    EventItem* card = Card(page);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Label(card->TextName), "Decline Challenge");
    engine::Localization::SetCurrentLanguage("Deutsch");
    // The language is switched first, as the refill takes its texts from the current one. The
    // fixture's TearDown sets English again for later tests.
    game::GameEventBus::Instance().Send(game::DataEventNames::UpdateEventItems);
    Frames(1);
    // Looked up again, since a refill may show a different item than the one held before.
    card = Card(page);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Label(card->TextName), "Abstiegs-Challenge");
}

}  // namespace
