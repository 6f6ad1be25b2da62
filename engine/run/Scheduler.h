#pragma once
// Delayed and repeating calls tied to an owner object. A call whose owner is
// destroyed is dropped; nothing fires into a dead object.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct TimerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Scheduler {
public:
    struct Options {
        int repeat = 1;         // <= 0: without end
        float interval = -1;    // between repeats; < 0: same as the first delay
        bool unscaled = false;  // real time instead of game time
    };

    // Runs fn after `seconds` (0: in the next frame). owner may be nullptr (global).
    TimerHandle Delay(Object* owner, float seconds, std::function<void()> fn) {
        return Delay(owner, seconds, std::move(fn), Options{});
    }
    TimerHandle Delay(Object* owner, float seconds, std::function<void()> fn, Options opt);
    TimerHandle NextFrame(Object* owner, std::function<void()> fn) { return Delay(owner, 0.0f, std::move(fn)); }
    void Cancel(TimerHandle& h);
    void CancelAll(const Object* owner);
    bool IsPending(const TimerHandle& h) const;
    size_t PendingCount() const { return m_timers.size(); }

    void Tick();  // once per frame, after Update
    void Clear();

private:
    struct Timer {
        uint64_t id;
        std::shared_ptr<LifeToken> owner;
        bool hasOwner;
        const Object* ownerRaw;
        double due;
        double interval;
        int remaining;  // <= 0: endless
        bool unscaled;
        int64_t lastFrame;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Timer> m_timers;
    std::vector<Timer> m_added;  // scheduled during Tick
    bool m_ticking = false;
    uint64_t m_nextId = 1;
};

}  // namespace engine
