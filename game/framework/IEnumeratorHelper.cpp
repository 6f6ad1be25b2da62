/*
 * Runs callbacks after delays, at intervals, after frames or along a fade, each as a coroutine.
 * The public methods only start a routine and hand back its handle; the timing lives in the
 * routines above them. The routines take their callbacks by value, so the coroutine frame owns
 * them after the starting call has returned.
 */
#include "game/framework/IEnumeratorHelper.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

namespace {
using engine::Coroutine;
using Action = IEnumeratorHelper::Action;

void Invoke(const Action& a) {
    if (a) a();
}

Coroutine DelayRoutine(float seconds, Action action, int repeatCount) {
    for (int i = 0; repeatCount <= 0 || i < repeatCount; ++i) {
        co_await engine::WaitForSeconds(seconds);
        Invoke(action);
    }
}

// The interval is also awaited after the last action, so the routine outlives it. With firstDelay
// 1, interval 2 and count 3 it acts at about 1, 3 and 5 seconds and ends at about 7.
Coroutine RepeatRoutine(float interval, Action action, int repeatCount, float firstDelay) {
    co_await engine::WaitForSeconds(firstDelay);
    for (int i = 0; repeatCount <= 0 || i < repeatCount; ++i) {
        Invoke(action);
        co_await engine::WaitForSeconds(interval);
    }
}

// With frames 2 and repeatCount 3 it acts after 2, 4 and 6 frames.
Coroutine FrameRoutine(int frames, Action action, int repeatCount) {
    if (repeatCount <= 0 && frames < 1) frames = 1;
    for (int rep = 0; repeatCount <= 0 || rep < repeatCount; ++rep) {
        for (int f = 0; f < frames; ++f) co_await engine::NextFrame();
        Invoke(action);
    }
}

float FadeAt(float from, float to, float elapsed, float duration) {
    // A duration of zero or less counts as finished, which also avoids the division.
    float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    return from + t * (to - from);
}

Coroutine FadeRoutine(float from, float to, float duration, IEnumeratorHelper::ValueAction onValue, Action onComplete) {
    // Starting from the current frame's delta makes the first report lie past from. For 0 to 1
    // over 1 second with deltas of 0.25, the reports are 0.25, 0.5, 0.75, 1 and the closing 1.
    float elapsed = engine::Time::deltaTime();
    if (onValue) onValue(FadeAt(from, to, elapsed, duration));
    co_await engine::WaitForEndOfFrame();
    while (true) {
        // The negated test also ends the fade when duration is NaN; elapsed >= duration would stay
        // false forever.
        if (!(elapsed < duration)) {
            if (onValue) onValue(to);
            Invoke(onComplete);
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        if (onValue) onValue(FadeAt(from, to, elapsed, duration));
        co_await engine::WaitForEndOfFrame();
    }
}
}  // namespace

engine::CoroutineHandle IEnumeratorHelper::DelayCallback(float seconds, Action action, int repeatCount) {
    return StartCoroutine(DelayRoutine(seconds, std::move(action), repeatCount));
}

engine::CoroutineHandle IEnumeratorHelper::RepeatCallback(float interval, Action action, int repeatCount,
                                                          float firstDelay) {
    return StartCoroutine(RepeatRoutine(interval, std::move(action), repeatCount, firstDelay));
}

engine::CoroutineHandle IEnumeratorHelper::DelayFrameToDo(int frames, Action action, int repeatCount) {
    return StartCoroutine(FrameRoutine(frames, std::move(action), repeatCount));
}

engine::CoroutineHandle IEnumeratorHelper::FadeValue(float from, float to, float duration, ValueAction onValue,
                                                     Action onComplete) {
    return StartCoroutine(FadeRoutine(from, to, duration, std::move(onValue), std::move(onComplete)));
}

void IEnumeratorHelper::Stop(const engine::CoroutineHandle& handle) {
    if (handle) StopCoroutine(handle);
}

void IEnumeratorHelper::StopAll() { StopAllCoroutines(); }

}  // namespace game
