#pragma once
// The game clock as the engine exposes it. The frame loop (or a test) drives it.

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;  // scaled seconds since start, at the start of this frame
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double timeSinceLevelLoad = 0;
    double fixedTime = 0;
    double fixedUnscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Inside FixedUpdate these read the fixed step, as the engine does.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static double timeSinceLevelLoad();
    static double fixedTime();
    static int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float s);
    static void SetFixedDeltaTime(float s);
    static void SetMaximumDeltaTime(float s);
    static float maximumDeltaTime();
    static bool inFixedTimeStep();

    static TimeState& State();  // the runtime's own
};

}  // namespace engine
