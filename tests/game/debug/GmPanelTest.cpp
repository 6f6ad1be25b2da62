// The GM panel from its asset on a fresh player-data hub: each control's
// effect (a table of taps and what they leave behind), bad typed numbers
// refused, the item view's rows, and delete-all leaving a first run behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/TaskDataManager.h"
#include "game/debug/FPS.h"
#include "game/debug/GmPanel.h"
#include "game/debug/LogConsole.h"
#include "game/framework/DebugLog.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/PassCheckUIPanel.h"
#include "game/rewards/SignUIPanel.h"
#include "game/shooter/SkillItemIds.h"
#include "game/shop/ShopPanelFixture.h"
#include "game/startup/GameController.h"

namespace {

using game::GmPanel;
using game::PlayerDataHub;

// Opens the panel as a popup, types into its fields, taps its buttons and reads the outcome from
// the managers and stored records that the buttons change. That state is shared and outlives the
// panel, so each case first sets a starting value that differs from the expected result. Open and
// Press run frames after acting, so a popup's start or closing has happened before the next check.
// Whether the panel is still open is itself a result: several controls close it on success, and
// refused input leaves it open.
class GmPanelTest : public ShopPanelTest {
protected:
    void SetUp() override {
        ShopPanelTest::SetUp();
        game::DebugLog::SetDebugGate(true, true);
        PlayerDataHub::SetDebugFlag(true);
        // Fixes the upper end for the jump tests: 61 can be reached and 62 is refused, whatever
        // the real level count is.
        game::GameController::Instance().m_nMaxLevel = 61;
    }
    void TearDown() override {
        game::DebugLog::SetDebugGate(false, false);
        ShopPanelTest::TearDown();
    }
    GmPanel* Open() {
        GmPanel* p = game::PanelMgr::Instance().ShowPop<GmPanel>();
        Frames(2);
        return p;
    }
    static bool IsOpen() { return game::PanelMgr::Instance().GetPanel<GmPanel>() != nullptr; }
    static void Type(engine::InputField* field, const std::string& text) {
        // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
        // next line. It also requires the helper to return void.
        ASSERT_NE(field, nullptr);
        field->SetText(text);
    }
    // Inside a frame, as a player's click comes (a panel closed outside one goes at once).
    static void Press(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        Tap(b->transform());
        Frames(1);
    }
    // A player who has never held the item has no record, which counts as 0 here.
    static int Coins() {
        const game::TimedItemData* r = Items().GetItemData(88888);
        return r ? r->Num : 0;
    }
    // Loads the record on first use and returns the live object, so what a test writes through it
    // is what the panel's buttons then work on.
    static game::TurntableData& Wheel() {
        if (!PlayerDataHub::m_TurnTableData) PlayerDataHub::LoadTurntableData(false);
        return *PlayerDataHub::m_TurnTableData;
    }
};

TEST_F(GmPanelTest, EveryChildIsFoundInTheAsset) {
    GmPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Obj_Panel && p->ExBtn_close && p->Input_Level && p->ExBtn_jump && p->ExBtn_jumpNext &&
                p->ExBtn_jumpPre && p->ExBtn_Item && p->ExBtn_AddPassCheck && p->Input_PassCheck &&
                p->ExBtn_AddTopExpCheck && p->Input_TopExpCheck && p->ExBtn_ResetTopExp && p->ExBtn_AddTurnCountCheck &&
                p->Input_TurnCountCheck && p->ExBtn_ResetRankData && p->ExBtn_ResetDecline && p->TogSkipAd &&
                p->ItemView);
    // The buttons are numbered from 1, and the later tests use the same numbers as indexes.
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(p->ExBtn_Energy[i]) << "ExBtn_Energy " << i;
    EXPECT_FALSE(p->ItemView->gameObject()->activeSelf()) << "the item view starts hidden";
    EXPECT_EQ(LogCount("GmPanel: no child"), 0);
}

