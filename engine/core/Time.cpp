/*
 * Serves the game clock from the single TimeState that State() hands out for reading and writing.
 */
#include "engine/core/Time.h"

namespace engine {

TimeState& Time::State() {
    static TimeState s;
    return s;
}
// With the default settings this is 0.02 inside a fixed step, whatever the frame's own delta is.
float Time::deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
double Time::time() { return State().inFixedStep ? State().fixedTime : State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
double Time::realtimeSinceStartup() { return State().realtimeSinceStartup; }
double Time::timeSinceLevelLoad() { return State().timeSinceLevelLoad; }
double Time::fixedTime() { return State().fixedTime; }
int64_t Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float s) { State().timeScale = s < 0 ? 0 : s; }
// The floor keeps the step above zero, so fixed time can advance. NaN fails the comparison and
// becomes 0.0001 too.
void Time::SetFixedDeltaTime(float s) { State().fixedDeltaTime = s > 0.0001f ? s : 0.0001f; }
void Time::SetMaximumDeltaTime(float s) { State().maximumDeltaTime = s; }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }

}  // namespace engine
