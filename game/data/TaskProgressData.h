#pragma once
// The player's task progress (saved under "task_data").

#include <cstdint>

namespace game {

struct TaskProgressData {
    int32_t currentTaskType = 0;   // 0 before the first task, then 1 or 2
    int32_t taskLevel = 0;         // 0 = take level 1
    int32_t currentExp = 0;        // inside the current level
    int32_t waitingExp = 0;        // earned, not yet shown on the banner
    int32_t redouble = 0;          // multiplier of the last earned experience (1, 2, 3 or 6)
    int64_t nextRotationTime = 0;  // server time at which the row's three days end
    int64_t taskStartTime = 0;     // server time at which the row was taken

    template <class V> void Fields(V& v) {
        v("currentTaskType", currentTaskType);
        v("taskLevel", taskLevel);
        v("currentExp", currentExp);
        v("waitingExp", waitingExp);
        v("redouble", redouble);
        v("nextRotationTime", nextRotationTime);
        v("taskStartTime", taskStartTime);
    }
};

}  // namespace game
