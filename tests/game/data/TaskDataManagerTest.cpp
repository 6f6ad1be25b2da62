// The task data: the row the player is on, level-ups from pending experience
// and the experience overlay, on a fixed clock (2026-01-01 00:00 UTC).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HubFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/rewards/TaskBanner.h"

using game::TaskDataManager;

namespace {

constexpr int64_t kNow = 1767225600;

// Tests run on the hub fixture's fixed clock, which lets them compare stored times as exact
// numbers.
class TaskDataTest : public HubTest {
protected:
    // A task table in front of the built-in one.
    TaskDataManager& WithTable(const std::string& rows) {
        // The asset starts with a title line and a header line, and the rows follow. It has to be
        // written before OnSingletonInit, which makes the manager take up the new table.
        WriteAsset("Configs/TaskConfig.csv", "tasks\nTaskType,TaskLevel,TaskAmount,Award\n" + rows);
        TaskDataManager& tasks = TaskDataManager::Instance();
        tasks.OnSingletonInit();
        return tasks;
    }
};

// The first row in file order wins, even though it is of type 2 and a type 1 row follows. Taking
// it stores the record at once: start 1767225600 plus 259200 seconds, three days, gives
// 1767484800.
TEST_F(TaskDataTest, AFreshRecordTakesTheFirstRowForThreeDays) {
    TaskDataManager& tasks = WithTable("2,1,10,\"88888,5\"\n1,1,20,\"88888,5\"\n");
    const game::TaskConfig* row = tasks.GetCurrentTaskConfig();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->TaskType, 2);
    EXPECT_EQ(row->Award, "88888,5");
    EXPECT_EQ(Stored(game::SaveDataSerializer::TASK_DATA),
              R"({"currentTaskType":2,"taskLevel":1,"currentExp":0,"waitingExp":0,"redouble":0,)"
              R"("nextRotationTime":1767484800,"taskStartTime":1767225600})");
    EXPECT_EQ(tasks.playerTaskData->nextRotationTime - tasks.playerTaskData->taskStartTime, 259200);

    // Once taken, a row is only looked up.
    clock->Advance(50);
    // The same pointer comes back and the start time does not move, so asking for the row
    // repeatedly does not extend the task.
    EXPECT_EQ(tasks.GetCurrentTaskConfig(), row);
    EXPECT_EQ(tasks.playerTaskData->taskStartTime, kNow);
}

TEST_F(TaskDataTest, SwitchingTheTypeTakesLevelOneOfTheOther) {
    TaskDataManager& tasks = WithTable("1,1,10,a\n1,2,10,b\n2,1,30,c\n2,2,30,d\n");
    ASSERT_EQ(tasks.GetCurrentTaskConfig()->TaskType, 1);
    auto& refreshes = Record<>("RefreshTaskUI");
    tasks.SwitchTaskType();
    EXPECT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(tasks.playerTaskData->currentTaskType, 2);
    // Level 0 means that no row has been taken yet. The next GetCurrentTaskConfig call picks the
    // level 1 row of the new type, "c", and saves that level.
    EXPECT_EQ(tasks.playerTaskData->taskLevel, 0);
    EXPECT_EQ(tasks.GetCurrentTaskConfig()->Award, "c");
    EXPECT_NE(Stored(game::SaveDataSerializer::TASK_DATA).find(R"("currentTaskType":2,"taskLevel":1,)"),
              std::string::npos);
}

// Covers an empty table and a table whose type 1 begins at level 2.
TEST_F(TaskDataTest, WithoutALevelOneRowThereIsNoTaskAndNothingIsWritten) {
    const std::pair<const char*, int> cases[] = {{"", 0}, {"1,2,10,a\n", 1}};
    for (const auto& [rows, type] : cases) {
        SCOPED_TRACE(rows);
        ResetHub();
        game::LocalSaveStore::Instance().Set(game::SaveDataSerializer::TASK_DATA,
                                             R"({"currentTaskType":)" + std::to_string(type) + "}");
        TaskDataManager& tasks = WithTable(rows);
        // The snapshot is taken after the manager has been initialised, so the comparison covers
        // the lookup alone.
        const std::string before = Stored(game::SaveDataSerializer::TASK_DATA);
        EXPECT_EQ(tasks.GetCurrentTaskConfig(), nullptr);
        EXPECT_EQ(Stored(game::SaveDataSerializer::TASK_DATA), before);
        int then = 0;
        tasks.ShowTaskExpOverlay(5, [&then] { ++then; });
        // The caller's next step hangs on this action, so it must run exactly once even though
        // there is no task to show.
        EXPECT_EQ(then, 1);
    }
}

