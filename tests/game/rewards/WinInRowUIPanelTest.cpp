// The win streak popup opened by the hub after a won level: the climbs of the
// first and third wins, a fourth win that opens nothing, a reset after a loss,
// and a record step outside the tables.

#include <gtest/gtest.h>

#include "MetaPanelFixture.h"
#include "game/rewards/WinInRowUIPanel.h"

using game::PlayerDataHub;
using game::WinInRowUIPanel;

namespace {

constexpr int64_t kNow = 1767225600;

class WinInRowTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        PassLevels(12);
        SetRemoteTable("WinInRow", Fill(R"({"OpenLevel":10,"StartTime":"$0","EndTime":"$1",)"
                                        R"("RewardList":["10001","10001,10002","10001,55555,10003"]})",
                                        kNow - 60, kNow + 3600));
        PlayerDataHub::InitWinInRow();
        ASSERT_TRUE(PlayerDataHub::IsWinInRowOpen());
    }
    static WinInRowUIPanel* Panel() { return game::PanelMgr::Instance().GetPanel<WinInRowUIPanel>(); }
    // A win: the panel it opens (or none), a few frames in.
    WinInRowUIPanel* Win() {
        PlayerDataHub::AddWinInRowProgress(1, [this] { ++then; });
        Frames(2);
        return Panel();
    }
    static float ArrowY(WinInRowUIPanel* p) { return p->m_Arrow->anchoredPosition().y; }
    static std::string AreaSprite(WinInRowUIPanel* p, int k) {
        return p->m_mapRewardArea[k]->gameObject()->GetComponent<engine::Image>()->sprite();
    }
    // Closes with the play button once the climb is done.
    void CloseAfterClimb(WinInRowUIPanel* p) {
        ASSERT_TRUE(Until([p] { return p->m_bCanClose; }));
        const int before = then;
        Tap(p->m_Frame->Find("Bottom/BtnPlay")->gameObject()->GetComponent<engine::Button>());
        ASSERT_TRUE(Until([] { return Panel() == nullptr; }));
        EXPECT_EQ(then, before + 1);
    }
    int then = 0;
};

TEST_F(WinInRowTest, TheFirstAndThirdWinsClimbTheirStep) {
    struct Climb {
        int step;
        float fromY, toY, fromFill, toFill;
    };
    const Climb climbs[] = {{1, -15, 73, 0, 0.32f}, {2, 73, 218, 0.32f, 0.65f}, {3, 218, 367, 0.65f, 1}};
    for (const Climb& c : climbs) {
        SCOPED_TRACE(c.step);
        WinInRowUIPanel* p = Win();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(then, c.step - 1);  // the win sequence waits for the panel
        EXPECT_FLOAT_EQ(ArrowY(p), c.fromY);
        EXPECT_EQ(AreaSprite(p, c.step), WinInRowUIPanel::szUnOk);
        // Tapping during the climb does nothing.
        ASSERT_TRUE(Until([p] { return !p->m_bCanClose; }));
        Tap(p->m_Frame->Find("Top/BtnClose")->gameObject()->GetComponent<engine::Button>());
        const float d = WinInRowUIPanel::ClimbSeconds(c.step);
        EXPECT_NEAR(d, (c.toY - c.fromY) / 150, 1e-4);
        Play(d / 2);
        EXPECT_GT(ArrowY(p), c.fromY);
        EXPECT_LT(ArrowY(p), c.toY);
        EXPECT_GT(p->m_ImgProgress->fillAmount(), c.fromFill);
        EXPECT_LT(p->m_ImgProgress->fillAmount(), c.toFill);
        float rest = 0;
        for (; !p->m_bCanClose && rest < 3; rest += 0.02f) Frames(1);
        EXPECT_NEAR(d / 2 + rest, d, 0.15);
        EXPECT_FLOAT_EQ(ArrowY(p), c.toY);
        EXPECT_FLOAT_EQ(p->m_ImgProgress->fillAmount(), c.toFill);
        EXPECT_EQ(AreaSprite(p, c.step), WinInRowUIPanel::szOk);
        CloseAfterClimb(p);
    }
    // The third area has three ids and three places: the unknown id's place is hidden.
    EXPECT_EQ(then, 3);
}

TEST_F(WinInRowTest, AFourthWinOpensNothingAndALossStartsAgain) {
    for (int i = 0; i < 3; ++i) CloseAfterClimb(Win());
    EXPECT_EQ(Win(), nullptr);
    EXPECT_EQ(then, 4);
    EXPECT_EQ(PlayerDataHub::m_WinInRowData->m_nWinInRowProgress, 3);
    EXPECT_EQ(PlayerDataHub::m_WinInRowData->m_nWinInRowMaxCount, 1);

    PlayerDataHub::OnLevelQuit();
    EXPECT_EQ(PlayerDataHub::m_WinInRowData->m_nWinInRowProgress, 0);
    WinInRowUIPanel* p = Win();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(ArrowY(p), -15);
    ASSERT_TRUE(Until([p] { return p->m_bCanClose; }));
    EXPECT_FLOAT_EQ(ArrowY(p), 73);
    CloseAfterClimb(p);
}

TEST_F(WinInRowTest, AStepOutsideTheTablesIsClampedAndWithoutAClimbATapCloses) {
    struct Case {
        const char* name;
        int progress;
        bool withProgress;
        float arrowY;
    };
    const Case cases[] = {{"seven with progress", 7, true, 367},
                          {"minus two", -2, false, -15},
                          {"zero with progress", 0, true, -15},
                          {"two without progress", 2, false, 218}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDataHub::m_WinInRowData->m_nWinInRowProgress = c.progress;
        int closed = 0;
        game::PanelMgr::Instance().ShowPop<WinInRowUIPanel>(
            {c.withProgress, std::function<void()>([&closed] { ++closed; })});
        Frames(2);
        WinInRowUIPanel* p = Panel();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(Until([p] { return p->m_bCanClose; }));
        EXPECT_FLOAT_EQ(ArrowY(p), c.arrowY);
        Tap(p->m_Frame->Find("Top/BtnClose")->gameObject()->GetComponent<engine::Button>());
        ASSERT_TRUE(Until([] { return Panel() == nullptr; }));
        EXPECT_EQ(closed, 1);
    }
    // The unknown booster id of step 3 hides its place; the others show.
    PlayerDataHub::m_WinInRowData->m_nWinInRowProgress = 3;
    game::PanelMgr::Instance().ShowPop<WinInRowUIPanel>({false});
    Frames(2);
    engine::Transform* area = Panel()->m_mapRewardArea[3].get();
    EXPECT_TRUE(Shown(area->Find("Reward1")));
    EXPECT_FALSE(Shown(area->Find("Reward2")));
    EXPECT_TRUE(Shown(area->Find("Reward3")));
}

}  // namespace
