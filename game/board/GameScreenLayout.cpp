/*
 * Turns points on the screen border, given in pixels, into world positions. Each edge helper
 * builds a pixel point and passes it to ScreenToWorld, the one place that picks a camera. Screen
 * size, camera and bannerHeight are read anew on every call, so a change shows in the next result.
 */
#include "game/board/GameScreenLayout.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/balls/BaseBall.h"
#include "game/framework/UILayers.h"

namespace game {

engine::Vector3 GameScreenLayout::ScreenToWorld(engine::Vector2 screen) {
    const engine::Camera* cam = UILayers::GameFightCamera.get();
    if (!cam) cam = engine::Camera::main();
    if (cam) return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    static bool said = false;
    if (!said) {
        said = true;
        engine::Log::Warning("GameScreenLayout: no camera; screen edges from a view of half-height 5 on the origin");
    }
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float unitsPerPixel = h > 0 ? 10.0f / h : 0.0f;
    // With h = 1000 and w = 500 a pixel is 0.01 units, so the corner (500, 1000) becomes (2.5, 5).
    // A height of 0 puts every point on the origin.
    return {(screen.x - w * 0.5f) * unitsPerPixel, (screen.y - h * 0.5f) * unitsPerPixel, 0};
}

engine::Vector3 GameScreenLayout::GetTopLeftWorld(float offset) {
    const float taken = bannerHeight > 0 ? bannerHeight + offset : offset;
    // On a screen 1920 pixels high, a banner of 150 and an offset of 20 give y = 1750.
    return ScreenToWorld({0, static_cast<float>(engine::Screen::height()) - taken});
}

engine::Vector3 GameScreenLayout::GetLeftWorldAtHeight(float height) { return ScreenToWorld({0, height}); }

engine::Vector3 GameScreenLayout::GetBottomWorldAtX(float x) { return ScreenToWorld({x, 0}); }

engine::Vector3 GameScreenLayout::GetBottomRightWorld(float offset) {
    return ScreenToWorld({static_cast<float>(engine::Screen::width()) - offset, 0});
}

bool GameScreenLayout::IsBallBelowTop(const BaseBall* ball, float offset) {
    if (!ball) return false;
    // Here offset is in world units, while GetTopLeftWorld counts its own offset in pixels.
    return ball->transform()->position().y <= GetTopLeftWorld(0).y + offset;
}

}  // namespace game
