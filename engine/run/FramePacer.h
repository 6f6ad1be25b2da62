#pragma once
// Paces the windowed frame loop to a target rate without spinning: each frame
// is due one period after the one before, and the loop sleeps once until then.
// A frame that ran late (more than a period behind) starts the schedule again
// from now instead of rushing to catch up. Presenting with vertical sync may
// already have waited; the sleep then returns at once.

#include <functional>

namespace engine {

class FramePacer {
public:
    using Now = std::function<double()>;                // seconds on a steady clock
    using SleepUntil = std::function<void(double at)>;  // returns at or after `at`
    FramePacer(Now now, SleepUntil sleepUntil);
    // On the process's steady clock, waiting with `sleepUntil` (the thread's sleep by default).
    static FramePacer RealTime(SleepUntil sleepUntil = SleepOnSteadyClock);
    // Seconds on the steady clock, and a plain sleep until such a time.
    static double SteadySeconds();
    static void SleepOnSteadyClock(double at);

    // Waits until the next frame is due at fps frames a second (<= 0: no wait)
    // and returns the time it starts.
    double WaitForNextFrame(int fps);

private:
    Now m_now;
    SleepUntil m_sleepUntil;
    double m_due = -1;
};

}  // namespace engine
