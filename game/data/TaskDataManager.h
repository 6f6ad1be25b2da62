#pragma once
// The data side of the tasks: the task table, the player's task record, the
// row the player is on, how many task levels pending experience completes,
// and the overlay that flies earned experience to the task banner. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/data/TaskConfig.h"
#include "game/data/TaskProgressData.h"
#include "game/framework/Singleton.h"

namespace game {

class TaskDataManager : public Singleton<TaskDataManager> {
public:
    using Action = std::function<void()>;
    static constexpr int32_t ThreeDaysSec = 259200;  // the life of a task row
    static constexpr const char* TaskConfigAsset = "Configs/TaskConfig";
    static constexpr const char* TaskIconMaskPanel = "TaskIconMaskPanel";

    TaskConfigModel TaskConfigs;
    std::optional<TaskProgressData> playerTaskData;  // empty until loaded

    // Loads the record, then the table (the launch calls it once).
    void OnSingletonInit() override;
    void LoadTaskData();
    void LoadTaskConfig();
    void SaveTaskData();
    void ResetTaskData();
    // Debug and GM tools: a fresh record on the other task type.
    void SwitchTaskType();

    // The row the player is on; a record without a row takes one (saved). Null
    // when the table has no such row (nothing is written then).
    const TaskConfig* GetCurrentTaskConfig(int unused = 0);
    const TaskConfig* FindTaskConfig(int32_t type, int32_t level) const;
    std::vector<TaskConfig> GetTaskConfigsOfType(int32_t type) const;
    // (levels completed, experience left) by the current and the waiting experience.
    std::pair<int32_t, int32_t> PreviewTaskLevelUps() const;
    bool IsTaskOpen() const;
    void AddWaitingExp(int32_t exp, int32_t redouble);
    // The earned experience flies to the banner (the overlay then runs the
    // then-action); with none, no row or no overlay the then-action runs at once.
    void ShowTaskExpOverlay(int32_t exp, Action thenAction);

private:
    friend class Singleton<TaskDataManager>;
    TaskDataManager() = default;
    TaskProgressData& Record();
};

}  // namespace game
