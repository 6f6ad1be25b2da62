#pragma once
// The in-level debug overlay, part of the level screen's asset and shown only
// in debug mode: win, fail, retry, previous and next level, unlimited items,
// five colours for the shooter's current ball and "Level: n" each second. Its
// show/hide button sits beside it under the parent, so it stays while the
// panel is hidden; the visibility is kept under "FightDebugHide".

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/board/BallColorType.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PlayerController;

class FightDebugPannel : public engine::Component {
    ENGINE_COMPONENT(FightDebugPannel)
public:
    static constexpr const char* kVisibleKey = "FightDebugHide";  // true while shown
    static constexpr const char* kShooterPath = "GameFightLayer/PlayerController";

    FightDebugPannel() = default;
    FightDebugPannel(const FightDebugPannel&) : engine::Component() {}

    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::Button> Btn_Blue, Btn_Red, Btn_Yellow, Btn_Green, Btn_Purple;
    engine::Ref<engine::Text> Txt_currentLevel;

    // The button effects.
    static void UnlimitedItems();
    static void PassLevel();
    static void FailLevel();
    // Previous (-1), retry (0) or next (+1): refused with a log line below 1 or when the level does not load.
    static void ChangeLevel(int delta);
    void SetBallColor(BallColorType colour);
    void ToggleShown();

    engine::GameObject* toggleColumn() const { return m_toggle.get(); }
    engine::GameObject* buttonColumn() const { return m_buttons.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RefreshLevelText();
    float m_sinceText = 0;
    engine::Ref<engine::GameObject> m_toggle, m_buttons;
};

}  // namespace game
