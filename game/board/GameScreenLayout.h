#pragma once
// Screen edges in world coordinates through the board's camera, with room for
// the advertisement banner at the top. Screen points are pixels from the
// bottom-left at depth 0. Without the fight camera the main camera is used;
// without either, a camera of half-height 5 on the origin (logged once).

#include "engine/core/Math.h"

namespace game {

class BaseBall;

class GameScreenLayout {
public:
    // Screen pixels taken at the top by the banner; 0 while none shows.
    static inline float bannerHeight = 0;

    static engine::Vector3 GetTopLeftWorld(float offset);
    static engine::Vector3 GetLeftWorldAtHeight(float height);
    static engine::Vector3 GetBottomWorldAtX(float x);
    static engine::Vector3 GetBottomRightWorld(float offset);
    // The ball exists and its world y is at most the top edge's y plus offset.
    static bool IsBallBelowTop(const BaseBall* ball, float offset);

    static engine::Vector3 ScreenToWorld(engine::Vector2 screen);
};

}  // namespace game
