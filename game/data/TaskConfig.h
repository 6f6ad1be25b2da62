#pragma once
// The task table (built-in "Configs/TaskConfig", comma-separated with a header
// row): per task type, the experience of each task level and its reward.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct TaskConfig {
    int32_t TaskType = 0;    // 1 or 2
    int32_t TaskLevel = 0;   // from 1
    int32_t TaskAmount = 0;  // experience that completes the level
    std::string Award;

    template <class V> void Fields(V& v) {
        v("TaskType", TaskType);
        v("TaskLevel", TaskLevel);
        v("TaskAmount", TaskAmount);
        v("Award", Award);
    }
};

struct TaskConfigModel {
    std::vector<TaskConfig> taskConfigs;
    bool openState = false;
};

}  // namespace game
