// The golden-league announcement and the decline popup: their closing
// timings, what each button sends, the closing action with and without one,
// a second tap during the closing, and the home queue's tests for both.

#include <gtest/gtest.h>

#include "DeclineFixture.h"
#include "game/events/EventHomePopups.h"
#include "game/events/GoldenLeaguePanel.h"
#include "game/events/decline/DeclinePopPanel.h"
#include "game/framework/DataEventNames.h"
#include "game/ui/widgets/CountDown.h"

using game::DeclinePopPanel;
using game::GoldenLeaguePanel;
using game::PlayerDataHub;

namespace {

using EventPopupsTest = DeclineTest;

// Both buttons close the same way: the level button event goes out about 0.7 s after the first
// tap, and the panel is gone and the closing action has run about 0.1 s later. The steps below add
// up to 0.66 s, 0.74 s and 0.86 s after the tap, just on either side of those two moments.
TEST_F(EventPopupsTest, TheLeagueAnnouncementClosesOnTheFirstTapOfEitherButton) {
    struct Case {
        const char* name;
        bool enter, withAction, secondTap;
    };
    const Case cases[] = {{"close", false, true, false},
                          {"enter", true, true, false},
                          {"close without an action", false, false, false},
                          {"enter, then close during the closing", true, true, true}};
    Record(game::DataEventNames::UpdateLevelBtn);
    // A reference to the recorder's list, which fills as events arrive. It is cleared after each
    // case, so a size of 1 counts that case's events only.
    auto& updates = Seen(game::DataEventNames::UpdateLevelBtn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int closed = 0;
        // Without an action the panel gets an empty std::function, and calling that would throw,
        // so the closing has to check for it.
        GoldenLeaguePanel* p =
            GoldenLeaguePanel::Open(c.withAction ? std::function<void()>([&] { ++closed; }) : std::function<void()>());
        ASSERT_NE(p, nullptr);
        Play(1.0f);  // open
        EXPECT_TRUE(p->Skel_Icon->gameObject()->activeSelf());
        // The tip rests at its end mark, so the opening motion is over before the tap starts the
        // timing.
        EXPECT_FLOAT_EQ(p->Tran_TxtTip->localPosition().x, p->Pos_TxtTipEnd->localPosition().x);
        (c.enter ? p->ExButEnter : p->ExButClose)->onClick().Invoke();
        Play(0.1f);
        // Must neither restart the closing time nor send or call anything a second time.
        if (c.secondTap) p->ExButClose->onClick().Invoke();
        Play(0.56f);
        EXPECT_TRUE(updates.empty()) << "not before 0.7 s";
        Play(0.08f);
        EXPECT_EQ(updates.size(), 1u) << "about 0.7 s after the tap";
        EXPECT_NE(game::PanelMgr::Instance().GetPanel<GoldenLeaguePanel>(), nullptr);
        Play(0.12f);
        EXPECT_EQ(game::PanelMgr::Instance().GetPanel<GoldenLeaguePanel>(), nullptr) << "gone 0.1 s later";
        EXPECT_EQ(closed, c.withAction ? 1 : 0);
        // Waits another second, so that a late repeat from the second tap would show up in the
        // counts.
        Play(1.0f);
        EXPECT_EQ(updates.size(), 1u);
        EXPECT_EQ(closed, c.withAction ? 1 : 0);
        // Holds for the enter button as well: it closes the announcement and nothing more.
        EXPECT_EQ(game::LevelManager::Instance().currentLevel, 0) << "no level starts";
        updates.clear();
    }
}

// The first tap decides: play asks for main tab "1", close asks for none, and either way the
// closing action runs once.
TEST_F(EventPopupsTest, TheDeclinePopupsPlayOpensTheEventsPageOnce) {
    Record(game::DataEventNames::ChangeMainTab);
    auto& tabs = Seen(game::DataEventNames::ChangeMainTab);
    for (const bool play : {true, false}) {
        SCOPED_TRACE(play ? "play" : "close");
        int closed = 0;
        DeclinePopPanel* p = DeclinePopPanel::Open([&] { ++closed; });
        ASSERT_NE(p, nullptr);
        Frames(3);
        EXPECT_EQ(Label(p->m_TxtTitle), engine::Localization::GetTranslation("Decline1"));
        EXPECT_EQ(Label(p->m_TxtTip), engine::Localization::GetTranslation("Decline2"));
        // The countdown holds an absolute end second, the run's start plus its duration, not the
        // seconds left.
        EXPECT_EQ(p->m_CountDown->EndSecond, PlayerDataHub::GetDeclineEndTime());
        (play ? p->m_BtnPlay : p->m_BtnClose)->onClick().Invoke();
        // In the close round this tap must not open the events page after all; in the play round
        // it must not ask for the tab twice.
        p->m_BtnPlay->onClick().Invoke();  // a second tap while it closes
        p->m_BtnClose->onClick().Invoke();
        ASSERT_TRUE(Until([] { return game::PanelMgr::Instance().GetPanel<DeclinePopPanel>() == nullptr; }));
        Frames(5);
        EXPECT_EQ(closed, 1);
        // Comparing the whole list checks the argument and the number of events together.
        EXPECT_EQ(tabs, play ? std::vector<std::string>{"1"} : std::vector<std::string>{});
        tabs.clear();
    }
}

TEST_F(EventPopupsTest, TheHomeQueueTestsForBothKinds) {
    // Decline: open and never shown.
    game::DeclineData& d = PlayerDataHub::GetDeclineData();
    // SetUp saved a run with both flags cleared, so they are set again to make the popup due.
    // Level 9 is a leftover that opening has to wipe.
    d.m_bIsFirstPop = true;
    d.m_bIsFirstOpen = true;
    d.m_nCurLevel = 9;
    EXPECT_TRUE(game::TestDeclinePop());
    Record(game::DataEventNames::UpdateDeclineItem);
    auto& updates = Seen(game::DataEventNames::UpdateDeclineItem);
    // Opening the popup is what starts the run: the level goes from 9 back to 1, the start time
    // becomes now and the card is told once. d refers to the hub's own data, so it shows the
    // change.
    EXPECT_TRUE(game::OpenDeclinePop(nullptr));
    Frames(2);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(d.m_nCurLevel, 1);
    EXPECT_EQ(d.m_nStartTime, Now());
    EXPECT_FALSE(game::TestDeclinePop());
    EXPECT_NE(game::PanelMgr::Instance().GetPanel<DeclinePopPanel>(), nullptr);

    // Golden league: due once every main level is passed; re-armed below the maximum.
    game::GameController::Instance().m_nMaxLevel = kOpenLevel;
    // SetUp passed 30 levels and the maximum is now 30, so none is left. Asking does not use up
    // the announcement; opening it does.
    EXPECT_TRUE(game::TestGoldenLeaguePop());
    EXPECT_TRUE(game::TestGoldenLeaguePop()) << "due until the announcement shows";
    EXPECT_TRUE(game::OpenGoldenLeaguePop(nullptr));
    EXPECT_FALSE(PlayerDataHub::IsGoldenLeagueNeedPop());
    EXPECT_FALSE(game::TestGoldenLeaguePop());
    game::GameController::Instance().m_nMaxLevel = kOpenLevel + 5;
    // With the maximum at 35, five levels are left and nothing is due. This call also re-arms the
    // announcement, so the flag has to be read after it.
    EXPECT_FALSE(game::TestGoldenLeaguePop());
    EXPECT_TRUE(PlayerDataHub::IsGoldenLeagueNeedPop());
}

}  // namespace
