/*
 * Keeps one absolute due time and moves it on by a period per call, so small sleep errors do not
 * add up.
 */
#include "engine/run/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer(Now now, SleepUntil sleepUntil) : m_now(std::move(now)), m_sleepUntil(std::move(sleepUntil)) {}

double FramePacer::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FramePacer::SleepOnSteadyClock(double at) {
    using clock = std::chrono::steady_clock;
    std::this_thread::sleep_until(
        clock::time_point(std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(at))));
}

FramePacer FramePacer::RealTime(SleepUntil sleepUntil) { return FramePacer(SteadySeconds, std::move(sleepUntil)); }

double FramePacer::WaitForNextFrame(int fps) {
    double now = m_now();
    if (fps <= 0) {
        // A negative due time means no schedule; the next positive fps starts a new one from now.
        m_due = -1;
        return now;
    }
    double period = 1.0 / fps;
    m_due = m_due < 0 ? now + period : m_due + period;
    if (now >= m_due) {
        // At 50 fps, 0.01 s late keeps the schedule, while 0.03 s late exceeds the 0.02 period and
        // restarts it.
        if (now - m_due > period) m_due = now;  // far behind: no burst of catch-up frames
        return now;
    }
    m_sleepUntil(m_due);
    return m_due;
}

}  // namespace engine
