// The win streak, the energy rocket and the revive prices, on a fixed clock
// (2026-01-01 00:00 UTC).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "game/data/RewardStoreHooks.h"
#include "game/framework/GameMode.h"

using game::PlayerDataHub;

namespace {

// Follows the win streak, the rocket and the revive prices through wins, losses, quits and
// restarts. The fixture's helpers open a feature by passing enough levels, setting its table and
// calling its load. Both the streak and the rocket save a mark when a level begins, and the next
// load treats a mark still set as a level that was broken off, unless the game is in a level at
// that moment. Restart imitates closing the game by dropping the held records while the saved ones
// stay.
constexpr int64_t kNow = 1767225600;

class HubStreakTest : public HubTest {
protected:
    // Level 12 is above the open level 10, and by default the window surrounds kNow. The times go
    // into the table as quoted texts, so a test can also pass words. InitWinInRow comes last
    // because it reads the table.
    void OpenStreak(const std::string& start = std::to_string(kNow - 60),
                    const std::string& end = std::to_string(kNow + 3600)) {
        PassLevels(12);
        SetRemoteTable("WinInRow", R"({"OpenLevel":10,"StartTime":")" + start + R"(","EndTime":")" + end +
                                       R"(","RewardList":["10001","10001,10002",""]})");
        PlayerDataHub::InitWinInRow();
    }
    // Fetched anew on each call, since a reset drops the record; don't keep the reference across
    // Restart.
    static game::WinInRowData& Streak() { return *PlayerDataHub::m_WinInRowData; }
    // The rocket opens from level 5.
    void OpenRocket(int passed = 6) {
        SetRemoteTable("appConfig", R"({"EnergyRocketOpenLevel":5})");
        game::ConfigRegistry::LoadABTestConfig();
        PassLevels(passed);
        PlayerDataHub::LoadEnergyRocketData();
    }
    // The next start of the game: no record held, the screen state back at loading.
    static void Restart() {
        PlayerDataHub::ResetForTests();
        game::GameController::Instance().OnChangeScene(game::GameSceneKind::Loading);
    }
};

TEST_F(HubStreakTest, ThreeWinsFillTheStreakAndAFourthStopsItsPanel) {
    OpenStreak();
    ASSERT_TRUE(PlayerDataHub::IsWinInRowOpen());
    int then = 0;
    struct Step {
        int progress, maxCount;
        bool panel;
    };
    // Progress stops at 3; the wins after that are counted in m_nWinInRowMaxCount instead, and the
    // panel is no longer due.
    const Step steps[] = {{1, 0, true}, {2, 0, true}, {3, 0, true}, {3, 1, false}, {3, 2, false}};
    for (const Step& s : steps) {
        // Shows the step as one number: progress 3 with count 1 reads 31.
        SCOPED_TRACE(s.progress * 10 + s.maxCount);
        // The streak panel is not built: the win sequence goes on at once either way.
        PlayerDataHub::AddWinInRowProgress(1, [&then] { ++then; });
        EXPECT_EQ(Streak().m_nWinInRowProgress, s.progress);
        EXPECT_EQ(Streak().m_nWinInRowMaxCount, s.maxCount);
        EXPECT_EQ(PlayerDataHub::ShouldShowWinInRowPanel(), s.panel);
    }
    EXPECT_EQ(then, 5);
    // Three of the five wins ask for the panel and log this line. The other two run their action
    // without asking, which is why the action count is 5 and this one 3.
    EXPECT_EQ(LogCount("WinInRowUIPanel cannot open: its then-action runs at once"), 3);
    EXPECT_EQ(PlayerDataHub::GetWinInRowRewards(), (std::vector<int32_t>{}));  // the third entry is empty
    // Progress 2 picks the second reward text, "10001,10002", which is split at the comma into two
    // ids.
    Streak().m_nWinInRowProgress = 2;
    EXPECT_EQ(PlayerDataHub::GetWinInRowRewards(), (std::vector<int32_t>{10001, 10002}));

    // An event level changes nothing and goes on at once.
    game::GameController::eGameMode = game::GameMode::Event;
    PlayerDataHub::AddWinInRowProgress(1, [&then] { ++then; });
    EXPECT_EQ(then, 6);
    EXPECT_EQ(Streak().m_nWinInRowProgress, 2);
}

