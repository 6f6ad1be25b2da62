#pragma once
// The guide overlay on the popup layer: shows one step of a guide row at a
// time, each step from its own panel asset "Prefabs/Panel/GuidePanel/" + the
// step's emType. A step ends on a tap; the player data hub then shows the next
// step or, past the last one, closes the overlay and marks the guide done.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/GuidanceConfigRow.h"
#include "game/framework/BasePanel.h"

namespace game {

class GuidanceUIPanel : public BasePanel {
    ENGINE_COMPONENT(GuidanceUIPanel)
public:
    using Action = std::function<void()>;
    static constexpr const char* kStepAssetFolder = "Prefabs/Panel/GuidePanel/";
    static constexpr const char* kTipText = "TxtTip";
    static constexpr const char* kStepAssetError = "新手引导错误：";

    GuidanceUIPanel() = default;
    GuidanceUIPanel(const GuidanceUIPanel& o) : BasePanel(o) {}

    // The overlay, opened on the popup layer on first use; null when its asset is missing.
    static GuidanceUIPanel* Instance();

    // Shows step `step` (from 1, within the row's steps) of the row.
    void ShowGuidance(const GuidanceConfigRow& row, int step, Action callback);
    // The step shown ends (what a tap on it does).
    void EndStep();

    const std::optional<GuidanceConfigRow>& row() const { return m_row; }
    int step() const { return m_step; }
    // The object of the step shown, or null.
    engine::GameObject* stepObject() const { return m_shown.get(); }

private:
    engine::GameObject* StepObject(const std::string& emType);
    void ShowStep(engine::GameObject* stepObject, const GuidanceStepConfig& config);
    void CloseAndContinue();

    std::optional<GuidanceConfigRow> m_row;
    int m_step = 0;
    Action m_callback;
    std::map<std::string, engine::Ref<engine::GameObject>> m_stepObjects;
    engine::Ref<engine::GameObject> m_shown;
};

}  // namespace game
