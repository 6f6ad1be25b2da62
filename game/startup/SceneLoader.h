#pragma once
// Loads one scene asynchronously while a display progress for the loading bar
// rises smoothly from 0 to 1: by 0.01 per frame, never ahead of the engine's
// load progress until that reaches 0.9, then on to 1. The completion action runs
// once the display reaches 1, just before the new scene is let in.

#include <functional>
#include <string>

#include "engine/run/Coroutine.h"

namespace game {

class SceneLoader {
public:
    using Action = std::function<void()>;

    // The routine of one load; the scene manager runs it on its own object.
    engine::Coroutine LoadRoutine();

    Action callBack;
    std::string nowScene;
    float displayProgress = 0;  // 0..1, read every frame by the loading panel

    static constexpr float kStep = 0.01f;
    static constexpr float kHeldBackProgress = 0.9f;
};

}  // namespace game