TEST_F(GmPanelTest, JumpsThroughTheAlternativeFilesAndRefusesBadNumbers) {
    struct Case {
        const char* text;
        bool accepted;
        int current;
        int32_t mapped;  // the file level `current` is played from
    };
    // A number such as 50012 names a file: the player lands on level 12, and that level is then
    // played from file 50012. A plain 7 maps to itself. "12x" is refused as a whole instead of
    // being read as 12, and 3000000000 does not fit in 32 bits.
    const Case cases[] = {{"50012", true, 12, 50012}, {"60003", true, 3, 60003}, {"1", true, 1, 1},
                          {"7", true, 7, 7},          {"", false, 0, 0},         {"abc", false, 0, 0},
                          {"12x", false, 0, 0},       {"0", false, 0, 0},        {"-4", false, 0, 0},
                          {"62", false, 0, 0},        {"99999", false, 0, 0},    {"3000000000", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Puts the player back on level 21 before every row. No accepted row leads to 21, so a
        // jump always shows, and a refused one must leave exactly this value.
        PlayerDataHub::MarkLevelsPassedUpTo(20);
        GmPanel* p = Open();
        Type(p->Input_Level.get(), c.text);
        Press(p->ExBtn_jump.get());
        if (!c.accepted) {
            EXPECT_EQ(PlayerDataHub::GetCurrentLevel(), 21) << "nothing changed";
            continue;
        }
        EXPECT_EQ(PlayerDataHub::GetCurrentLevel(), c.current);
        // The current level is the one after the highest passed, so a jump to 12 has to leave 11
        // passed, and a jump to 1 leaves 0.
        EXPECT_EQ(PlayerDataHub::GetMaxPassedLevel(), c.current - 1);
        EXPECT_EQ(game::ConfigRegistry::MapLevelId(c.current), c.mapped);
    }
    // The four are 0, -4, 62 and 99999. The empty text, "abc", "12x" and the number too large for
    // 32 bits count as non-numbers.
    EXPECT_EQ(LogCount("jump to"), 4) << "out-of-range levels are logged; non-numbers do nothing";
}

TEST_F(GmPanelTest, NextAndPreviousStopAtTheEnds) {
    GmPanel* p = Open();
    // Four passed levels put the player on 5. "Next" passes 5 with three stars and moves to 6, and
    // "previous" goes back to 5.
    PlayerDataHub::MarkLevelsPassedUpTo(4);
    Press(p->ExBtn_jumpNext.get());
    EXPECT_EQ(PlayerDataHub::GetCurrentLevel(), 6);
    EXPECT_EQ(PlayerDataHub::GetLevelStars(5), 3);
    Press(p->ExBtn_jumpPre.get());
    EXPECT_EQ(PlayerDataHub::GetCurrentLevel(), 5);

    PlayerDataHub::MarkLevelsPassedUpTo(0);
    Press(p->ExBtn_jumpPre.get());
    EXPECT_EQ(PlayerDataHub::GetCurrentLevel(), 1) << "previous at 1";

    PlayerDataHub::MarkLevelsPassedUpTo(60);
    ASSERT_EQ(PlayerDataHub::GetCurrentLevel(), 61);
    Press(p->ExBtn_jumpNext.get());
    EXPECT_EQ(PlayerDataHub::GetCurrentLevel(), 61) << "next at the maximum";
    // Still no stars, so the refused "next" did not mark the last level as passed either.
    EXPECT_EQ(PlayerDataHub::GetLevelStars(61), 0);
}

TEST_F(GmPanelTest, NumberedButtonsChangeEnergyTasksWheelAndSignIn) {
    struct Case {
        int button;
        std::function<void()> before;
        std::function<void()> check;
        bool closes;
    };
    // Declared outside the table because the lambdas capture them by reference: "before" stores
    // the old value and "check" compares with it.
    int energy = 0;
    int32_t taskType = 0;
    const Case cases[] = {
        {1,
         [&] {
             // One unit is spent first to leave room for the button to add one, and the count is
             // read after that spend.
             ASSERT_TRUE(Energy().bAddEnergy(-1));
             energy = Energy().m_EnergyData().Energy;
         },
         [&] { EXPECT_EQ(Energy().m_EnergyData().Energy, energy + 1); }, false},
        {2, [&] { energy = Energy().m_EnergyData().Energy; },
         [&] { EXPECT_EQ(Energy().m_EnergyData().Energy, energy - 1); }, false},
        {3, [] {}, [&] { EXPECT_TRUE(Energy().bIsEnergyViping()); }, false},
        {4, [] { Energy().AddEnergyVipTime(3600); }, [&] { EXPECT_FALSE(Energy().bIsEnergyViping()); }, false},
        {6,
         [&] {
             auto& tasks = game::TaskDataManager::Instance();
             if (!tasks.playerTaskData) tasks.LoadTaskData();
             // Only the old type is remembered. The check asks for a different one, not for a
             // particular one.
             taskType = tasks.playerTaskData->currentTaskType;
         },
         [&] { EXPECT_NE(game::TaskDataManager::Instance().playerTaskData->currentTaskType, taskType); }, false},
        {10, [] { Wheel().m_nTurnCount = 1; },
         [] {
             EXPECT_EQ(Wheel().m_nTurnCount, 5);
             // Looks in the stored text as well, since a change made only in memory would be lost
             // at the next start.
             EXPECT_NE(Stored(PlayerDataHub::TurntableDataKey).find("\"m_nTurnCount\":5"), std::string::npos);
         },
         false},
        {11,
         [] {
             Wheel().m_nTotalTurnCount = 9;
             Wheel().m_listCountAwarded = std::vector<int32_t>{1, 2};
         },
         [] {
             EXPECT_EQ(Wheel().m_nTotalTurnCount, 0);
             // The list must still be present and be empty; a missing list fails too.
             EXPECT_TRUE(Wheel().m_listCountAwarded && Wheel().m_listCountAwarded->empty());
         },
         false},
        {12,
         [] {
             if (!PlayerDataHub::m_SignData) PlayerDataHub::LoadSignInData();
             // Any value other than 0 would do, as the button has to bring it back to 0.
             PlayerDataHub::m_SignData->m_lLastSignDay = 1767225600;
         },
         [] {
             EXPECT_EQ(PlayerDataHub::m_SignData->m_lLastSignDay, 0);
             EXPECT_NE(game::PanelMgr::Instance().GetPanel<game::SignUIPanel>(), nullptr) << "the sign-in popup";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GmPanel* p = Open();
        // Runs after the panel is open and right before the press, so nothing that opening does
        // can disturb the starting value.
        c.before();
        Press(p->ExBtn_Energy[c.button].get());
        c.check();
        EXPECT_EQ(!IsOpen(), c.closes);
        // Most rows leave the panel open, so it is removed here and every row starts with a newly
        // made one.
        game::PanelMgr::Instance().DestoryPanel<GmPanel>();
        Frames(1);
    }
}

TEST_F(GmPanelTest, ConsoleFrameRateSkipAdsAndLeavingDebugMode) {
    GmPanel* p = Open();
    Press(p->ExBtn_Energy[8].get());
    // Returns the console that the button has just shown, so the test looks at the same object as
    // the panel.
    game::LogConsole* console = game::LogConsole::FindOrCreate();
    EXPECT_TRUE(console->isShown());
    engine::Transform* close = console->transform()->Find("ExBtn_Close");
    ASSERT_NE(close, nullptr);
    close->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_FALSE(console->isShown()) << "the console closes again and lets clicks through";

    Press(p->ExBtn_Energy[9].get());
    // Pressed twice on purpose: the second press must not add another frame-rate display to the
    // controller's object.
    Press(p->ExBtn_Energy[9].get());
    EXPECT_EQ(game::GameController::Instance().gameObject()->GetComponents<game::FPS>().size(), 1u);

    p->TogSkipAd->SetIsOn(true);
    EXPECT_TRUE(game::GameController::Instance().bSkipVideo);
    game::PanelMgr::Instance().DestoryPanel<GmPanel>();
    Frames(1);
    // The old pointer died with the destroyed panel, so it has to be replaced before the toggle is
    // read again.
    p = Open();
    EXPECT_TRUE(p->TogSkipAd->isOn()) << "the toggle shows the flag each time";
    p->TogSkipAd->SetIsOn(false);
    EXPECT_FALSE(game::GameController::Instance().bSkipVideo);

    std::vector<bool> sent;
    // The fallback is true, so an event sent without its argument would be recorded as true and
    // fail the comparison with false.
    game::GameEventBus::Instance().AddListener(game::GameEvents::OpenDebugMode,
                                               [&](game::EventArgs& a) { sent.push_back(a.GetOr<bool>(0, true)); });
    Press(p->ExBtn_Energy[7].get());
    EXPECT_FALSE(PlayerDataHub::IsDebugMode());
    EXPECT_EQ(sent, std::vector<bool>{false});
    EXPECT_FALSE(IsOpen());
}

TEST_F(GmPanelTest, PassTaskExpAndResets) {
    // No pass running: refused, the panel stays.
    GmPanel* p = Open();
    Type(p->Input_PassCheck.get(), "30");
    Press(p->ExBtn_AddPassCheck.get());
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(game::PanelMgr::Instance().GetPanel<game::PassCheckUIPanel>(), nullptr);

    // A running pass takes it: the panel closes and the pass opens.
    game::PassCheckConfig pass;
    // Four levels of 40 points each, so the 30 added below is less than one level needs.
    for (int level = 0; level < 4; ++level) {
        game::PassLevelConfig row;
        row.exp = 40;
        row.level = level;
        pass.passLevelConfig.push_back(row);
    }
    PlayerDataHub::m_PassCheckModel = pass;
    PlayerDataHub::m_PassCheckData.emplace();
    PlayerDataHub::m_emPassCheckStatus = game::PassCheckStatus::Em_Going;
    // The panel was never closed and its field still holds "30", so the only difference from the
    // refused press is that a pass is now running.
    Press(p->ExBtn_AddPassCheck.get());
    EXPECT_FALSE(IsOpen());
    // The points are held as waiting and not yet added to the pass itself.
    EXPECT_EQ(PlayerDataHub::m_PassCheckData->m_nWaitToAddExp, 30);
    EXPECT_NE(game::PanelMgr::Instance().GetPanel<game::PassCheckUIPanel>(), nullptr);
    game::PanelMgr::Instance().DestoryPanel<game::PassCheckUIPanel>();

    auto& tasks = game::TaskDataManager::Instance();
    // The multiplier may differ from one press to the next, so its range of 1 to 4 is checked over
    // twelve presses. Each successful press closes the panel, which is why it is opened anew every
    // time.
    for (int i = 0; i < 12; ++i) {
        p = Open();
        Type(p->Input_TopExpCheck.get(), "25");
        Press(p->ExBtn_AddTopExpCheck.get());
        EXPECT_FALSE(IsOpen());
        ASSERT_TRUE(tasks.playerTaskData);
        EXPECT_GE(tasks.playerTaskData->redouble, 1);
        EXPECT_LE(tasks.playerTaskData->redouble, 4);
    }
    // The sum is 300, the plain typed amounts: the multiplier is kept apart and not applied to the
    // waiting points.
    EXPECT_EQ(tasks.playerTaskData->waitingExp, 12 * 25);
    p = Open();
    Press(p->ExBtn_ResetTopExp.get());
    EXPECT_EQ(tasks.playerTaskData->waitingExp, 0);

    // The junk key marks the old text. If it is gone after the press, the stored record was really
    // replaced or removed.
    Store(PlayerDataHub::RankDataKey, R"({"junk":1})");
    Press(p->ExBtn_ResetRankData.get());
    EXPECT_EQ(Stored(PlayerDataHub::RankDataKey).find("junk"), std::string::npos);

    // Starts away from 1, the value the reset has to restore.
    PlayerDataHub::GetDeclineData().m_nCurLevel = 9;
    int refreshed = 0;
    game::GameEventBus::Instance().AddListener(game::GameEvents::UpdateEventItems,
                                               [&](game::EventArgs&) { ++refreshed; });
    Press(p->ExBtn_ResetDecline.get());
    EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nCurLevel, 1);
    EXPECT_EQ(refreshed, 1);
}

TEST_F(GmPanelTest, WheelTurnsMarkTheLiveRecordAndRefuseBadCounts) {
    struct Case {
        const char* text;
        int32_t total;       // the record's total before
        size_t boxes;        // count rewards in the table
        int32_t totalAfter;  // -1: refused
        std::vector<int32_t> claimed;
    };
    // From a total of 7, three more turns reach 8, 9 and 10, which become the marks when there are
    // 20 boxes. 0 and 1001 are outside the accepted range and "x" is no number; all three leave
    // the record as it was.
    const Case cases[] = {
        {"3", 7, 20, 10, {8, 9, 10}},
        // 9 is the last box: the marks start again at 10, then the 3 add to the reset total.
        {"3", 7, 10, 3, {10}},
        {"0", 7, 20, -1, {}},
        {"1001", 7, 20, -1, {}},
        {"x", 7, 20, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " with " << c.boxes << " boxes");
        // Only the number of boxes matters here, so the entries keep their default contents.
        PlayerDataHub::CountModel.assign(c.boxes, game::TurntableSlotConfig{});
        Wheel().m_nTotalTurnCount = c.total;
        Wheel().m_listCountAwarded = std::vector<int32_t>{};
        GmPanel* p = Open();
        Type(p->Input_TurnCountCheck.get(), c.text);
        Press(p->ExBtn_AddTurnCountCheck.get());
        if (c.totalAfter < 0) {
            EXPECT_EQ(Wheel().m_nTotalTurnCount, c.total);
            EXPECT_TRUE(IsOpen());
            // A refused count leaves the panel open, so the test has to remove it before the next
            // row opens its own.
            game::PanelMgr::Instance().DestoryPanel<GmPanel>();
            Frames(1);
            continue;
        }
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(Wheel().m_nTotalTurnCount, c.totalAfter);
        EXPECT_EQ(*Wheel().m_listCountAwarded, c.claimed);
    }
    // Only 0 and 1001 are logged; "x" is dropped without a message.
    EXPECT_EQ(LogCount("turn count"), 2);
}

TEST_F(GmPanelTest, ItemRowsGrantSpendClearAndUseTheTimedCounterpart) {
    GmPanel* p = Open();
    Press(p->ExBtn_Item.get());
    ASSERT_TRUE(p->ItemView->gameObject()->activeSelf());
    engine::Transform* list = p->ItemView->Find("itemList");
    ASSERT_EQ(list->childCount(), 5);
    const char* names[] = {"88888", "99999", "20001", "20002", "20003"};
    // The order matters: the taps below pick a row by its position, and the panel's own rows are
    // used with the same index.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list->GetChild(i)->gameObject()->name(), names[i]);
    ASSERT_EQ(p->rows.size(), 5u);
    EXPECT_EQ(p->rows[0].inputNum->text(), "999");
    EXPECT_EQ(p->rows[0].inputTime->text(), "300");

    // Searches the row at any depth, as the button need not be a direct child. A failed check
    // leaves only the lambda.
    auto tap = [list](int row, const char* button) {
        engine::Transform* b = game::TransformUIHelper::FindChildDeep(list->GetChild(row), button);
        ASSERT_NE(b, nullptr);
        b->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    };
    const int coins = Coins();
    p->rows[0].inputNum->SetText("20");
    tap(0, "Button");
    EXPECT_EQ(Coins(), coins + 20);
    p->rows[0].inputNum->SetText("-5");
    tap(0, "Button");
    // Both amounts act on the same count: +20 and then -5 leave 15 more than at the start.
    EXPECT_EQ(Coins(), coins + 15) << "a negative amount spends";
    for (const char* bad : {"0", "", "five"}) {
        p->rows[0].inputNum->SetText(bad);
        tap(0, "Button");
        EXPECT_EQ(p->rows[0].inputNum->text(), "") << "cleared: " << bad;
        EXPECT_EQ(Coins(), coins + 15);
    }

    const auto timedOf = game::SkillItemIds::m_mapItemToTimeitemDict().at(20001);
    p->rows[2].inputTime->SetText("15");
    // The 15 is typed as minutes and the record keeps seconds, so 900 is expected.
    tap(2, "Button2");
    // A timed grant lands on the base item's record as time left (minutes).
    const game::TimedItemData* timed = Items().GetItemData(20001);
    ASSERT_NE(timed, nullptr) << "the timed counterpart " << timedOf;
    EXPECT_EQ(timed->ExpireCD, 15 * 60);

    // The background closes the view.
    p->ItemView->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_FALSE(p->ItemView->gameObject()->activeSelf());
}

TEST_F(GmPanelTest, DeleteAllLeavesAFirstRunEvenThroughTheQuitFlushes) {
    // Set to false and saved, so that the true read at the end can only come from the deletion.
    PlayerDataHub::UpdateDirectEnterGame(false);
    PlayerDataHub::MarkLevelsPassedUpTo(9);
    Items().bAddItem(88888, 500, "test");
    game::LocalSaveStore::Instance().Save(true);
    ASSERT_FALSE(PlayerDataHub::IsDirectEnterGame());

    GmPanel* p = Open();
    Press(p->ExBtn_Energy[5].get());
    EXPECT_TRUE(engine::Application::quitRequested());
    // What the game writes on its way out (records, flushes on quit) reaches no file.
    Items().bAddItem(88888, 1, "test");
    PlayerDataHub::SetDebugFlag(true);
    engine::Application::SendQuit();
    // Closing and opening the same file makes the check read what is on disk instead of what is
    // held in memory.
    engine::Settings::Close();
    ASSERT_TRUE(engine::Settings::Open(m_file));
    EXPECT_TRUE(engine::Settings::KeysWithPrefix("grelby/").empty());
    // Drops the values held in memory, so the two checks below load from the emptied file as a new
    // start would.
    PlayerDataHub::ResetForTests();
    EXPECT_TRUE(PlayerDataHub::IsDirectEnterGame()) << "the next start is a first run";
    EXPECT_EQ(PlayerDataHub::GetMaxPassedLevel(), 0);
}

}  // namespace
