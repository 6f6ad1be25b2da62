// The task banner: its fill arithmetic, each experience path on a fixed clock
// (completion action, input, reward popup, analytics), the mends for input,
// empty awards, overlapping calls and rotations, and the task type rotation.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TaskBannerFixture.h"
#include "game/ui/rewards/RewardItemCell.h"
#include "game/ui/widgets/CountDown.h"

using game::TaskBanner;

namespace {

// Matches whole entries, so "TaskUp:1" is not satisfied by a longer entry that contains it.
bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(TaskBannerFillTest, DurationsAndTheRemappedFill) {
    struct Duration {
        const char* name;
        int from, to, amount;
        float seconds;
    };
    const Duration durations[] = {
        {"level 1 from 3 to 6 of 6", 3, 6, 6, 0.5f},   {"level 2 from 0 to 4 of 4", 0, 4, 4, 1.0f},
        {"level 3 from 0 to 2 of 10", 0, 2, 10, 0.2f}, {"99 to 100 of 100", 99, 100, 100, 0.2f},
        {"more than the amount", 0, 150, 100, 1.0f},   {"a bad amount", 0, 5, 0, 0.2f},
    };
    for (const Duration& d : durations) {
        SCOPED_TRACE(d.name);
        EXPECT_FLOAT_EQ(TaskBanner::GetFillDuration(d.from, d.to, d.amount), d.seconds);
    }
    // Between the ends the fill is 0.07 + 0.85 x the share: 1 of 100 gives 0.0785 and 50 gives
    // 0.495. Empty and full are exact, 0 and 1, and do not follow that line.
    const std::pair<int, float> fills[] = {{1, 0.0785f}, {0, 0.0f}, {100, 1.0f}, {50, 0.5f - 0.005f}};
    for (const auto& [exp, fill] : fills) {
        SCOPED_TRACE(exp);
        EXPECT_NEAR(TaskBanner::DisplayedFill(exp, 100), fill, 1e-5f);
    }
}

// The result is the number of levels gained and the experience left over. With 3 + 9 = 12 at level
// 1, taking off 6 and then 4 leaves 2, which is short of level 3's 10, hence {2, 2}. Level 3 is
// the last row, so 50 pays for it once and the other 40 remain.
TEST_F(TaskBannerTest, LevelUpCountOverTheTable) {
    struct Case {
        const char* name;
        int level, exp, waiting;
        std::pair<int32_t, int32_t> result;
    };
    const Case cases[] = {
        {"two levels, 2 left", 1, 3, 9, {2, 2}},
        {"exactly one level", 1, 3, 3, {1, 0}},
        {"no level", 1, 3, 2, {0, 5}},
        {"past the last level", 3, 0, 50, {1, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task(1, c.level, c.exp, c.waiting);
        EXPECT_EQ(game::TaskDataManager::Instance().PreviewTaskLevelUps(), c.result);
    }
}

TEST_F(TaskBannerTest, ABannerShowsTheCurrentLevel) {
    Task(2, 1, 2, 0);
    TaskBanner* b = Banner();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(TaskBanner::Instance(), b);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(Progress(b), "2/5");
    // 2 of 5 is a share of 0.4, drawn as 0.07 + 0.34 = 0.41.
    EXPECT_NEAR(b->Img_taskProgress->fillAmount(), 0.07f + 0.85f * 0.4f, 1e-5f);
    EXPECT_EQ(b->Img_TaskTargetIcon->sprite(), TaskBanner::szStar);
    ASSERT_TRUE(b->mRewardItemCell);
    EXPECT_EQ(b->mRewardItemCell->reward().ItemID, 88888);
    EXPECT_EQ(b->mRewardItemCell->transform()->parent(), b->TranslReward.get());
    EXPECT_TRUE(b->TaskCountDown->IsCounting());
    EXPECT_EQ(b->TaskCountDown->EndSecond, 1767225600 + 3600);
    ASSERT_FALSE(refreshedAfter->empty());
    EXPECT_FALSE(std::get<0>(refreshedAfter->back()));
}

// Without a level-up the record is updated inside AddTaskExp and input comes back at once; the
// animation merely delays the completion action. From 1 to 3 of 6 takes 1/3 s, so it is still
// pending at 0.15 s and has run by 0.4 s. The last second shows that it runs once.
TEST_F(TaskBannerTest, APlainFillCommitsAtOnceAndEndsAfterTheFill) {
    Task(1, 1, 1, 2);
    TaskBanner* b = Banner();
    InputOff();
    int done = 0;
    b->AddTaskExp([&done] { ++done; });
    EXPECT_EQ(Rec().currentExp, 3);
    EXPECT_EQ(Rec().waitingExp, 0);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(done, 0);
    Play(0.15f);
    EXPECT_EQ(done, 0);
    Play(0.25f);  // the fill of 2 of 6 lasts 1/3 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Progress(b), "3/6");
    EXPECT_EQ(game::RewardClaimPanel::Current(), nullptr);
    Play(1);
    EXPECT_EQ(done, 1);
}

// A level-up commits when its fill ends, not at the call: at 0.4 s the record still says level 1,
// at 0.6 s level 2. Input stays off during the fill, returns for the popup, goes off again while
// the next reward flies in and is on at the end. The completion action waits for that whole
// sequence.
TEST_F(TaskBannerTest, OneLevelUpShowsItsRewardThenFliesInTheNext) {
    Task(1, 1, 3, 3);  // exactly level 1: e = 0
    TaskBanner* b = Banner();
    InputOff();
    int done = 0;
    b->AddTaskExp([&done] { ++done; });
    EXPECT_FALSE(InputOn());
    Play(0.4f);
    EXPECT_EQ(Rec().taskLevel, 1);
    Play(0.2f);  // the fill of 3 of 6 lasts 0.5 s
    EXPECT_EQ(Rec().taskLevel, 2);
    EXPECT_EQ(Rec().currentExp, 0);
    EXPECT_EQ(Rec().waitingExp, 0);
    EXPECT_TRUE(InputOn());
    Frames(2);
    EXPECT_EQ(PopupTitle(), "Reward!");
    EXPECT_EQ(PopupRewards(), (std::vector<std::pair<int, int>>{{88888, 100}}));
    ASSERT_NE(game::RewardClaimPanel::Current(), nullptr);
    EXPECT_FALSE(game::RewardClaimPanel::Current()->IsHasLiHe());
    EXPECT_TRUE(game::RewardClaimPanel::Current()->IsHasJump());
    EXPECT_FALSE(Shown(b->mRewardItemCell.get()));
    EXPECT_EQ(done, 0);

    ClaimPopup();
    EXPECT_TRUE(Has(DesignEvents(), "TaskUp:1"));
    EXPECT_TRUE(Has(Analytics(), "TaskUp=1"));
    EXPECT_FALSE(InputOn());  // the next reward flies in
    EXPECT_TRUE(Until([&done] { return done > 0; }, 3));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(InputOn());
    Play(0.5f);
    EXPECT_TRUE(Shown(b->mRewardItemCell.get()));
    EXPECT_EQ(b->mRewardItemCell->bundle().size(), 2u);  // level 2's two rewards
    EXPECT_EQ(Progress(b), "0/4");
    EXPECT_EQ(LogCount("任务动画播放完毕"), 1);
    Play(2);
    EXPECT_EQ(done, 1);
}

// 5 waiting points fill level 2's 4 in 1 s and leave 1 for level 3, hence "1/10". Two rewards open
// the gift box, unlike the single one of level 1.
TEST_F(TaskBannerTest, TwoItemsOpenTheGiftBox) {
    Task(1, 2, 0, 5);  // level 2 ("88888,50;10001,1") and 1 into level 3
    TaskBanner* b = Banner();
    int done = 0;
    b->AddTaskExp([&done] { ++done; });
    Play(1.1f);
    ASSERT_NE(game::RewardClaimPanel::Current(), nullptr);
    EXPECT_TRUE(game::RewardClaimPanel::Current()->IsHasLiHe());
    ClaimPopup();
    EXPECT_TRUE(Until([&done] { return done > 0; }, 3));
    Play(0.5f);
    EXPECT_EQ(Progress(b), "1/10");
    // A single level-up reports the level completed, here 2, while the two level-ups in the next
    // test report the level reached, 3.
    EXPECT_TRUE(Has(DesignEvents(), "TaskUp:2"));
}

TEST_F(TaskBannerTest, SeveralLevelUpsSwapRewardsAndMergeThem) {
    Task(1, 1, 3, 9);  // levels 1 and 2, then 2 into level 3
    TaskBanner* b = Banner();
    InputOff();
    int done = 0;
    b->AddTaskExp([&done] { ++done; });
    // 0.5 s to 6/6, 0.3 s swap, 1.0 s to 4/4, 0.3 s swap, 0.2 s to 2/10.
    Play(1.2f);
    // Level 2 fills from 0.8 s to 1.8 s, so the count is in motion at 1.2 s; its single digit is
    // skipped and just the amount is compared.
    EXPECT_EQ(Progress(b).substr(1), "/4");  // level 2 filling
    Play(1.0f);
    EXPECT_EQ(Rec().taskLevel, 1);
    EXPECT_FALSE(InputOn());
    Play(0.2f);
    EXPECT_EQ(Rec().taskLevel, 3);
    EXPECT_EQ(Rec().currentExp, 2);
    EXPECT_EQ(Rec().waitingExp, 0);
    EXPECT_TRUE(InputOn());
    Frames(2);
    EXPECT_EQ(PopupTitle(), "Rewards!");
    // One popup holds the rewards of both levels, with equal items summed: 100 + 50 coins and one
    // 10001.
    EXPECT_EQ(PopupRewards(), (std::vector<std::pair<int, int>>{{10001, 1}, {88888, 150}}));
    EXPECT_TRUE(Has(DesignEvents(), "TaskUp:3"));
    EXPECT_TRUE(Has(Analytics(), "TaskUp=3"));
    EXPECT_EQ(done, 0);
    ClaimPopup();
    // The completion action runs with the claim itself. There is no fly-in to wait for, as level
    // 3's reward was already swapped in during the fills.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(Progress(b), "2/10");
    EXPECT_EQ(b->mRewardItemCell->reward().ItemID, 10002);
}

// These paths return early: the completion action runs inside the call, input is switched back on
// and the waiting experience stays in the record. Level 9 has no row in the table, which makes it
// the case without a current task.
TEST_F(TaskBannerTest, EveryPathWithoutALevelUpEndsWithInputOn) {
    struct Case {
        const char* name;
        int type, level, waiting;
        game::TaskChannel channel;
    };
    const Case cases[] = {
        {"nothing waiting", 1, 1, 0, game::TaskChannel::Main},
        {"no current task", 1, 9, 5, game::TaskChannel::Main},
        {"an information banner", 1, 1, 5, game::TaskChannel::TaskPanelInfo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task(c.type, c.level, 0, c.waiting);
        TaskBanner* b = Banner(c.channel);
        InputOff();
        int done = 0;
        b->AddTaskExp([&done] { ++done; });
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(InputOn());
        EXPECT_EQ(Rec().waitingExp, c.waiting);
        Play(1);
        EXPECT_EQ(done, 1);
        engine::DestroyImmediate(m_banner.get());
    }
}

TEST_F(TaskBannerTest, ALevelWithoutARewardGoesOnWithInputOn) {
    // The amount of 6 is valid, so the row is kept although its award cannot be read. 7 points
    // complete it in a 1 s fill and leave 1 of level 2's 4; with nothing to hand out, the
    // completion action follows without a popup.
    WithTable("1,1,6,\"not an award\"\n1,2,4,\"88888,5\"\n");
    Task(1, 1, 0, 7);
    TaskBanner* b = Banner();
    InputOff();
    int done = 0;
    b->AddTaskExp([&done] { ++done; });
    Play(1.1f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(game::RewardClaimPanel::Current(), nullptr);
    EXPECT_EQ(Rec().taskLevel, 2);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(Progress(b), "1/4");
}

// The first call is still animating at 1 s of its 2.3 s. The second one must neither take the
// waiting points again nor finish early; its action runs after the first has committed, without
// waiting for the popup to be claimed.
TEST_F(TaskBannerTest, ACallDuringALevelUpConsumesNothing) {
    Task(1, 1, 3, 9);
    TaskBanner* b = Banner();
    int first = 0, second = 0;
    b->AddTaskExp([&first] { ++first; });
    Play(1);
    b->AddTaskExp([&second] { ++second; });
    EXPECT_EQ(second, 0);
    Play(1.5f);
    EXPECT_EQ(Rec().taskLevel, 3);
    EXPECT_EQ(Rec().currentExp, 2);
    EXPECT_EQ(second, 1);  // once the first has committed
    Frames(2);
    EXPECT_EQ(PopupRewards(), (std::vector<std::pair<int, int>>{{10001, 1}, {88888, 150}}));
    ClaimPopup();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // One 10001 in the store shows that the merged reward was handed out once for the two calls.
    EXPECT_EQ(game::ItemManager::Instance().GetItemData(10001)->Num, 1);
}

// The deadline passes after 1 s, while the level-up needs 2.3 s. Rotating in between would replace
// the type and level that the pending commit is based on. Once committed, the type changes under
// the open popup, and claiming it must still pay type 1's rewards.
TEST_F(TaskBannerTest, TheTypeRotatesOnlyAfterALevelUpHasCommitted) {
    Task(1, 1, 3, 9, 1767225600 + 1);
    TaskBanner* b = Banner();
    int done = 0;
    b->AddTaskExp([&done] { ++done; });
    Seconds(2);  // past the deadline, the level-up still running
    EXPECT_EQ(Rec().currentTaskType, 1);
    EXPECT_EQ(Rec().taskLevel, 1);
    Seconds(2);
    EXPECT_EQ(Rec().currentTaskType, 2);  // committed, then rotated
    EXPECT_EQ(Rec().taskLevel, 1);
    ClaimPopup();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(game::ItemManager::Instance().GetItemData(10001)->Num, 1);
}

// Rotation starts the other type at level 1 with no experience, dropping the 3 points of the old
// one. The next deadline counts from the moment of rotation, second 6, and not from the missed
// deadline at second 5; 259200 seconds are three days.
TEST_F(TaskBannerTest, PastTheDeadlineTheOtherTypeStartsWithinASecond) {
    Task(1, 2, 3, 0, 1767225600 + 5);
    TaskBanner* b = Banner();
    clock->Advance(6);
    Play(1.01f);
    EXPECT_EQ(Rec().currentTaskType, 2);
    EXPECT_EQ(Rec().taskLevel, 1);
    EXPECT_EQ(Rec().currentExp, 0);
    EXPECT_EQ(Rec().nextRotationTime, 1767225600 + 6 + 259200);
    EXPECT_EQ(Progress(b), "0/5");
    EXPECT_EQ(b->TaskCountDown->EndSecond, Rec().nextRotationTime);
}

// Either reason is enough to hide the banner: nine passed levels with a valid row, or an open task
// at a level the table lacks. The refresh event must still be sent, with true, so that listeners
// learn that no banner is shown.
TEST_F(TaskBannerTest, AClosedTaskOrNoRowHidesTheBanner) {
    struct Case {
        const char* name;
        int passed, level;
    };
    const Case cases[] = {{"task closed", 9, 1}, {"level beyond the table", 10, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassLevels(c.passed);
        Task(1, c.level, 0, 0);
        TaskBanner* b = Banner();
        EXPECT_FALSE(b->gameObject()->activeSelf());
        ASSERT_FALSE(refreshedAfter->empty());
        EXPECT_TRUE(std::get<0>(refreshedAfter->back()));
        engine::DestroyImmediate(m_banner.get());
    }
}

// Zero and negative amounts are dropped one by one with a log entry each, and the good row after
// them still loads. The count of 1 also shows that the four rows loaded by SetUp were replaced.
TEST_F(TaskBannerTest, RowsWithoutAnAmountAreRefused) {
    game::TaskDataManager& tasks = WithTable("1,1,0,\"88888,1\"\n1,2,-3,\"88888,1\"\n1,3,5,\"88888,1\"\n");
    EXPECT_EQ(tasks.TaskConfigs.taskConfigs.size(), 1u);
    EXPECT_EQ(LogCount("row refused"), 2);
}

}  // namespace
