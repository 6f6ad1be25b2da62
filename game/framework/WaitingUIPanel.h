#pragma once
// A small wait overlay: a circle turning clockwise that closes itself after 5 s.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"

namespace game {

class WaitingUIPanel : public BasePanel {
    ENGINE_COMPONENT(WaitingUIPanel)
public:
    static constexpr float kLifeTime = 5.0f;
    static constexpr float kDegreesPerSecond = -100.0f;

    void Awake() override;
    void Update() override;

    engine::Ref<engine::Transform> m_ImgCircle;
    float m_fLifeTime = 0;

protected:
    void InitUIComponents() override;
    void OnPanelStart(engine::Transform* self) override;
};

}  // namespace game
