#pragma once
// The short popup of an in-level skill: the skill's item jumps from its button
// in the in-level display onto the shooter; at the landing (0.6 s) the shooter
// is handed the skill, at 1.1 s the panel closes. With the display closed the
// skill is handed over at once. Arguments: [SkillType skill, action callback].

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"
#include "game/framework/SkillType.h"

namespace game {

class GameUIPanel;

class SkillItemAnimPanel : public BasePanel {
    ENGINE_COMPONENT(SkillItemAnimPanel)
public:
    static constexpr const char* kTrail = "Effect/perfab/bubble_shooter/Ef_dj_trail";
    static constexpr float kJumpTime = 0.6f;
    static constexpr float kCloseTime = 1.1f;
    // A jump 2 world units high; the interface's world is in its own units, 128 to a world unit.
    static constexpr float kJumpPower = 2.0f * 128.0f;
    // A world point of the board as a world point of the interface.
    static engine::Vector3 BoardToUi(engine::Vector3 world);

    SkillItemAnimPanel() = default;
    SkillItemAnimPanel(const SkillItemAnimPanel& o) : BasePanel(o) {}

    // --- fields, in declaration order ------------------------------------------------
    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Transform> m_TranBoom1;
    engine::Ref<engine::Transform> m_TranBoom2;
    SkillType m_SkillType = SkillType::None;
    engine::Vector3 m_PosBoom1;
    engine::Vector3 m_PosBoom2;
    engine::Ref<engine::Transform> m_TranSkelItem;
    std::function<void()> m_Callback;
    engine::Ref<GameUIPanel> m_GameUIPanel;
    engine::Ref<engine::Transform> m_TranTail;

    void Awake() override;

protected:
    void InitUIComponents() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void SetupItem();
    void PlayItemFlight();
    void RunCallback();
};

}  // namespace game