TEST_F(HubStreakTest, TheEventWindowComesFromItsTexts) {
    struct Case {
        const char* name;
        std::string start, end;
        bool open;
    };
    // The end is exclusive: at exactly kNow the event is over. A text that is no number reads as
    // 0, which as a start lies long past and leaves the event open, and as an end closes it.
    const Case cases[] = {
        {"inside", std::to_string(kNow - 1), std::to_string(kNow + 1), true},
        {"at its end", std::to_string(kNow - 100), std::to_string(kNow), false},
        {"a start that is no number reads as 1970", "soon", std::to_string(kNow + 1), true},
        {"an end that is no number closes it", std::to_string(kNow - 1), "later", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHub();
        OpenStreak(c.start, c.end);
        EXPECT_EQ(PlayerDataHub::IsWinInRowOpen(), c.open);
    }
    PassLevels(9);  // below its open level
    EXPECT_FALSE(PlayerDataHub::IsWinInRowOpen());
    EXPECT_EQ(PlayerDataHub::GetWinInRowProgress(), 0);
}

TEST_F(HubStreakTest, AGameClosedDuringALevelBreaksTheStreakAtTheNextStart) {
    OpenStreak();
    // A null action is allowed; the progress is still added.
    PlayerDataHub::AddWinInRowProgress(2, nullptr);
    auto& controller = game::GameController::Instance();
    controller.OnChangeScene(game::GameSceneKind::Game);
    EXPECT_TRUE(Streak().m_bWinInRowForceQuitGame);

    // A refresh during the level (a new day) is no quit.
    PlayerDataHub::InitWinInRow();
    EXPECT_EQ(Streak().m_nWinInRowProgress, 2);

    // Back home the mark goes; a start after that keeps the streak.
    controller.OnChangeScene(game::GameSceneKind::Home);
    PlayerDataHub::ResetForTests();
    OpenStreak();
    EXPECT_EQ(Streak().m_nWinInRowProgress, 2);

    // Closed in a level: the next start resets it.
    controller.OnChangeScene(game::GameSceneKind::Game);
    Restart();
    OpenStreak();
    EXPECT_EQ(Streak().m_nWinInRowProgress, 0);
    // The reset is saved with the mark cleared as well, so a further start would not see the same
    // quit again.
    EXPECT_EQ(Stored(PlayerDataHub::WinInRowDataKey),
              R"({"m_nWinInRowProgress":0,"m_nWinInRowMaxCount":0,"m_bWinInRowForceQuitGame":false})");
}

TEST_F(HubStreakTest, QuittingALevelBreaksTheStreakAndSpendsAnEnergy) {
    OpenStreak();
    PlayerDataHub::AddWinInRowProgress(3, nullptr);
    std::vector<int32_t> spent;
    std::vector<bool> marks;
    // A reference to the shared hooks, so what is set here is seen by the hub.
    auto& stores = game::RewardStoreHooks::Get();
    stores.addEnergy = [&spent](int32_t amount) {
        spent.push_back(amount);
        return true;
    };
    stores.setForceQuit = [&marks](bool on) { marks.push_back(on); };
    PlayerDataHub::OnLevelQuit();
    // The hooks hold references to the two local vectors, so they must be emptied before this test
    // returns.
    stores = {};
    EXPECT_EQ(Streak().m_nWinInRowProgress, 0);
    // Spending goes through the same hook as adding, with a negative amount: one call with -1.
    EXPECT_EQ(spent, std::vector<int32_t>{-1});
    EXPECT_EQ(marks, std::vector<bool>{false});
}

TEST_F(HubStreakTest, TheRocketRisesWithWinsAndEmptiesOnlyWhenLostAtTheTop) {
    OpenRocket();
    game::LevelManager::Instance().currentLevel = 7;
    // No reload or reset follows in this test, so the reference stays usable to its end.
    game::EnergyRocketData& rocket = *PlayerDataHub::m_EnergyRocketData;
    ASSERT_EQ(rocket.RocketRank, 10);  // a new rocket is full
    EXPECT_TRUE(PlayerDataHub::ShouldOpenEnergyRocketPanel());

    struct Step {
        const char* name;
        bool won;
        int rank, lastRank;
    };
    // Each step starts from the rank the one before left, so their order matters. A win at 10
    // stays at 10, a loss there drops to 0, the next win gives 1, and a loss at 1 costs nothing.
    // LastRocketRank is the rank before the latest win or loss: 10, 10, 0, and still 0 after the
    // harmless loss.
    const Step steps[] = {
        {"won at the top", true, 10, 10},
        {"lost at the top", false, 0, 10},
        {"won", true, 1, 0},
        {"lost below the top", false, 1, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        PlayerDataHub::OnEnergyRocketLevelStart();
        EXPECT_TRUE(rocket.InGame);
        if (s.won) PlayerDataHub::OnEnergyRocketLevelWon();
        else PlayerDataHub::OnEnergyRocketLevelLost();
        EXPECT_FALSE(rocket.InGame);
        EXPECT_EQ(rocket.RocketRank, s.rank);
        EXPECT_EQ(PlayerDataHub::LastRocketRank, s.lastRank);
    }
    // Four results send just two events, one success and one loss. The 7 is the current level set
    // at the top of the test.
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"EnergyRocket_LevelSuccess=7", "EnergyRocket_LevelLose=7"}));
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"EnergyRocket_LevelSuccess", "EnergyRocket_LevelLose"}));
    // Also near the top a loss costs nothing; only the full 10 can be lost.
    rocket.RocketRank = 7;
    PlayerDataHub::OnEnergyRocketLevelLost();
    EXPECT_EQ(rocket.RocketRank, 7);
    EXPECT_FALSE(PlayerDataHub::IsEnergyRocketMaxRank());

    // Below its open level nothing moves.
    PassLevels(4);
    PlayerDataHub::OnEnergyRocketLevelWon();
    EXPECT_EQ(rocket.RocketRank, 7);
}

