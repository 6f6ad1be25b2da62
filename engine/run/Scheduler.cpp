/*
 * Holds timers in a flat list that Tick walks once per call, firing those that are due. Cancelling
 * only sets a flag, and Tick erases flagged timers after its walk. Timers made by a callback wait
 * in a second list until the walk is over, so references into the first stay valid.
 */
#include "engine/run/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

TimerHandle Scheduler::Delay(Object* owner, float seconds, std::function<void()> fn, Options opt) {
    if (!fn) return {};
    Timer t;
    t.id = m_nextId++;
    t.hasOwner = owner != nullptr;
    // The token tells whether the owner still exists; ownerRaw is only compared by address in
    // CancelAll.
    t.owner = owner ? owner->lifeToken() : nullptr;
    t.ownerRaw = owner;
    double now = opt.unscaled ? Time::unscaledTime() : Time::time();
    t.due = now + std::max(0.0f, seconds);
    t.interval = opt.interval < 0 ? std::max(0.0f, seconds) : opt.interval;
    t.remaining = opt.repeat;
    t.unscaled = opt.unscaled;
    t.lastFrame = Time::frameCount();
    t.fn = std::move(fn);
    TimerHandle h{t.id};
    (m_ticking ? m_added : m_timers).push_back(std::move(t));
    return h;
}

void Scheduler::Cancel(TimerHandle& h) {
    if (!h.id) return;
    for (auto* list : {&m_timers, &m_added})
        for (auto& t : *list)
            if (t.id == h.id) t.cancelled = true;
    h.id = 0;
}

void Scheduler::CancelAll(const Object* owner) {
    if (!owner) return;
    for (auto* list : {&m_timers, &m_added})
        for (auto& t : *list)
            if (t.hasOwner && t.ownerRaw == owner) t.cancelled = true;
}

bool Scheduler::IsPending(const TimerHandle& h) const {
    if (!h.id) return false;
    for (auto* list : {&m_timers, &m_added})
        for (auto& t : *list)
            if (t.id == h.id) return !t.cancelled && (!t.hasOwner || (t.owner && t.owner->object));
    return false;
}

void Scheduler::Tick() {
    m_ticking = true;
    int64_t frame = Time::frameCount();
    // Index loop: callbacks may cancel timers (flags only; the vector is stable while ticking).
    for (size_t i = 0; i < m_timers.size(); ++i) {
        Timer& t = m_timers[i];
        if (t.cancelled) continue;
        if (t.hasOwner && (!t.owner || !t.owner->object)) {
            t.cancelled = true;
            continue;
        }
        // Never fire in the frame the call was scheduled or last fired.
        if (t.lastFrame >= frame) continue;
        double now = t.unscaled ? Time::unscaledTime() : Time::time();
        if (now + 1e-9 < t.due) continue;
        t.lastFrame = frame;
        // With repeat 3, remaining goes 3, 2, 1 and the third call is the last. Zero or less
        // matches neither test, so the timer goes on. The last call is flagged before fn runs, so
        // IsPending is already false inside it.
        bool last = t.remaining == 1;
        if (t.remaining > 1) --t.remaining;
        if (last) t.cancelled = true;
        // Steps from the due time, not from now, to keep the rhythm: due at 1.0 with interval 0.5
        // and fired at 1.1, it is next due at 1.5.
        t.due += t.interval;
        try {
            t.fn();
        } catch (const std::exception& e) {
            Log::Exception(Format("Delayed call failed: {0}", e.what()));
        }
    }
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.cancelled; }),
                   m_timers.end());
    for (auto& t : m_added)
        if (!t.cancelled) m_timers.push_back(std::move(t));
    m_added.clear();
    m_ticking = false;
}

void Scheduler::Clear() {
    m_timers.clear();
    m_added.clear();
}

}  // namespace engine
