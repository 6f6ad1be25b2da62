#pragma once
// The UI is laid out for a portrait design of 720 x 1280: full-screen
// backgrounds grow on screens taller than that ratio, the design-to-screen
// ratios, point conversions between cameras and UI rectangles, layer masks,
// and two markers for top and bottom bars that change nothing.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

// Enlarges its object on screens narrower than 720:1280, when created.
class AdapterBg : public engine::Component {
    ENGINE_COMPONENT(AdapterBg)
public:
    engine::Vector3 scaleV3;  // the scale applied, for inspection
    void Awake() override;
    // The scale for a screen, or nothing (zero) when the screen is not narrower.
    static engine::Vector3 ScaleFor(float screenWidth, float screenHeight);
};

class ScreenScaleInfo {
public:
    float m_fDesignWidth = 720;
    float m_fDesignHeight = 1280;
    float m_fScreenWidth = 0;
    float m_fScreenHeight = 0;
    float m_fWidhtFactor = 1;  // spelled as the game spells it
    float m_fHeightFactor = 1;
    float m_fScaleFactor = 1;
    float m_fRealHeightWidthScaleFactor = 1;

    ScreenScaleInfo() { Refresh(); }
    ScreenScaleInfo(float screenWidth, float screenHeight) { Refresh(screenWidth, screenHeight); }
    // From the current screen; again after a resize.
    void Refresh();
    // A screen with a zero side keeps the ratios it had (the design's until sized).
    void Refresh(float screenWidth, float screenHeight);
};

class CameraUtils {
public:
    // A null camera is the main camera.
    static engine::Vector2 WorldToScreenPoint(const engine::Camera* camera, engine::Vector3 world);
    static engine::Vector2 ScreenToRectLocalPoint(const engine::RectTransform* rect, const engine::Camera* camera,
                                                  engine::Vector2 screen);
    static engine::Vector2 WorldToScreenPointUI(const engine::Camera* camera, engine::Vector3 world);
    static engine::Vector2 WorldToRectLocalPoint(bool useUICamera, const engine::RectTransform* rect,
                                                 const engine::Camera* uiCamera, const engine::Camera* worldCamera,
                                                 engine::Vector3 world);
};

class LayerMaskHelper {
public:
    static bool IsInLayerMask(const engine::GameObject* go, int mask) {
        return go && go->layer() >= 0 && go->layer() < 32 && ((mask >> go->layer()) & 1) != 0;
    }
};

class UITopAdapter : public engine::Component {
    ENGINE_COMPONENT(UITopAdapter)
};
class UIBottomAdapter : public engine::Component {
    ENGINE_COMPONENT(UIBottomAdapter)
};

}  // namespace game
