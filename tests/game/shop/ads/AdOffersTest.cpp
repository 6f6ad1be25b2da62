// The daily video ladder and the level-start booster offer, over a scripted
// rewarded video: stages paid one per video through the reward popup, the
// arrow moving on, closing refused while paying, a greyed button once the
// ladder is done; the offer's threshold and its booster draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/DataEventNames.h"
#include "game/rewards/MetaPanelFixture.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/shop/ads/DailyAdPanel.h"
#include "game/shop/ads/EnterAdAwardPanel.h"

using game::DailyAdPanel;
using game::EnterAdAwardPanel;
using game::PlayerDataHub;

namespace {

// Builds the ladder table with a coin reward of 100 times the stage. Two rows give stage 1 with
// 100 and stage 2 with 200.
std::string Ladder(int rows) {
    std::string list;
    for (int i = 1; i <= rows; ++i) list += Fill(R"({"Stage":$0,"Coin":$1},)", i, i * 100);
    // Each row ends in a comma, so the last one is removed to keep the JSON valid. With no rows
    // there is nothing to remove, and pop_back on an empty string would be undefined.
    if (!list.empty()) list.pop_back();
    return Fill(R"({"OpenLevel":0,"RewardList":[$0]})", list);
}

class DailyAdTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        // Recording starts before a panel opens, so that Seen can return what the panel sends.
        Record(game::DataEventNames::DailyAdButChanged);
    }
    void TearDown() override {
        game::LoadingAdUIPanel::ResetForTests();
        MetaPanelTest::TearDown();
    }
    // The table must be in place before InitDailyAd, and the watched count is set after it so that
    // loading cannot replace it. Both come before the panel opens on that progress.
    DailyAdPanel* Open(int rows, int watched) {
        SetRemoteTable(PlayerDataHub::DailyAdTable, Ladder(rows));
        PlayerDataHub::InitDailyAd(false);
        PlayerDataHub::SetDailyAdWatchedCount(watched);
        DailyAdPanel* p = DailyAdPanel::Open([this] { ++closed; });
        Frames(3);
        return p;
    }
    static bool Got(DailyAdPanel* p, int stage) { return Shown(Row(p, stage)->Find("ImgGot")); }
    static bool Lit(DailyAdPanel* p, int stage) { return Shown(Row(p, stage)->Find("ImgFrame")); }
    static engine::Transform* Row(DailyAdPanel* p, int stage) {
        // Stages count from 1, and the lookups are not checked for null, so callers must stay
        // within the stages the layout has a text for.
        return p->m_Body->Find("Rewards")->Find("TxtReward_" + std::to_string(stage));
    }
    static float ArrowY(DailyAdPanel* p) { return p->m_Arrow->localPosition().y; }
    static bool IsOpen() { return game::PanelMgr::Instance().GetPanel<DailyAdPanel>() != nullptr; }
    // Goes through the button, so a greyed one can refuse the tap; calling WatchAd on the panel
    // skips that guard.
    static void Watch(DailyAdPanel* p) { Tap(p->m_AdBut->GetComponent<engine::Button>()); }
    static int Coins() { return Items().GetItemData(88888) ? Items().GetItemData(88888)->Num : 0; }

    int closed = 0;
};

TEST_F(DailyAdTest, ThreeVideosPayTheLadderThenThePanelTellsHomeAndClosesItself) {
    DailyAdPanel* p = Open(3, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Row(p, 2)->gameObject()->GetComponent<engine::Text>()->text(), "200");
    const int before = Coins();
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        Watch(p);
        // Progress is stored before the popup is claimed, so a stage already paid cannot be
        // watched again if the game stops in between.
        EXPECT_EQ(PlayerDataHub::m_DailyAdData->m_nWatchedAd, stage) << "saved as the reward is paid";
        EXPECT_TRUE(Got(p, stage));
        EXPECT_TRUE(p->m_AdBut->IsForcedGray());
        ClaimPopup();
        if (stage < 3) {
            // The button stays grey until the arrow has reached the next row, so the position and
            // highlight below are read once the move is over.
            ASSERT_TRUE(Until([p] { return !p->m_AdBut->IsForcedGray(); }, 2.0f));
            EXPECT_FLOAT_EQ(ArrowY(p), Row(p, stage + 1)->localPosition().y);
            EXPECT_TRUE(Lit(p, stage + 1));
            EXPECT_FALSE(Lit(p, stage));
        }
    }
    // After the last stage no row is left to move to, and the panel closes without any TryClose
    // from the test.
    ASSERT_TRUE(Until([] { return !IsOpen(); }, 2.0f));
    EXPECT_EQ(Seen(game::DataEventNames::DailyAdButChanged), (std::vector<std::string>{"false"}));
    EXPECT_EQ(closed, 1);
    // The three stages pay 100, 200 and 300.
    EXPECT_EQ(Coins() - before, 600);
    EXPECT_EQ(placements, (std::vector<std::string>(3, "DailyAd Watched")));
}

