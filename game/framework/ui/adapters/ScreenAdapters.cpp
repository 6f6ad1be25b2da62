/*
 * Compares the real screen with a 720 x 1280 design and converts points between world, screen and
 * UI rectangles. AdapterBg applies its scale once, on waking, whereas ScreenScaleInfo holds ratios
 * that change only when Refresh is called. The camera helpers chain: world to screen first, then
 * screen to the rectangle's local point.
 */
#include "game/framework/ui/adapters/ScreenAdapters.h"

#include "engine/render/RectTransformUtility.h"
#include "engine/render/Screen.h"

namespace game {

engine::Vector3 AdapterBg::ScaleFor(float screenWidth, float screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    const float a = screenWidth / 720.0f, b = screenHeight / 1280.0f;
    if (!(a < b)) return {};
    // On 1080 x 2400, a is 1.5 and b is 1.875; the height in design units is 2400 / 1.5 = 1600, so
    // the scale is 1600 / 1280 = 1.25.
    const float s = (screenHeight / a) / 1280.0f;
    return {s, s, 1};
}

void AdapterBg::Awake() {
    const engine::Vector3 s =
        ScaleFor(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    // Zero is ScaleFor's "no change" answer; applying it would shrink the background to nothing.
    if (s.x == 0) return;
    scaleV3 = s;
    transform()->SetLocalScale(s);
}

void ScreenScaleInfo::Refresh() {
    Refresh(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

void ScreenScaleInfo::Refresh(float screenWidth, float screenHeight) {
    m_fScreenWidth = screenWidth;
    m_fScreenHeight = screenHeight;
    if (screenWidth <= 0 || screenHeight <= 0) return;  // not sized yet: the ratios stay
    m_fWidhtFactor = m_fDesignWidth / screenWidth;
    m_fHeightFactor = m_fDesignHeight / screenHeight;
    // These two are reciprocals: 1080 x 2400 gives 0.45 / 0.5625 = 0.8 here and 1.25 below.
    m_fScaleFactor = (screenWidth / screenHeight) / (m_fDesignWidth / m_fDesignHeight);
    m_fRealHeightWidthScaleFactor = (screenHeight / screenWidth) / (m_fDesignHeight / m_fDesignWidth);
}

engine::Vector2 CameraUtils::WorldToScreenPoint(const engine::Camera* camera, engine::Vector3 world) {
    if (!camera) camera = engine::Camera::main();
    // With no main camera either, world x and y come back unconverted.
    if (!camera) return {world.x, world.y};
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

engine::Vector2 CameraUtils::ScreenToRectLocalPoint(const engine::RectTransform* rect, const engine::Camera* camera,
                                                    engine::Vector2 screen) {
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local);
    return local;
}

// Passes a null camera on as it is, where WorldToScreenPoint would put the main camera in its
// place.
engine::Vector2 CameraUtils::WorldToScreenPointUI(const engine::Camera* camera, engine::Vector3 world) {
    return engine::RectTransformUtility::WorldToScreenPoint(camera, world);
}

engine::Vector2 CameraUtils::WorldToRectLocalPoint(bool useUICamera, const engine::RectTransform* rect,
                                                   const engine::Camera* uiCamera, const engine::Camera* worldCamera,
                                                   engine::Vector3 world) {
    if (!worldCamera) worldCamera = engine::Camera::main();
    // With useUICamera set and uiCamera null, this step falls back to the main camera, while the
    // rectangle step below still receives null.
    const engine::Vector2 screen = WorldToScreenPoint(useUICamera ? uiCamera : worldCamera, world);
    return ScreenToRectLocalPoint(rect, uiCamera, screen);
}

}  // namespace game