TEST_F(HubStreakTest, AGameClosedDuringALevelLosesTheFullRocketAtTheNextStart) {
    OpenRocket();
    PlayerDataHub::OnEnergyRocketLevelStart();
    game::GameController::Instance().OnChangeScene(game::GameSceneKind::Game);
    // InGame is set, but the scene is still the level, so this load must leave the full rocket
    // alone.
    PlayerDataHub::LoadEnergyRocketData();  // a new day during the level
    EXPECT_EQ(PlayerDataHub::m_EnergyRocketData->RocketRank, 10);

    Restart();
    OpenRocket();
    // The same load after a restart counts the level as lost: 10 falls to 0, the mark is cleared
    // and the loss is reported like one played to its end.
    EXPECT_EQ(PlayerDataHub::m_EnergyRocketData->RocketRank, 0);
    EXPECT_FALSE(PlayerDataHub::m_EnergyRocketData->InGame);
    EXPECT_EQ(PlayerDataHub::LastRocketRank, 10);
    EXPECT_EQ(DesignEvents().back(), "EnergyRocket_LevelLose");
}

TEST_F(HubStreakTest, ReviveRowsByCountTheLastForLaterRevivesAndADefaultWithoutRows) {
    SetRemoteTable("ReveiveConfig", R"({"ValueList":[{"count":1,"amount":100,"reward":"10004","actionNumber":5},
        {"count":2,"amount":300,"reward":"10004","actionNumber":5}]})");
    PlayerDataHub::LoadReviveConfig();
    EXPECT_EQ(PlayerDataHub::GetReviveConfig(1).amount, 100);
    EXPECT_EQ(PlayerDataHub::GetReviveConfig(2).amount, 300);
    // There is no row for a third revive, so the last one, 300, goes on applying.
    EXPECT_EQ(PlayerDataHub::GetReviveConfig(3).amount, 300);

    // A server table without rows: the built-in rows.
    SetRemoteTable("ReveiveConfig", R"({"ValueList":[]})");
    PlayerDataHub::LoadReviveConfig();
    ASSERT_TRUE(PlayerDataHub::m_listReveveModel);
    EXPECT_FALSE(PlayerDataHub::m_listReveveModel->empty());

    // Neither readable: the fixed default row.
    WriteAsset("Configs/ReviveConfig.json", "[");
    engine::Log::ClearCaptured();
    PlayerDataHub::LoadReviveConfig();
    EXPECT_EQ(LogCount("LoadReveiveModel Error??"), 1);
    // The fixed row costs 800, and its count matches the revive asked for, 2.
    const game::ReviveConfig row = PlayerDataHub::GetReviveConfig(2);
    EXPECT_EQ(row.count, 2);
    EXPECT_EQ(row.amount, 800);
    EXPECT_EQ(row.reward, "10004");
    EXPECT_EQ(row.actionNumber, 3);
}

}  // namespace
