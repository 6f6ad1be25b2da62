/*
 * Loads the task table and the player's record, finds the row the player is on and works out what
 * earned experience completes. Start-up reads the record and then the table; Record does both
 * later if the record is still empty. Earned experience gathers as waiting experience in
 * AddWaitingExp, and PreviewTaskLevelUps counts the levels it would finish without changing
 * anything. FindTaskConfig and GetCurrentTaskConfig hand out pointers into the loaded table, so
 * they must not be kept across another LoadTaskConfig.
 */
#include "game/data/TaskDataManager.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/ChainedPopup.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/FeatureRecord.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GridTextUtils.h"
#include "game/framework/TimeFormatUtil.h"

namespace game {

namespace {
constexpr int kTaskTableHeaderRow = 1;  // the second non-empty line names the columns
}  // namespace

void TaskDataManager::OnSingletonInit() {
    LoadTaskData();
    LoadTaskConfig();
    // Looked up with FindTaskConfig because GetCurrentTaskConfig would give a new player a row and
    // save it, just for a log line.
    const TaskConfig* row = FindTaskConfig(playerTaskData->currentTaskType, playerTaskData->taskLevel);
    engine::Log::Info(engine::Format("Tasks: {0} rows, type {1} level {2} ({3}), {4} experience waiting",
                                     TaskConfigs.taskConfigs.size(), playerTaskData->currentTaskType,
                                     playerTaskData->taskLevel, row ? "in the table" : "no row yet",
                                     playerTaskData->waitingExp));
}

void TaskDataManager::LoadTaskData() {
    playerTaskData = SaveDataSerializer::Instance().Load<TaskProgressData>(SaveDataSerializer::TASK_DATA);
}

void TaskDataManager::LoadTaskConfig() {
    // Cleared first, so a missing asset leaves no tasks instead of the old rows.
    TaskConfigs.taskConfigs.clear();
    const auto text = engine::Resources::LoadText(TaskConfigAsset);
    if (!text) {
        engine::Log::Error(engine::Format("LoadTaskConfig: no asset {0}; there are no tasks", TaskConfigAsset));
        return;
    }
    for (TaskConfig& row : GridTextUtils::ParseTable<TaskConfig>(*text, kTaskTableHeaderRow)) {
        // A level needing no experience would divide the banner's fill by zero and never end a level walk.
        if (row.TaskAmount <= 0) {
            engine::Log::Error(engine::Format("LoadTaskConfig: type {0} level {1} needs {2} experience; row refused",
                                              row.TaskType, row.TaskLevel, row.TaskAmount));
            continue;
        }
        TaskConfigs.taskConfigs.push_back(std::move(row));
    }
}

void TaskDataManager::SaveTaskData() {
    // Before loading there is nothing to write, so a stored record is not overwritten with a blank
    // one.
    if (playerTaskData) SaveDataSerializer::Instance().Save(SaveDataSerializer::TASK_DATA, *playerTaskData);
}

void TaskDataManager::ResetTaskData() {
    playerTaskData = TaskProgressData{};
    SaveTaskData();
}

void TaskDataManager::SwitchTaskType() {
    const int32_t type = Record().currentTaskType == 1 ? 2 : 1;
    playerTaskData = TaskProgressData{};
    SaveTaskData();
    // With a type set and the level still 0, the next GetCurrentTaskConfig takes level 1 of this
    // type.
    playerTaskData->currentTaskType = type;  // saved with the next write
    GameEventBus::Instance().Send(GameEvents::RefreshTaskUI);
}

TaskProgressData& TaskDataManager::Record() {
    if (!playerTaskData) OnSingletonInit();
    return *playerTaskData;
}

// A record with type and level set is only looked up, and null then means the table lacks that
// row. Without a type the first table row is taken, whatever its level; with a type alone, level 1
// of it. Taking a row stamps its start and end: taken at time 1000, it ends at 260200.
const TaskConfig* TaskDataManager::GetCurrentTaskConfig(int) {
    TaskProgressData& data = Record();
    if (data.currentTaskType != 0 && data.taskLevel != 0) return FindTaskConfig(data.currentTaskType, data.taskLevel);
    const TaskConfig* row = nullptr;
    if (data.currentTaskType != 0) row = FindTaskConfig(data.currentTaskType, 1);
    else if (!TaskConfigs.taskConfigs.empty()) row = &TaskConfigs.taskConfigs.front();
    if (!row) {
        engine::Log::Error(
            engine::Format("GetCurrentTaskConfig: the task table has no level 1 of type {0}", data.currentTaskType));
        return nullptr;
    }
    const int64_t now = TimeFormatUtil::GetServerNowSeconds();
    data.taskStartTime = now;
    data.currentTaskType = row->TaskType;
    data.taskLevel = row->TaskLevel;
    data.nextRotationTime = now + ThreeDaysSec;
    SaveTaskData();
    return row;
}

const TaskConfig* TaskDataManager::FindTaskConfig(int32_t type, int32_t level) const {
    for (const TaskConfig& row : TaskConfigs.taskConfigs)
        if (row.TaskType == type && row.TaskLevel == level) return &row;
    return nullptr;
}

std::vector<TaskConfig> TaskDataManager::GetTaskConfigsOfType(int32_t type) const {
    std::vector<TaskConfig> rows;
    for (const TaskConfig& row : TaskConfigs.taskConfigs)
        if (row.TaskType == type) rows.push_back(row);
    return rows;
}

// Adds current and waiting experience in 64 bits so that the sum cannot overflow. With 30 current
// and 100 waiting at level 1, and rows needing 50 and then 60, 130 drops to 80 and then 20, giving
// {2, 20}; the record itself stays unchanged.
std::pair<int32_t, int32_t> TaskDataManager::PreviewTaskLevelUps() const {
    if (!playerTaskData) return {0, 0};
    const TaskProgressData& data = *playerTaskData;
    int32_t level = data.taskLevel;
    int64_t exp = static_cast<int64_t>(data.currentExp) + data.waitingExp;
    int32_t completed = 0;
    // One walk: a chain of level-ups goes on only through rows later in the table.
    for (const TaskConfig& row : TaskConfigs.taskConfigs) {
        if (row.TaskType != data.currentTaskType || row.TaskLevel != level || exp < row.TaskAmount) continue;
        exp -= row.TaskAmount;
        ++completed;
        level = AddClamped(level, 1);
    }
    return {completed, ClampToInt32(exp)};
}

bool TaskDataManager::IsTaskOpen() const {
    return PlayerDataHub::GetMaxPassedLevel() >= ConfigRegistry::GetABTestConfig()->TaskOpenLevel;
}

void TaskDataManager::AddWaitingExp(int32_t exp, int32_t redouble) {
    TaskProgressData& data = Record();
    data.waitingExp = AddClamped(data.waitingExp, exp);
    // The multiplier replaces the last one and is not applied to the amount here.
    data.redouble = redouble;
    SaveTaskData();
}

void TaskDataManager::ShowTaskExpOverlay(int32_t exp, Action thenAction) {
    if (exp == 0 || !GetCurrentTaskConfig()) {
        if (thenAction) thenAction();
        return;
    }
    if (s_bannerSorting) s_bannerSorting(true);
    // The banner is raised before the overlay opens, and only a failed Show lowers it again here.
    if (ChainedPopup::Show(TaskIconMaskPanel, {exp, thenAction}, thenAction)) return;
    // Nothing flies to the banner: it goes back into its parent's sorting.
    if (s_bannerSorting) s_bannerSorting(false);
}

}  // namespace game
