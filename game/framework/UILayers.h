#pragma once
// The layer roots and cameras of the UI, found once when the panel manager is
// created. Children of a root draw in child order: the last one is on top.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

class UILayers {
public:
    static constexpr const char* PanelPath = "Prefabs/Panel/";

    static inline engine::Ref<engine::Transform> s_bgPanel;   // "BgPnl": full-screen pages
    static inline engine::Ref<engine::Transform> s_bgPanel2;  // "BgPnl2": the in-level display
    static inline engine::Ref<engine::Transform> s_popPanel;  // "PopPnl": popups and module panels
    static inline engine::Ref<engine::Transform> s_topPanel;  // "TopPnl": kept, unused
    static inline engine::Ref<engine::Camera> ui_camera;      // the camera of "UICamera"
    static inline engine::Ref<engine::Transform> GameFightLayer;
    static inline engine::Ref<engine::Camera> GameFightCamera;  // the camera of the fight layer's "FightCamera"

    static void ResetForTests() {
        s_bgPanel.reset();
        s_bgPanel2.reset();
        s_popPanel.reset();
        s_topPanel.reset();
        ui_camera.reset();
        GameFightLayer.reset();
        GameFightCamera.reset();
    }
};

}  // namespace game
