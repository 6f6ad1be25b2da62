// The boosters chosen before a level, from the level start to play: the props
// panel's slots and flights, then their release by the board controller in
// ascending id order, spending only the paid ones.
#include <gtest/gtest.h>

#include "game/balls/GravityBall.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/FightUIFixture.h"
#include "game/fight/FreshStore.h"
#include "game/fight/GamePreviewPropsPanel.h"
#include "game/rewards/ItemManager.h"
#include "game/shooter/PlayerController.h"
#include "game/startup/GameController.h"

namespace game::testing {

namespace {

// Boosters are put straight into the hub's list here, with no preview involved, and the level
// start picks them up. The item manager is reset after the store opens and before it closes, so
// counts do not pass from one test to the next.
class PreviewPropsTest : public FightUITest {
protected:
    void SetUp() override {
        FightUITest::SetUp();
        m_store.Open();
        ItemManager::ResetForTests();
        GameController::Instance().skipAnimation = true;
    }
    void TearDown() override {
        ItemManager::ResetForTests();
        m_store.Close();
        FightUITest::TearDown();
    }
    // The old list is cleared first, so a second call replaces the choice. The order given is the
    // order added, which lets a test hand the boosters over unsorted.
    static void Choose(std::initializer_list<SelectedPreviewProp> items) {
        PlayerDataHub::ClearSelectedFightItems();
        for (const SelectedPreviewProp& p : items) PlayerDataHub::AddSelectedFightItem(p);
    }
    static GamePreviewPropsPanel* Props() { return PanelMgr::Instance().GetPanel<GamePreviewPropsPanel>(); }
    static int Owned(int32_t id) {
        const TimedItemData* r = ItemManager::Instance().GetItemData(id);
        return r ? r->Num : 0;
    }
    // Level n started with the display open, a few frames in (the flights take longer).
    void Begin(int n) {
        LevelManager::Instance().currentLevel = n;
        PanelMgr::Instance().ShowPanel<GameUIPanel>(UILayers::s_bgPanel2.get());
        StartLevel(n);
        Frames(3);
    }
    // The chosen boosters applied to the level already running.
    void ApplyAgain() {
        layer->ApplySelectedItems();
        Frames(2);
    }
    PlayerController* Shooter() const { return layer->playerController->GetComponent<PlayerController>(); }
    // Level n on a board of six full rows, four columns wide.
    void Level(int n) { Picture(n, {"RYGB", "YGB", "RYGB", "YGB", "RYGB", "YGB"}, 4); }
    int BallsInRow(int row) {
        int count = 0;
        for (int c = 0; c < Board().columns; ++c)
            if (BaseBall* b = Board().GetBall(row, c); b && !b->isEliminate) ++count;
        return count;
    }

