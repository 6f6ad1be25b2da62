#pragma once
// Timed callbacks run as routines on one surviving scene object. Each start
// returns a handle that stops the routine; waits are in game time. A repeat
// count of 0 or less repeats without end. Main thread only.

#include <functional>

#include "engine/run/Coroutine.h"
#include "game/framework/MonoSingleton.h"

namespace game {

class IEnumeratorHelper : public MonoSingleton<IEnumeratorHelper> {
    ENGINE_COMPONENT(IEnumeratorHelper)
public:
    using Action = std::function<void()>;
    using ValueAction = std::function<void(float)>;

    // count >= 1: that many times wait the seconds, then act. <= 0: without end.
    engine::CoroutineHandle DelayCallback(float seconds, Action action, int repeatCount);
    // Wait firstDelay, then act and wait the interval: count times, or without end for <= 0.
    engine::CoroutineHandle RepeatCallback(float interval, Action action, int repeatCount, float firstDelay);
    // Each repetition waits `frames` frames, then acts. frames <= 0 acts at once
    // (inside this call for a bounded count); an endless repeat with frames <= 0
    // waits one frame per repetition instead, so it cannot hang the frame.
    engine::CoroutineHandle DelayFrameToDo(int frames, Action action, int repeatCount);
    // One step per frame, at the end of the frame: reports from + progress x (to - from),
    // then `to` once more and completes. duration <= 0 jumps to `to`.
    engine::CoroutineHandle FadeValue(float from, float to, float duration, ValueAction onValue, Action onComplete);

    void Stop(const engine::CoroutineHandle& handle);
    void StopAll();
};

}  // namespace game