TEST_F(DailyAdTest, OpenedPartWayOrDone) {
    struct Case {
        const char* name;
        int rows, watched;
        bool target;
    };
    for (const Case& c : {Case{"stage 1 claimed", 3, 1, true}, Case{"all claimed", 3, 3, false},
                          Case{"rows past the layout are not mapped", 7, 5, false}}) {
        SCOPED_TRACE(c.name);
        engine::Log::ClearCaptured();
        DailyAdPanel* p = Open(c.rows, c.watched);
        ASSERT_NE(p, nullptr);
        Play(0.5f);  // past the opening punch
        const float arrowStart = ArrowY(p);
        // The layout has places for five stages, so a table of seven rows maps only the first
        // five.
        const int mapped = std::min(c.rows, 5);
        EXPECT_EQ(static_cast<int>(p->m_mapRewardTransDict.size()), mapped);
        for (int s = 1; s <= mapped; ++s) {
            // With three rows and one watched, stage 1 is ticked, stage 2 is lit and stage 3 is
            // neither. With seven rows and five watched, all five places are ticked and none is
            // lit, because stage 6 has no place in the layout.
            EXPECT_EQ(Got(p, s), s <= c.watched) << s;
            EXPECT_EQ(Lit(p, s), c.target && s == c.watched + 1) << s;
        }
        EXPECT_EQ(p->m_AdBut->IsForcedGray(), !c.target);
        if (c.target) EXPECT_FLOAT_EQ(ArrowY(p), Row(p, c.watched + 1)->localPosition().y);
        else {
            EXPECT_FLOAT_EQ(ArrowY(p), arrowStart);
            Watch(p);
            p->WatchAd();  // even past the button
            EXPECT_TRUE(placements.empty()) << "no video for a stage with no row";
            EXPECT_EQ(PlayerDataHub::m_DailyAdData->m_nWatchedAd, c.watched);
        }
        // Each case closes its panel and waits for it to go, so the next one opens a new panel and
        // not this one.
        p->TryClose();
        ASSERT_TRUE(Until([] { return !IsOpen(); }, 2.0f));
    }
}

// Closing is blocked in two stretches that follow each other: while the reward popup is open, and
// then while the arrow moves to the next row.
TEST_F(DailyAdTest, CloseIsRefusedWhilePayingAndWhileTheArrowMoves) {
    DailyAdPanel* p = Open(3, 0);
    Play(0.5f);
    Watch(p);
    p->TryClose();
    Frames(5);
    EXPECT_TRUE(IsOpen()) << "the reward popup is open";
    ClaimPopup();
    // Claiming the popup does not release the panel at once; the flag turns true only when the
    // arrow has arrived.
    EXPECT_FALSE(p->m_bCanClose);
    p->TryClose();
    Frames(5);
    EXPECT_TRUE(IsOpen()) << "the arrow is moving";
    ASSERT_TRUE(Until([p] { return p->m_bCanClose; }, 2.0f));
    p->TryClose();
    ASSERT_TRUE(Until([] { return !IsOpen(); }, 2.0f));
    // The two refused attempts must not have run the close callback, so the count is 1 and not 3.
    EXPECT_EQ(closed, 1);
}

// A video that was not watched to its end must leave no trace: no progress saved, no tick on the
// row, and the panel free to close.
TEST_F(DailyAdTest, AnUnwatchedVideoMovesNothing) {
    videoWatched = false;
    DailyAdPanel* p = Open(3, 0);
    Watch(p);
    EXPECT_EQ(PlayerDataHub::m_DailyAdData->m_nWatchedAd, 0);
    EXPECT_TRUE(p->m_bCanClose);
    EXPECT_FALSE(Got(p, 1));
}

