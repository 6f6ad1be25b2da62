#pragma once
// The task reward list: every level of the current task type with its reward,
// the highest first; completed levels dimmed without their reward, the
// current one lit, later ones locked. Built once when shown and scrolled so
// that the current level is in view.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/BasePanel.h"

namespace game {

class ButtonEx;

class TaskAwardPannel : public BasePanel {
    ENGINE_COMPONENT(TaskAwardPannel)
public:
    static constexpr const char* szRowPath = "Prefabs/Task/TaskAwardPanelItem";

    TaskAwardPannel() = default;
    TaskAwardPannel(const TaskAwardPannel& o) : BasePanel(o) {}

    engine::Ref<ButtonEx> ExBtn_Close;
    engine::Ref<engine::ScrollRect> ScrollTaskAward;
    engine::Ref<engine::Transform> TransfRewardNodeContent;

    // The list's vertical position for the current level c of n rows (0 without rows).
    static float ScrollPosition(int32_t c, int32_t n);
    int32_t RowCount() const { return m_rows; }

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void BuildRows();
    void Close();
    engine::Ref<engine::Transform> m_frame;
    int32_t m_rows = 0;
    bool m_closed = false;
};

}  // namespace game
