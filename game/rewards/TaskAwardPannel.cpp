/*
 * Builds the list of task rewards when the panel starts and closes it on a button press.
 * OnPanelInit binds the parts. OnPanelStart must build the rows before it scrolls, because the
 * scroll position is computed from the m_rows that BuildRows sets.
 */
#include "game/rewards/TaskAwardPannel.h"

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/TaskDataManager.h"
#include "game/framework/ResMgr.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/PopupSteps.h"
#include "game/rewards/TaskAwardInfo.h"

namespace game {

namespace {
constexpr const char* kName = "TaskAwardPannel";
}  // namespace

// Shifts the level by an offset that depends on its range, then divides by the row count. With 30
// rows, level 10 gives 8/30, level 21 gives 23/30 and level 26 gives 29/30.
float TaskAwardPannel::ScrollPosition(int32_t c, int32_t n) {
    if (n <= 0) return 0;
    const int32_t offset = c < 21 ? -2 : c < 26 ? 2 : 3;
    return static_cast<float>(c + offset) / static_cast<float>(n);
}

void TaskAwardPannel::OnPanelInit() {
    ExBtn_Close = popup_steps::Part<ButtonEx>(this, kName, "Frame/ExBtn_Close");
    ScrollTaskAward = popup_steps::Part<engine::ScrollRect>(this, kName, "Frame/ScrollTaskAward");
    TransfRewardNodeContent = popup_steps::Place(this, kName, "Frame/ScrollTaskAward/Viewport/TransfRewardNodeContent");
    m_frame = popup_steps::Place(this, kName, "Frame");
    DoShow(m_frame.get(), nullptr);
}

void TaskAwardPannel::OnPanelStart(engine::Transform*) {
    popup_steps::SetClick(ExBtn_Close.get(), this, &TaskAwardPannel::Close);
    BuildRows();
    if (ScrollTaskAward) {
        const int32_t current =
            TaskDataManager::Instance().playerTaskData ? TaskDataManager::Instance().playerTaskData->taskLevel : 0;
        ScrollTaskAward->SetVerticalNormalizedPosition(ScrollPosition(current, m_rows));
    }
}

void TaskAwardPannel::BuildRows() {
    TaskDataManager& tasks = TaskDataManager::Instance();
    const TaskConfig* current = tasks.GetCurrentTaskConfig();
    // The saved type is the fallback, so the list can still fill when the current level has no
    // config row.
    const int32_t type = current ? current->TaskType : tasks.playerTaskData ? tasks.playerTaskData->currentTaskType : 0;
    const std::vector<TaskConfig> rows = tasks.GetTaskConfigsOfType(type);
    // Counts config rows, not the row objects created below.
    m_rows = static_cast<int32_t>(rows.size());
    if (rows.empty()) {
        engine::Log::Warning(engine::Format("{0}: task type {1} has no rows; the list is empty", kName, type));
        return;
    }
    const TaskProgressData record = tasks.playerTaskData.value_or(TaskProgressData{});
    engine::Transform* content = TransfRewardNodeContent.get();
    // Goes from the last config row down, so that it becomes the first child: 3 rows are added as
    // 3, 2, 1.
    for (int32_t i = m_rows; i >= 1; --i) {
        engine::GameObject* go = ResMgr::Instance().Load<engine::GameObject>(szRowPath);
        // Each row loads the same path, so one failure ends the build.
        if (!go) return;  // logged once by the loader
        if (content) go->transform()->SetParent(content, false);
        go->SetName(std::to_string(i));
        auto* info = go->GetComponent<TaskAwardInfo>();
        if (!info) {
            engine::Log::Error(engine::Format("{0}: the row asset {1} has no TaskAwardInfo", kName, szRowPath));
            continue;
        }
        info->RefreshUI(rows[static_cast<size_t>(i - 1)], record);
        // The top row has no row above it to be joined to.
        if (i == m_rows) info->LineSetactive(false);
    }
}

void TaskAwardPannel::Close() {
    // Keeps a second press during the hide animation from starting another.
    if (m_closed) return;
    m_closed = true;
    DoHide(m_frame.get(), [self = engine::Ref<TaskAwardPannel>(this)] {
        if (self) self->ClosePanel();
    });
}

}  // namespace game