    FreshStore m_store;
};

}  // namespace

TEST_F(PreviewPropsTest, BoostersFlyThenReleaseInAscendingOrderSpendingOnlyPaidOnes) {
    Level(5);
    ASSERT_TRUE(ItemManager::Instance().bAddItem(20005, 2, "Test"));
    // Given with the higher id first, so an ascending release cannot be mere list order. One is
    // paid and one free.
    Choose({{20005, false, 0}, {20004, true, 0}});
    Begin(5);
    // Read a few frames after the start, while the flights are still under way, so these are the
    // values before a booster acts.
    const int moves = Board().ActionNum;
    const int maxBalls = Board().playerMaxBallCount;
    // The flights take about a second; the panel then closes and the boosters act.
    Run(2.0f);
    EXPECT_EQ(Props(), nullptr);
    // The three moves come from 20005 and the extra ball from 20004. The paid 20005 drops from 2
    // to 1.
    EXPECT_EQ(Board().ActionNum, moves + 3);
    EXPECT_EQ(Board().playerMaxBallCount, maxBalls + 1);
    EXPECT_EQ(Owned(20005), 1);
    EXPECT_FALSE(PlayerDataHub::m_SlectedItemToFight);
    EXPECT_TRUE(Shooter()->CheckInputState());
    // 20004 first: the log shows the release order.
    std::vector<std::string> released;
    // The id is cut from the end of the log line, which works because booster ids have five digits
    // and close the line.
    for (const auto& line : engine::Log::Captured())
        if (line.find("准备释放技能") != std::string::npos) released.push_back(line.substr(line.size() - 5));
    EXPECT_EQ(released, (std::vector<std::string>{"20004", "20005"}));
}

TEST_F(PreviewPropsTest, OnlyThreeSlotsShowButEveryBoosterIsReleased) {
    Level(5);
    Choose({{20001, true, 0}, {20002, true, 0}, {20004, true, 0}, {20005, true, 0}});
    Begin(5);
    const int moves = Board().ActionNum;
    GamePreviewPropsPanel* p = Props();
    ASSERT_NE(p, nullptr);
    Frames(3);
    int shown = 0;
    // An empty slot reference counts as not shown. Three active slots and three flights are
    // expected for four boosters.
    for (const auto& slot : p->Trans_ItemList) shown += slot && slot->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(p->itemAnmCount, 3);
    Run(4.0f);
    EXPECT_EQ(Props(), nullptr);
    EXPECT_EQ(Board().ActionNum, moves + 3) << "the fourth booster, never shown, still acts";
}

TEST_F(PreviewPropsTest, ALineClearEmptiesTheTwoLastRows) {
    Level(5);
    Choose({{20001, true, 0}});
    Begin(5);
    const int last = Board().rows - 1;
    // All three rows must hold balls first, or the zeros below would prove nothing. The top row is
    // there to show that the clear stops short of the whole board.
    ASSERT_GT(BallsInRow(last), 0);
    ASSERT_GT(BallsInRow(last - 1), 0);
    ASSERT_GT(BallsInRow(0), 0);
    Run(3.0f);
    EXPECT_EQ(BallsInRow(last), 0);
    EXPECT_EQ(BallsInRow(last - 1), 0);
    EXPECT_GT(BallsInRow(0), 0);
}

TEST_F(PreviewPropsTest, WithAGravityBallTheLineClearTakesABandAndTheBrakeComesBack) {
    Begin(36);  // the built-in level turning round its gravity ball
    auto* gravity = dynamic_cast<GravityBall*>(layer->gravityBall.get());
    ASSERT_NE(gravity, nullptr);
    // No booster was chosen for this start, so no panel opens. The choice is made afterwards and
    // applied to the running level.
    ASSERT_EQ(Props(), nullptr);
    const int before = BallCount(Board());
    Choose({{20001, true, 0}});
    ApplyAgain();
    ASSERT_NE(Props(), nullptr);
    bool braked = false;
    // The brake is raised only for a while, so it is sampled each frame until the panel closes,
    // with 250 frames as the limit. It reads 100 while the booster acts and 10 again a second
    // later.
    for (int i = 0; i < 250 && Props(); ++i) {
        Frames(1);
        braked = braked || gravity->rotateBrake == 100;
    }
    Run(1.0f);
    EXPECT_EQ(Props(), nullptr);
    EXPECT_TRUE(braked) << "the ball turns slowly while the booster acts";
    EXPECT_EQ(gravity->rotateBrake, 10);
    EXPECT_LT(BallCount(Board()), before);
}

TEST_F(PreviewPropsTest, ElfCoversGoOnlyOnTheBallsThatCanTakeOne) {
    // Two balls and one empty cell: the cover count must come to 2, and the gap must not hold up
    // the release.
    Picture(6, {"RY."}, 3);
    Choose({{20002, true, 0}});
    Begin(6);
    Run(3.0f);
    int covered = 0;
    for (int c = 0; c < Board().columns; ++c)
        if (BaseBall* b = Board().GetBall(0, c); b && b->ballCoverType == BallCoverType::Elf) ++covered;
    EXPECT_EQ(covered, 2);
    EXPECT_EQ(Props(), nullptr);
}

TEST_F(PreviewPropsTest, ChoicesWithoutAFlightOrNotOwnedNeverHoldTheLevel) {
    struct Case {
        const char* name;
        SelectedPreviewProp item;
        bool panelOpens;
    };
    // 20003 has no flight, so its panel opens and must close by itself. A paid 20001 with a count
    // of 0 is refused with a "not owned" line before a panel is needed.
    const Case cases[] = {
        {"an id without a flight", {20003, true, 0}, true},
        {"a paid booster no longer owned", {20001, false, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level(5);
        Choose({c.item});
        // Cleared for each case, so the line looked for below cannot be left from an earlier one.
        engine::Log::ClearCaptured();
        Begin(5);
        EXPECT_EQ(LogHas("not owned"), !c.panelOpens);
        Run(1.0f);
        EXPECT_EQ(Props(), nullptr);
        EXPECT_TRUE(Shooter()->CheckInputState()) << "play began";
        EXPECT_EQ(Owned(20001), 0);
    }
}

}  // namespace game::testing
