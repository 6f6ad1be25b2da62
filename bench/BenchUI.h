#pragma once
// The screen-space canvas the panel benchmarks open their panels in: a 720 x 1280
// reference canvas holding "GameUI" with its popup layer "PopPnl" and the panel
// manager, as the launch scene lays them out.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/framework/PanelMgr.h"

namespace bench {

inline engine::GameObject* PopupCanvas() {
    using engine::GameObject;
    auto* go = GameObject::CreateUI("Canvas");
    go->AddComponent<engine::Canvas>()->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    GameObject* ui = GameObject::CreateUI("GameUI");
    ui->transform()->SetParent(go->transform(), false);
    ui->rectTransform()->SetAnchors({0, 0}, {1, 1});
    ui->rectTransform()->SetSizeDelta({0, 0});
    GameObject* pop = GameObject::CreateUI("PopPnl");
    pop->transform()->SetParent(ui->transform(), false);
    pop->rectTransform()->SetAnchors({0, 0}, {1, 1});
    pop->rectTransform()->SetSizeDelta({0, 0});
    ui->AddComponent<game::PanelMgr>();
    return ui;
}

}  // namespace bench