// --- the level-start offer ---------------------------------------------------------------

class EnterAdAwardTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        EnterAdAwardPanel::ResetForTests();
        // The chosen boosters are static data that outlives a panel, so they are cleared at both
        // ends of each test.
        PlayerDataHub::m_SlectedItemToFight.reset();
        // A fixed seed makes the booster draws the same on each run, so the test that expects all
        // four cannot fail by chance.
        engine::Random::SetMasterSeed(1);
    }
    void TearDown() override {
        EnterAdAwardPanel::ResetForTests();
        PlayerDataHub::m_SlectedItemToFight.reset();
        game::LoadingAdUIPanel::ResetForTests();
        MetaPanelTest::TearDown();
    }
    EnterAdAwardPanel* Open() {
        EnterAdAwardPanel* p = EnterAdAwardPanel::Open([this] { ++started; });
        Frames(3);
        return p;
    }
    static bool IsOpen() { return game::PanelMgr::Instance().GetPanel<EnterAdAwardPanel>() != nullptr; }
    // Counts how often the panel let the level start, whether by declining, by watching or by a
    // direct grant.
    int started = 0;
};

// The threshold starts at 1, rises by one with each decline and falls by one with a watch: two
// declines make it 3, and one watched video brings it back to 2.
TEST_F(EnterAdAwardTest, DeclinesRaiseTheThresholdAndAWatchLowersIt) {
    EXPECT_EQ(EnterAdAwardPanel::ShowAdPreviewPropsFailTime(), 1);
    for (int i = 0; i < 2; ++i) {
        Open()->ThanksClick();
        Frames(2);
        EXPECT_FALSE(IsOpen());
    }
    EXPECT_EQ(started, 2);
    EXPECT_EQ(EnterAdAwardPanel::ShowAdPreviewPropsFailTime(), 3);
    // Declining must leave no booster behind; an unset list and an empty one both count as none.
    EXPECT_FALSE(PlayerDataHub::m_SlectedItemToFight && !PlayerDataHub::m_SlectedItemToFight->empty());
    Open()->WatchClick();
    Frames(2);
    EXPECT_EQ(EnterAdAwardPanel::ShowAdPreviewPropsFailTime(), 2);
    // Watching starts the level just as the two declines did, so the callback has now run three
    // times.
    EXPECT_EQ(started, 3);
    EXPECT_EQ(placements, (std::vector<std::string>{"Enter Level Preview Watch Ad 2"}));
    ASSERT_TRUE(PlayerDataHub::m_SlectedItemToFight);
    ASSERT_EQ(PlayerDataHub::m_SlectedItemToFight->size(), 1u);
    EXPECT_TRUE(PlayerDataHub::m_SlectedItemToFight->front().FreeUse);
}

TEST_F(EnterAdAwardTest, TheFreeBoosterIsAlwaysOneOfTheFour) {
    std::set<int32_t> seen;
    for (int i = 0; i < 40; ++i) {
        // Cleared before each draw, so that front() is the booster just granted and not one from
        // an earlier round.
        PlayerDataHub::m_SlectedItemToFight.reset();
        EnterAdAwardPanel* p = Open();
        // Called directly, without a video, to test the draw alone. It also starts the level,
        // which is why started reaches 40 at the end.
        p->GrantRandomProp();
        ASSERT_TRUE(PlayerDataHub::m_SlectedItemToFight && !PlayerDataHub::m_SlectedItemToFight->empty());
        seen.insert(PlayerDataHub::m_SlectedItemToFight->front().PropId);
        Frames(1);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{20001, 20002, 20004, 20005}));
    EXPECT_EQ(started, 40);
}

TEST_F(EnterAdAwardTest, AnUnwatchedVideoLeavesTheOfferOpenToDecline) {
    videoWatched = false;
    EnterAdAwardPanel* p = Open();
    p->WatchClick();
    Frames(2);
    // An unwatched video neither grants a booster nor starts the level. The panel stays open, and
    // the player can still go on by declining.
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(started, 0);
    p->ThanksClick();
    Frames(2);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(started, 1);
}

}  // namespace