// The result is the number of levels completed and the experience left. Current and waiting
// experience are added: 5 + 20 = 25 pays for two levels of 10 and leaves 5, and an exact 20 pays
// for two and leaves 0. The table is walked once from the top, so in the last case the level 2 row
// has gone by before level 1 is completed, leaving 1 level and 20.
TEST_F(TaskDataTest, PendingExperienceCompletesLevelsInTableOrder) {
    struct Case {
        const char* name;
        const char* rows;
        int level, current, waiting;
        std::pair<int32_t, int32_t> result;
    };
    const Case cases[] = {
        {"two levels and 5 left", "1,1,10,a\n1,2,10,b\n1,3,10,c\n", 1, 5, 20, {2, 5}},
        {"not enough", "1,1,10,a\n", 1, 3, 6, {0, 9}},
        {"the other type is skipped", "2,1,1,a\n1,1,10,b\n2,2,1,c\n1,2,10,d\n", 1, 0, 20, {2, 0}},
        {"an earlier row breaks the chain", "1,2,10,b\n1,1,10,a\n", 1, 0, 30, {1, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskDataManager& tasks = WithTable(c.rows);
        // A new record replaces whatever the previous row left, so the four values set below fully
        // decide the result.
        game::TaskProgressData& data = tasks.playerTaskData.emplace();
        data.currentTaskType = 1;
        data.taskLevel = c.level;
        data.currentExp = c.current;
        data.waitingExp = c.waiting;
        EXPECT_EQ(tasks.PreviewTaskLevelUps(), c.result);
    }
}

TEST_F(TaskDataTest, TheOverlayRunsItsThenActionAtOnceWithoutExperienceOrPanel) {
    TaskDataManager& tasks = WithTable("1,1,10,a\n");
    tasks.AddWaitingExp(4, 2);
    EXPECT_EQ(tasks.playerTaskData->waitingExp, 4);
    EXPECT_EQ(tasks.playerTaskData->redouble, 2);

    auto* go = engine::GameObject::Create("TaskBanner");
    auto* canvas = go->AddComponent<engine::Canvas>();
    go->AddComponent<game::TaskBanner>();
    ASSERT_EQ(game::TaskBanner::Instance(), go->GetComponent<game::TaskBanner>());

    int then = 0;
    tasks.ShowTaskExpOverlay(0, [&then] { ++then; });
    EXPECT_EQ(then, 1);
    // With zero experience the panel is not even tried, hence no message; the call further down
    // with 4 does try and logs exactly one.
    EXPECT_EQ(LogCount("TaskIconMaskPanel"), 0);

    // The overlay's panel is not built: the home popups go on, the banner keeps its parent's sorting.
    tasks.ShowTaskExpOverlay(4, [&then] { ++then; });
    EXPECT_EQ(then, 2);
    EXPECT_EQ(LogCount("TaskIconMaskPanel cannot open: its then-action runs at once"), 1);
    EXPECT_FALSE(canvas->overrideSorting());
    EXPECT_EQ(tasks.playerTaskData->waitingExp, 4);  // still there for the banner
}

TEST_F(TaskDataTest, TheTaskOpenLevelComesFromTheABTest) {
    TaskDataManager& tasks = WithTable("1,1,10,a\n");
    // The passed levels have to be loaded before they can be marked.
    game::PlayerDataHub::LoadPassedLevels();
    game::PlayerDataHub::MarkLevelsPassedUpTo(9);
    // Nine passed levels are one short and the tenth opens the task, so the pair pins the boundary
    // from both sides.
    EXPECT_FALSE(tasks.IsTaskOpen());
    game::PlayerDataHub::MarkLevelsPassedUpTo(10);
    EXPECT_TRUE(tasks.IsTaskOpen());
}

}  // namespace
