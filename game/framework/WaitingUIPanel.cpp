/*
 * Spins the circle and counts down by frame time, then closes the panel. OnPanelStart refills the
 * time, and a missing circle stops only the spin.
 */
#include "game/framework/WaitingUIPanel.h"

#include "engine/core/Time.h"

namespace game {

void WaitingUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void WaitingUIPanel::InitUIComponents() { m_ImgCircle = transform()->Find("ImgCircle"); }

void WaitingUIPanel::OnPanelStart(engine::Transform*) { m_fLifeTime = kLifeTime; }

void WaitingUIPanel::Update() {
    const float dt = engine::Time::deltaTime();
    if (engine::Transform* circle = m_ImgCircle.get())
        circle->SetLocalRotationZ(circle->localRotationZ() + kDegreesPerSecond * dt);
    m_fLifeTime -= dt;
    // Once destruction has begun, ClosePanel is not called again.
    if (m_fLifeTime <= 0 && !gameObject()->IsDestroying()) ClosePanel();
}

}  // namespace game
