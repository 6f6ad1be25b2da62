/*
 * Runs pooled tweens and sequences: each frame the update walks the top-level records, counts off
 * their delay, starts them and draws them at an absolute time, and a sequence in turn draws the
 * tweens nested on its timeline. User callbacks can run in the middle of this and may kill or
 * create tweens, so code that fires one compares the record's generation afterwards before it
 * touches the record again. Killing only marks a record and makes its handles stale. The slot is
 * cleaned and reused later by the recycling step, which waits until no busy scope is open.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

using detail::CoreState;
using detail::SeqItem;
using detail::TweenCore;

namespace {

// A tween of 0.5 s counts as finished at 0.499995 s, so rounding does not cost it one more frame.
constexpr double kEps = 1e-5;   // slack for time summed from float frame steps
// Render code divides by the loop length only above this limit. At or below it a tween goes
// straight to its end.
constexpr double kTiny = 1e-6;  // loops shorter than this have no length
// Caps the step-complete callbacks of one render, and is the number of loops a sequence may cross
// in one step before it skips the ones in between.
constexpr int64_t kMaxLoopsPerStep = 1000;
constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;
constexpr int kMaxCapacity = 1000000;

// Runs plugin code so that an exception is logged instead of leaving the update loop. The record
// is marked broken, and its owner ends or skips it afterwards; Guard itself kills nothing.
template <typename F> void Guard(TweenCore& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(Format("Tween {0} failed: {1}", what, e.what()));
        c.broken = true;
    } catch (...) {
        Log::Exception(Format("Tween {0} failed", what));
        c.broken = true;
    }
}

// Number of loops as a finite count, at least 1 even when 0 was set. Endless tweens give 0, so
// callers handle them before they multiply by this.
int64_t LoopsOf(const TweenCore& c) { return c.loops < 0 ? 0 : std::max(1, c.loops); }

}  // namespace

// Callbacks run inside; records killed meanwhile are recycled only when it ends.
struct TweenManager::Busy {
    // Scopes nest, since a callback may kill another tween whose callbacks run too. Recycling
    // stays off until the outermost scope has ended.
    explicit Busy(TweenManager& m) : manager(m) { ++manager.m_busy; }
    ~Busy() { --manager.m_busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    TweenManager& manager;
};

// The first call creates the manager and registers it with the engine. The static initializer
// makes sure this happens once.
TweenManager& TweenManager::Get() {
    static TweenManager* s_manager = [] {
        auto* m = new TweenManager();  // lives as long as the engine, which is never destroyed
        Engine::Get().AddSystem(m, 0);
        return m;
    }();
    return *s_manager;
}

TweenManager::TweenManager() { SetCapacity(kDefaultTweens, kDefaultSequences); }

// The negated test also catches NaN, so negative, NaN and infinite times all become 0.
double TweenManager::Seconds(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return 0.0;
    return seconds;
}

// Setting a target drops the cached liveness result, because that result was for the old one.
void TweenManager::SetTarget(TweenCore& c, const void* target, const Object* object) {
    c.aliveAt = 0;
    if (object) {
        // The cast to void gives the address of the complete object, so one object reached through
        // different base class pointers is stored as the same target.
        Get().HoldTarget(c, dynamic_cast<const void*>(object));
        c.targetLife = object->lifeToken();
    } else {
        Get().HoldTarget(c, target);
        c.targetLife.reset();
    }
}

// Keeps a count of targeted records per bucket, which lets by-target calls return early when
// nothing can match. All changes to a record's target must go through here, or the counts drift.
void TweenManager::HoldTarget(TweenCore& c, const void* target) {
    if (c.target) --m_targeted[TargetBucket(c.target)];
    c.target = target;
    if (target) ++m_targeted[TargetBucket(target)];
}

// --- pool --------------------------------------------------------------------

void TweenManager::SetCapacity(int tweens, int sequences) {
    const size_t total = static_cast<size_t>(std::clamp(tweens, 0, kMaxCapacity)) +
                         static_cast<size_t>(std::clamp(sequences, 0, kMaxCapacity));
    // Capacity only grows; a smaller request leaves it as it is. Each call also allows the growth
    // warning to be logged once more.
    m_capacity = std::max(m_capacity, total);
    m_warnedCapacity = false;
    m_free.reserve(m_capacity);
    m_active.reserve(m_capacity);
    m_pendingFree.reserve(m_capacity);
    m_recycling.reserve(m_capacity);
    // Slots are made as tweens first need them (a few hundred, not the thousands
    // the capacity allows) and reused from then on.
}

// Adds a chunk when the existing ones are full. Chunks are separate arrays that stay where they
// are, so a TweenCore reference remains valid when a callback creates more tweens.
uint32_t TweenManager::NewSlot() {
    if (m_count == m_chunks.size() * kChunk) m_chunks.push_back(std::make_unique<TweenCore[]>(kChunk));
    const auto idx = static_cast<uint32_t>(m_count++);
    Slot(idx).index = idx;
    return idx;
}

// Turns a handle into its record, or null if the handle is empty, out of range or stale. The
// generation check is what keeps an old handle from steering a new tween in the same slot.
TweenCore* TweenManager::Resolve(TweenId id) const {
    if (id.generation == 0 || id.index >= m_count) return nullptr;
    TweenCore& c = Slot(id.index);
    return c.generation == id.generation && c.state == CoreState::Active ? &c : nullptr;
}

TweenCore& TweenManager::Create(bool sequence) {
    // Killed records are reclaimed before the pool grows. Inside a callback this does nothing, and
    // a new slot is made instead.
    if (m_free.empty()) Recycle();
    uint32_t idx;
    if (!m_free.empty()) {
        idx = m_free.back();
        m_free.pop_back();
    } else {
        idx = NewSlot();
        if (m_count > m_capacity) {
            if (!m_warnedCapacity)
                Log::Warning(
                    Format("Tweens: more than {0} tweens at once; the pool grows", static_cast<int64_t>(m_capacity)));
            m_warnedCapacity = true;
            // Capacity follows the real count from here on, and the warning is not repeated until
            // SetCapacity is called.
            m_capacity = m_count;
        }
    }
    TweenCore& c = Slot(idx);
    c.state = CoreState::Active;
    c.isSequence = sequence;
    // Sequences keep their timeline linear unless asked otherwise.
    c.ease = sequence ? Ease::Linear : m_defaultEase;
    c.autoKill = m_defaultAutoKill;
    m_active.push_back(idx);
    return c;
}

// Puts a record back to its defaults before its slot is reused. Index and generation are left
// alone: resetting the generation would bring old handles back to life. A field added to TweenCore
// needs its reset here, or the next tween in the slot inherits it.
void TweenManager::ResetRecord(TweenCore& c) {
    c.state = CoreState::Free;
    c.isSequence = false;
    c.parent = -1;
    c.duration = 0;
    c.delay = 0;
    c.timeScale = 1;
    c.loops = 1;
    c.loopType = LoopType::Restart;
    c.ease = Ease::OutQuad;
    c.overshoot = -1;
    c.period = 0;
    c.autoKill = true;
    c.unscaled = false;
    c.speedBased = false;
    c.relative = false;
    // Goes through HoldTarget so the bucket count is lowered too.
    HoldTarget(c, nullptr);
    c.aliveAt = 0;
    c.targetLife.reset();
    c.linkLife.reset();
    c.linkObject = nullptr;
    c.linkComponent = nullptr;
    c.linkBehaviour = LinkBehaviour::KillOnDestroy;
    c.callbackBits = 0;
    c.onStart = nullptr;
    c.onPlay = nullptr;
    c.onUpdate = nullptr;
    c.onStepComplete = nullptr;
    c.onComplete = nullptr;
    c.onKill = nullptr;
    c.elapsedDelay = 0;
    c.elapsed = 0;
    c.position = 0;
    c.completedLoops = 0;
    c.delayComplete = false;
    c.playing = true;
    c.complete = false;
    c.startupDone = false;
    c.startFired = false;
    c.playPending = true;
    c.fresh = true;
    c.broken = false;
    c.plugin.Reset();
    c.items.clear();  // keeps its capacity for the next sequence
    c.callbacks.clear();
    c.lastInsert = 0;
}

// The shared end of every kill. It fires no callback and leaves the record's contents in place, so
// code still working on the record further up the call stack can finish. Nested tweens die with
// their sequence, also without callbacks.
void TweenManager::MarkKilled(TweenCore& c) {
    if (c.state != CoreState::Active) return;
    c.state = CoreState::Killed;
    // Generation 0 means no tween, so a counter that wraps around continues at 1.
    c.generation = c.generation + 1 == 0 ? 1 : c.generation + 1;  // every handle goes stale now
    m_pendingFree.push_back(c.index);
    m_activeDirty = true;
    if (c.isSequence)
        for (const SeqItem& it : c.items)
            if (!it.isCallback) MarkKilled(Slot(it.index));
}

void TweenManager::KillSilently(TweenCore& c) { MarkKilled(c); }

// Cleans up killed records once nothing is running. The active list is compacted before any slot
// is freed: a stale entry left behind would list a reused slot twice and update it twice per
// frame.
void TweenManager::Recycle() {
    if (m_busy > 0 || (!m_activeDirty && m_pendingFree.empty())) return;
    Busy busy(*this);
    if (m_activeDirty) {
        size_t w = 0;
        for (size_t r = 0; r < m_active.size(); ++r) {
            const TweenCore& c = Slot(m_active[r]);
            // Also drops tweens that were moved into a sequence, since their sequence draws them
            // now. The order of the others is kept.
            if (c.state == CoreState::Active && c.parent < 0) m_active[w++] = m_active[r];
        }
        m_active.resize(w);
        m_activeDirty = false;
    }
    // Resetting a record destroys its callbacks, and what they captured may kill further tweens on
    // the way out. Those land in the emptied pending list and wait for the next round, while this
    // list stays unchanged under the loop.
    m_recycling.swap(m_pendingFree);
    for (uint32_t idx : m_recycling) {
        ResetRecord(Slot(idx));
        m_free.push_back(idx);
    }
    m_recycling.clear();
}

// --- life of targets and links -------------------------------------------------

bool TweenManager::TargetsAlive(const TweenCore& c) const {
    // Nothing has died since all were found alive: they still are.
    const uint64_t deaths = ObjectDeathCount();
    // With many tweens and few deaths this one comparison replaces the checks below in most
    // frames.
    if (c.aliveAt == deaths) return true;
    if (c.targetLife && !c.targetLife->object) return false;
    if (c.linkLife && !c.linkLife->object) return false;
    if (const detail::TweenPlugin* p = c.plugin.get(); p && !p->Alive()) return false;
    // Stored only after all checks passed; a failed check is never cached.
    c.aliveAt = deaths;
    return true;
}

// False only for a link that pauses while inactive and whose object is inactive now. A linked
// component is asked first, so disabling just the component also pauses the tween.
bool TweenManager::LinkActive(const TweenCore& c) const {
    if (!c.linkLife || c.linkBehaviour != LinkBehaviour::PauseWhileInactive || !c.linkLife->object) return true;
    if (c.linkComponent) return c.linkComponent->isActiveAndEnabled();
    return !c.linkObject || c.linkObject->activeInHierarchy();
}

// --- callbacks -------------------------------------------------------------------

void TweenManager::Fire(TweenCore& c, std::function<void()> TweenCore::*which, uint8_t bit, const char* name) {
    // The bit is tested first so that an unset callback costs no look at the function object.
    if (!(c.callbackBits & bit) || !(c.*which)) return;
    Busy busy(*this);
    const uint32_t gen = c.generation;
    // Moved out while it runs, so the callback may replace itself safely.
    std::function<void()> fn = std::move(c.*which);
    // While the callback runs its slot is empty, so a nested call that reaches the same event does
    // not run it a second time.
    c.*which = nullptr;
    try {
        fn();
    } catch (const std::exception& e) {
        // A failing callback is only logged. Unlike a failing getter or setter it does not mark
        // the tween broken, and the tween goes on.
        Log::Exception(Format("Tween {0} callback failed: {1}", name, e.what()));
    } catch (...) {
        Log::Exception(Format("Tween {0} callback failed", name));
    }
    // Put back only if the tween is still alive and the callback did not install a successor, so
    // OnStepComplete and the like can fire again.
    if (Alive(c, gen) && !(c.*which)) c.*which = std::move(fn);
}

// Works as Fire does, for a callback on the timeline. It is put back afterwards because a looping
// sequence passes it again.
void TweenManager::FireSequenceCallback(TweenCore& c, uint32_t index) {
    if (index >= c.callbacks.size() || !c.callbacks[index]) return;
    Busy busy(*this);
    const uint32_t gen = c.generation;
    std::function<void()> fn = std::move(c.callbacks[index]);
    c.callbacks[index] = nullptr;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(Format("Sequence callback failed: {0}", e.what()));
    } catch (...) {
        Log::Exception("Sequence callback failed");
    }
    if (Alive(c, gen) && index < c.callbacks.size() && !c.callbacks[index]) c.callbacks[index] = std::move(fn);
}

// --- frame update ----------------------------------------------------------------

void TweenManager::OnUpdate() {
    if (!m_active.empty()) {
        Busy busy(*this);
        const float dt = Time::deltaTime();
        const float udt = Time::unscaledDeltaTime();
        // Tweens created by callbacks during this pass wait for the next one.
        const size_t n = m_active.size();
        // Walked by index because a callback may append to the list and move its storage. The busy
        // scope keeps the list from shrinking meanwhile.
        for (size_t i = 0; i < n; ++i) {
            TweenCore& c = Slot(m_active[i]);
            if (c.state != CoreState::Active || c.parent >= 0) continue;
            UpdateTop(c, c.unscaled ? udt : dt);
        }
    }
    // Placed after the scope above has closed; inside it the call would do nothing.
    Recycle();
}

// Advances one top-level tween by a frame. The order matters: liveness comes before anything that
// could call into the target, and the link's active state before the delay, so an inactive link
// freezes the delay as well.
void TweenManager::UpdateTop(TweenCore& c, float dt) {
    // A destroyed target or link ends the tween without callbacks: they would run into a dead object.
    if (!TargetsAlive(c)) {
        KillSilently(c);
        return;
    }
    if (!LinkActive(c)) return;
    // A completed tween without auto-kill stays here untouched until it is rewound, restarted or
    // killed.
    if (c.complete) {
        if (c.autoKill) Kill(c, false);
        return;
    }
    if (!c.playing) return;
    const uint32_t gen = c.generation;
    double step = static_cast<double>(dt) * c.timeScale;
    // Negative or NaN steps become 0, so a negative time scale holds the tween still rather than
    // playing it backwards.
    if (!(step > 0.0)) step = 0.0;
    if (!c.delayComplete) {
        c.elapsedDelay += step;
        if (c.elapsedDelay + kEps < c.delay) return;
        // Time left over from the delay goes into the tween. With a delay of 0.5 s, 0.48 s waited
        // and a step of 0.05 s, the tween starts 0.03 s in.
        step = std::max(0.0, c.elapsedDelay - c.delay);
        c.elapsedDelay = c.delay;
        c.delayComplete = true;
    }
    // False means that OnStart or OnPlay killed the tween.
    if (!Begin(c, true)) return;
    if (c.broken) {
        Kill(c, false);
        return;
    }
    VisibleChanges::Mark();  // a running tween moves, fades or counts something
    Render(c, c.elapsed + step, Mode::Update);
    if (!Alive(c, gen)) return;
    if (c.broken || (c.complete && c.autoKill)) Kill(c, false);
}

// Prepares a tween for drawing, and with fire set runs the callbacks that are due. Without it they
// stay due for a later call. Each flag is changed before its callback runs, so a nested call does
// not fire it again.
bool TweenManager::Begin(TweenCore& c, bool fire) {
    const uint32_t gen = c.generation;
    if (!c.startupDone && !Startup(c)) return false;
    if (!fire) return true;
    // Restart does not clear this flag, so OnStart fires once in a tween's life, while OnPlay
    // fires again whenever playPending is set.
    if (!c.startFired) {
        c.startFired = true;
        Fire(c, &TweenCore::onStart, detail::OnStartBit, "OnStart");
        if (!Alive(c, gen)) return false;
    }
    if (c.playPending) {
        c.playPending = false;
        Fire(c, &TweenCore::onPlay, detail::OnPlayBit, "OnPlay");
        if (!Alive(c, gen)) return false;
    }
    return true;
}

bool TweenManager::Startup(TweenCore& c) {
    c.startupDone = true;
    if (!c.isSequence) {
        float distance = 0;
        if (detail::TweenPlugin* p = c.plugin.get()) Guard(c, "start", [&] { distance = p->Startup(c.relative); });
        // Until now duration held the speed. A distance of 10 units at speed 5 gives 2 seconds.
        // Nested tweens are left out because their place on the timeline was fixed when they were
        // inserted.
        if (c.speedBased && c.parent < 0) {
            const double speed = c.duration;
            if (!(speed > 0.0)) Log::Warning("Tween: a speed-based tween needs a speed above 0; it ends at once");
            c.duration = speed > 0.0 && std::isfinite(distance) ? distance / speed : 0.0;
        }
    }
    // Without length an endless tween could not advance through its loops, so it becomes a normal
    // one that can complete.
    if (c.loops < 0 && c.duration <= kTiny) {
        Log::Warning("Tween: an endless loop without length plays once");
        c.loops = 1;
    }
    return true;
}

// --- rendering -------------------------------------------------------------------

void TweenManager::Render(TweenCore& c, double to, Mode mode) {
    if (c.isSequence) RenderSequence(c, to, mode);
    else RenderTweener(c, to, mode);
}

// Draws a tweener at an absolute time over all loops, stores the new playback state, then fires
// callbacks in Update mode only. With loops of 0.5 s, time 0.7 falls 0.2 s into the second loop,
// fraction 0.4; a yoyo draws that loop at 0.6.
void TweenManager::RenderTweener(TweenCore& c, double to, Mode mode) {
    const uint32_t gen = c.generation;
    const bool endless = c.loops < 0;
    const int64_t loops = endless ? 1 : LoopsOf(c);
    const double d = c.duration;
    to = std::max(0.0, to);
    int64_t done = 0;
    double pos = 0;
    bool end = false;
    if (mode == Mode::Rewind) {
        to = 0;
    } else if (d <= kTiny || (!endless && to + kEps >= d * static_cast<double>(loops))) {
        end = true;
        done = loops;
        pos = d;
    } else if (to + kEps < d) {
        pos = to;  // the first loop: no division needed to find it
    } else {
        const double q = std::floor((to + kEps) / d);
        // The cap keeps the conversion to an integer in range for extreme times.
        done = q > 1e15 ? static_cast<int64_t>(1e15) : static_cast<int64_t>(q);
        // The slack can push a time just short of a boundary into the next loop, which would make
        // the position slightly negative; the clamp makes it 0.
        pos = std::clamp(to - static_cast<double>(done) * d, 0.0, d);
    }
    // At the end the last loop is drawn, not the one after it. A yoyo with 2 loops therefore
    // finishes at fraction 0, back at its start value.
    const int64_t loop = end ? loops - 1 : done;
    const float frac = end ? 1.0f : static_cast<float>(d > kTiny ? pos / d : 0.0);
    const bool backwards = c.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float u = backwards ? 1.0f - frac : frac;
    const int64_t cycle = c.loopType == LoopType::Incremental ? loop : 0;
    if (detail::TweenPlugin* p = c.plugin.get(); p && !c.broken && p->Alive())
        Guard(c, "update", [&] { p->ApplyFraction(u, c.ease, c.overshoot, c.period, cycle); });

    const int64_t before = c.completedLoops;
    const bool wasComplete = c.complete;
    // State is written before the callbacks, so they read the new time and loop count from the
    // handle.
    c.completedLoops = done;
    c.position = pos;
    c.elapsed = end ? d * static_cast<double>(loops) : to;
    c.complete = end;
    if (mode != Mode::Update || c.broken) return;
    Fire(c, &TweenCore::onUpdate, detail::OnUpdateBit, "OnUpdate");
    if (!Alive(c, gen)) return;
    // Fires once for each loop finished by this step. A step back finishes none, because the old
    // count is already the larger one.
    for (int64_t k = before, n = 0; k < done && n < kMaxLoopsPerStep; ++k, ++n) {
        Fire(c, &TweenCore::onStepComplete, detail::OnStepCompleteBit, "OnStepComplete");
        if (!Alive(c, gen)) return;
    }
    // Fires only on the change to complete, not when a finished tween is drawn again.
    if (end && !wasComplete) Fire(c, &TweenCore::onComplete, detail::OnCompleteBit, "OnComplete");
}

// Turns a position within a loop into a point on the timeline, applying yoyo direction and then
// ease. On a backwards loop of 2 s, position 0.5 becomes 1.5 with a linear ease. The clamp keeps
// overshooting eases within the timeline.
double TweenManager::Timeline(const TweenCore& c, double position, bool backwards) const {
    const double d = c.duration;
    if (d <= kTiny) return 0.0;
    double f = std::clamp(position / d, 0.0, 1.0);
    if (backwards) f = 1.0 - f;
    if (c.ease != Ease::Linear)
        f = std::clamp(static_cast<double>(Evaluate(c.ease, static_cast<float>(f), c.overshoot, c.period)), 0.0, 1.0);
    return f * d;
}

// Moves a sequence from its stored position to an absolute time and plays what lies between. Loops
// of 1 s going from 0.9 to 2.1 play 0.9 to 1, then 0 to 1, then 0 to 0.1, with two loops crossed.
// Each span can run callbacks, so each is followed by a check that the sequence still lives.
void TweenManager::RenderSequence(TweenCore& c, double to, Mode mode) {
    const uint32_t gen = c.generation;
    if (mode == Mode::Rewind) {
        RewindChildren(c);
        if (!Alive(c, gen)) return;
        c.completedLoops = 0;
        c.position = 0;
        c.elapsed = 0;
        c.complete = false;
        c.fresh = true;
        return;
    }
    const bool fire = mode == Mode::Update;
    const bool endless = c.loops < 0;
    const int64_t loops = endless ? 1 : LoopsOf(c);
    const double d = c.duration;
    to = std::max(0.0, to);

    // Where the timeline stands and where it goes, as (loop, time within the loop).
    int64_t curLoop = c.complete ? loops - 1 : c.completedLoops;
    // Once complete, completedLoops is one past the last loop, so the position is taken as the end
    // of the last loop instead.
    double curPos = c.complete ? d : c.position;
    int64_t tgtLoop;
    double tgtPos;
    bool end = false;
    if (d <= kTiny || (!endless && to + kEps >= d * static_cast<double>(loops))) {
        end = true;
        tgtLoop = loops - 1;
        tgtPos = d;
    } else {
        const double q = std::floor((to + kEps) / d);
        tgtLoop = q > 1e15 ? static_cast<int64_t>(1e15) : static_cast<int64_t>(q);
        tgtPos = std::clamp(to - static_cast<double>(tgtLoop) * d, 0.0, d);
    }
    const bool wasComplete = c.complete;
    int64_t crossed = 0;
    const bool forward = tgtLoop > curLoop || (tgtLoop == curLoop && tgtPos >= curPos);
    if (wasComplete && end) {
        // Already at the end.
    } else if (forward) {
        if (tgtLoop - curLoop > kMaxLoopsPerStep) {
            // A huge step over many short loops: skip the loops in between.
            crossed += tgtLoop - curLoop - 1;
            // The last full loop before the target is still played. Timeline callbacks in the
            // skipped loops do not fire, but the loops count as crossed.
            curLoop = tgtLoop - 1;
            curPos = 0;
            if (c.loopType != LoopType::Yoyo) {
                RewindChildren(c);
                if (!Alive(c, gen)) return;
                c.fresh = true;
            }
        }
        while (curLoop < tgtLoop) {
            if (!RenderSpan(c, curLoop, curPos, d, c.fresh, fire)) return;
            c.fresh = false;
            ++curLoop;
            ++crossed;
            if (c.loopType != LoopType::Yoyo) {
                // A restarting loop puts every nested tween back to its start.
                RewindChildren(c);
                if (!Alive(c, gen)) return;
                // Marks callbacks at time 0 as due again. A yoyo skips this: it turns around where
                // it stands, and its callbacks at the turning point have just fired.
                c.fresh = true;
            }
            curPos = 0;
        }
        if (!RenderSpan(c, curLoop, curPos, tgtPos, c.fresh, fire)) return;
        c.fresh = false;
        if (end) ++crossed;
    } else {
        // Backwards (Goto, or a yoyo in an outer sequence): only the target loop is drawn.
        const double from = tgtLoop == curLoop ? curPos : d;
        if (!RenderSpan(c, tgtLoop, from, tgtPos, false, fire)) return;
    }
    // Written only after all spans are drawn, so a callback on the timeline still sees the
    // position from before this step.
    c.completedLoops = end ? loops : tgtLoop;
    c.position = tgtPos;
    c.elapsed = end ? d * static_cast<double>(loops) : to;
    c.complete = end;
    if (!fire) return;
    Fire(c, &TweenCore::onUpdate, detail::OnUpdateBit, "OnUpdate");
    if (!Alive(c, gen)) return;
    for (int64_t n = 0; n < crossed && n < kMaxLoopsPerStep; ++n) {
        Fire(c, &TweenCore::onStepComplete, detail::OnStepCompleteBit, "OnStepComplete");
        if (!Alive(c, gen)) return;
    }
    if (end && !wasComplete) Fire(c, &TweenCore::onComplete, detail::OnCompleteBit, "OnComplete");
}

// Plays one stretch of one loop, forwards or backwards on the timeline. Returns false when the
// sequence died on the way, and the caller must then stop at once.
bool TweenManager::RenderSpan(TweenCore& c, int64_t loop, double from, double to, bool includeStart, bool fire) {
    const uint32_t gen = c.generation;
    const bool backwards = c.loopType == LoopType::Yoyo && loop % 2 == 1;
    const double a = Timeline(c, from, backwards);
    const double b = Timeline(c, to, backwards);
    if (b >= a) {
        // Items are sorted by start: everything from the first one past b is still ahead.
        for (size_t i = 0; i < c.items.size(); ++i) {
            const SeqItem it = c.items[i];
            if (it.start > b + kEps) break;
            // The stretch normally leaves out its start, so a callback at 0.5 fires in the step
            // from 0.4 to 0.5 but not again from 0.5 to 0.6. At the start of a fresh timeline the
            // start is included, or callbacks at 0 would be missed.
            const bool reached = includeStart ? it.end >= a - kEps : it.end > a + kEps;
            if (!reached) continue;
            if (it.isCallback) {
                if (fire) FireSequenceCallback(c, it.index);
            } else {
                RenderChild(it, b - it.start, fire);
            }
            if (!Alive(c, gen)) return false;
        }
    } else {
        // Going back, later items are undone first. Where two tweens set the same value, the
        // earlier one writes last and wins.
        for (size_t i = c.items.size(); i-- > 0;) {
            if (i >= c.items.size()) continue;
            const SeqItem it = c.items[i];
            // Skips items that had not begun at a, and items that ended before b and so keep their
            // end value.
            if (it.start >= a - kEps || it.end < b - kEps) continue;
            if (it.isCallback) {
                if (fire) FireSequenceCallback(c, it.index);
            } else {
                RenderChild(it, b - it.start, fire);
            }
            if (!Alive(c, gen)) return false;
        }
    }
    return true;
}

void TweenManager::RenderChild(const SeqItem& item, double local, bool fire) {
    TweenCore& ch = Slot(item.index);
    // A nested tween whose target is gone is skipped; the sequence goes on.
    if (ch.state != CoreState::Active || ch.broken || !TargetsAlive(ch)) return;
    // Times outside the item land on its start or end, so a step past a child still finishes it,
    // and a step back before it returns it to its start.
    local = std::clamp(local, 0.0, item.end - item.start);
    // A child starts up only when the timeline first reaches it.
    if (!Begin(ch, fire) || ch.broken) return;
    Render(ch, local, fire ? Mode::Update : Mode::Silent);
}

// Returns started children to their start, last item first, so that the earliest tween of a shared
// value has the final say. Children that have not started hold no start value and are skipped.
void TweenManager::RewindChildren(TweenCore& c) {
    const uint32_t gen = c.generation;
    for (size_t i = c.items.size(); i-- > 0;) {
        if (i >= c.items.size()) continue;
        const SeqItem it = c.items[i];
        if (it.isCallback) continue;
        TweenCore& ch = Slot(it.index);
        if (ch.state != CoreState::Active || !ch.startupDone || ch.broken || !TargetsAlive(ch)) continue;
        Render(ch, 0.0, Mode::Rewind);
        if (!Alive(c, gen)) return;
    }
}

// --- control ---------------------------------------------------------------------

bool TweenManager::Controllable(const TweenCore& c, const char* what) const {
    if (c.parent < 0) return true;
    Log::Warning(Format("Tween.{0}: a tween inside a sequence follows its sequence", what));
    return false;
}

void TweenManager::Kill(TweenCore& c, bool complete) {
    if (c.state != CoreState::Active) return;
    // Keeps the record from being recycled while this function still uses it, even if a callback
    // kills the tween.
    Busy busy(*this);
    const uint32_t gen = c.generation;
    if (!TargetsAlive(c)) {
        KillSilently(c);
        return;
    }
    // An endless tween has no end to jump to, so it is killed where it stands.
    if (complete && c.loops >= 0) {
        c.delayComplete = true;
        c.elapsedDelay = c.delay;
        if (!Begin(c, true)) return;
        // The full duration is read after Begin, because startup turns a speed into a length in
        // seconds.
        if (!c.complete) Render(c, c.FullDuration(), Mode::Update);
        if (!Alive(c, gen)) return;
    }
    // Marked before OnKill runs, so inside that callback the handles are already stale and a
    // second Kill does nothing.
    MarkKilled(c);
    Fire(c, &TweenCore::onKill, detail::OnKillBit, "OnKill");
}

// Skips any delay left and jumps to the end, with OnStart and OnPlay first if they are still due.
// Without auto-kill the tween stays, complete, and can be restarted.
void TweenManager::Complete(TweenCore& c) {
    if (c.state != CoreState::Active || c.loops < 0) return;
    Busy busy(*this);
    if (!TargetsAlive(c)) {
        KillSilently(c);
        return;
    }
    const uint32_t gen = c.generation;
    c.delayComplete = true;
    c.elapsedDelay = c.delay;
    if (!Begin(c, true)) return;
    if (!c.complete) Render(c, c.FullDuration(), Mode::Update);
    if (!Alive(c, gen)) return;
    if (c.complete && c.autoKill) Kill(c, false);
}

void TweenManager::Rewind(TweenCore& c, bool includeDelay) {
    if (c.state != CoreState::Active) return;
    Busy busy(*this);
    if (!TargetsAlive(c)) {
        KillSilently(c);
        return;
    }
    const uint32_t gen = c.generation;
    // A tween that has not started has no start values to draw, so only its counters are reset.
    if (c.startupDone) Render(c, 0.0, Mode::Rewind);
    if (!Alive(c, gen)) return;
    c.completedLoops = 0;
    c.position = 0;
    c.elapsed = 0;
    c.complete = false;
    c.fresh = true;
    // Without this a delay that is already over stays over, and one still running goes on from
    // where it was.
    if (includeDelay) {
        c.elapsedDelay = 0;
        c.delayComplete = false;
    }
    c.playing = false;
}

void TweenManager::Restart(TweenCore& c, bool includeDelay) {
    const uint32_t gen = c.generation;
    Rewind(c, includeDelay);
    if (!Alive(c, gen)) return;
    c.playing = true;
    // OnPlay fires again on the next update, not from here.
    c.playPending = true;
}

void TweenManager::Goto(TweenCore& c, double seconds, bool andPlay) {
    if (c.state != CoreState::Active) return;
    Busy busy(*this);
    if (!TargetsAlive(c)) {
        KillSilently(c);
        return;
    }
    const uint32_t gen = c.generation;
    c.delayComplete = true;
    c.elapsedDelay = c.delay;
    // No callbacks are fired here; OnStart and OnPlay remain due until the tween is next updated.
    if (!Begin(c, false)) return;
    double to = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    // The full duration is -1 for endless tweens, which therefore get no upper limit.
    if (const double full = c.FullDuration(); full >= 0.0) to = std::min(to, full);
    Render(c, to, Mode::Silent);
    if (!Alive(c, gen)) return;
    const bool wasPlaying = c.playing;
    c.playing = andPlay;
    if (andPlay && !wasPlaying) c.playPending = true;
    // Ending auto-kill tweens this way does run OnKill, although OnComplete was not fired.
    if (c.complete && c.autoKill) Kill(c, false);
}

void TweenManager::Play(TweenCore& c) {
    // A completed tween does not resume from its end; Restart has to take it back first.
    if (c.playing || c.complete) return;
    c.playing = true;
    c.playPending = true;
}

// --- sequences -------------------------------------------------------------------

bool TweenManager::CanEdit(const TweenCore& seq, const char* what) const {
    if (!seq.isSequence) return false;
    if (seq.startupDone || seq.parent >= 0) {
        Log::Warning(Format(
            "Sequence.{0}: the sequence has started or sits in another sequence; it can no longer change", what));
        return false;
    }
    return true;
}

namespace {
void InsertSorted(std::vector<SeqItem>& items, const SeqItem& item) {
    // The upper bound places an item after those with the same start, so items at equal times play
    // in the order they were inserted.
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](double s, const SeqItem& i) { return s < i.start; });
    items.insert(at, item);
}
// Negative, NaN and infinite times become 0, which keeps the sort order valid.
double SequenceTime(double at) { return std::isfinite(at) && at > 0.0 ? at : 0.0; }
}  // namespace

// Hands a tween over to a sequence. All checks come before the first change, so a refused tween is
// left as it was and goes on by itself.
bool TweenManager::Insert(TweenCore& seq, TweenCore& t, double at) {
    if (!CanEdit(seq, "Insert")) return false;
    if (&t == &seq) {
        Log::Warning("Sequence.Insert: a sequence cannot contain itself");
        return false;
    }
    if (t.parent >= 0) {
        Log::Warning("Sequence.Insert: the tween already sits in a sequence");
        return false;
    }
    if (t.startupDone || t.startFired || t.elapsedDelay > 0.0 || t.elapsed > 0.0) {
        Log::Warning("Sequence.Insert: the tween has already started");
        return false;
    }
    if (t.loops < 0) t.loops = 1;  // endless loops have no end on a timeline
    if (t.speedBased) {
        Log::Warning("Sequence.Insert: speed-based tweens play by duration inside a sequence");
        t.speedBased = false;
    }
    // The delay becomes part of the start time and is then cleared, or it would count twice.
    // Inserted at 1 with delay 0.5, duration 2 and 3 loops, a tween runs from 1.5 to 7.5.
    const double start = SequenceTime(at) + t.delay;
    t.delay = 0;
    t.elapsedDelay = 0;
    t.delayComplete = true;
    t.autoKill = false;
    t.playing = true;
    t.parent = static_cast<int32_t>(seq.index);
    const double end = start + t.duration * static_cast<double>(LoopsOf(t));
    InsertSorted(seq.items, SeqItem{t.index, false, start, end});
    seq.duration = std::max(seq.duration, end);
    seq.lastInsert = start;
    // Lets the next recycling drop the tween from the active list. Until then the loops over that
    // list skip it by its parent.
    m_activeDirty = true;
    return true;
}

bool TweenManager::InsertCallback(TweenCore& seq, std::function<void()> fn, double at) {
    if (!CanEdit(seq, "InsertCallback") || !fn) return false;
    at = SequenceTime(at);
    const auto index = static_cast<uint32_t>(seq.callbacks.size());
    seq.callbacks.push_back(std::move(fn));
    // The item holds an index into the callbacks, not the function, so sorting moves only small
    // entries. Start and end are equal because a callback has no length.
    InsertSorted(seq.items, SeqItem{index, true, at, at});
    seq.duration = std::max(seq.duration, at);
    return true;
}

bool TweenManager::AppendInterval(TweenCore& seq, double seconds) {
    if (!CanEdit(seq, "AppendInterval")) return false;
    // An interval has no item of its own; it only makes the timeline longer.
    seq.duration += SequenceTime(seconds);
    return true;
}

bool TweenManager::PrependInterval(TweenCore& seq, double seconds) {
    if (!CanEdit(seq, "PrependInterval")) return false;
    seconds = SequenceTime(seconds);
    // All items move by the same amount, so the list stays sorted.
    for (SeqItem& it : seq.items) {
        it.start += seconds;
        it.end += seconds;
    }
    seq.duration += seconds;
    seq.lastInsert += seconds;
    return true;
}

// --- by target and global --------------------------------------------------------

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!Targeted(target)) return 0;
    Busy busy(*this);
    int n = 0;
    // The count is taken once, so tweens that callbacks create for the same target survive this
    // call. Tweens inside sequences are left to their sequence.
    const size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& c = Slot(m_active[i]);
        if (c.state != CoreState::Active || c.parent >= 0 || c.target != target) continue;
        Kill(c, complete);
        ++n;
    }
    return n;
}

int TweenManager::CompleteTarget(const void* target) {
    if (!Targeted(target)) return 0;
    Busy busy(*this);
    int n = 0;
    const size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& c = Slot(m_active[i]);
        // Finished and endless tweens are skipped here so that they do not add to the returned
        // count.
        if (c.state != CoreState::Active || c.parent >= 0 || c.target != target || c.complete || c.loops < 0) continue;
        Complete(c);
        ++n;
    }
    return n;
}

int TweenManager::PauseTarget(const void* target) {
    if (!Targeted(target)) return 0;
    int n = 0;
    // No callback runs in this loop, so the list cannot change under it and no busy scope is
    // needed.
    for (uint32_t idx : m_active) {
        TweenCore& c = Slot(idx);
        if (c.state != CoreState::Active || c.parent >= 0 || c.target != target || !target || !c.playing) continue;
        c.playing = false;
        ++n;
    }
    return n;
}

int TweenManager::PlayTarget(const void* target) {
    if (!Targeted(target)) return 0;
    int n = 0;
    for (uint32_t idx : m_active) {
        TweenCore& c = Slot(idx);
        if (c.state != CoreState::Active || c.parent >= 0 || c.target != target || !target || c.playing || c.complete)
            continue;
        // Only sets flags; OnPlay follows with the next update.
        Play(c);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    int n = 0;
    const size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        // Nested tweens need no visit of their own, as killing their sequence marks them too.
        TweenCore& c = Slot(m_active[i]);
        if (c.state != CoreState::Active || c.parent >= 0) continue;
        Kill(c, complete);
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const void* target, bool onlyPlaying) const {
    if (!Targeted(target)) return false;
    for (uint32_t idx : m_active) {
        const TweenCore& c = Slot(idx);
        if (c.state != CoreState::Active || c.parent >= 0 || c.target != target) continue;
        // Without onlyPlaying, paused tweens and completed ones that were kept also count.
        if (!onlyPlaying || (c.playing && !c.complete)) return true;
    }
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    // Goes through the slots rather than the active list, so tweens inside sequences are counted
    // as well.
    for (size_t i = 0; i < m_count; ++i)
        if (Slot(static_cast<uint32_t>(i)).state == CoreState::Active) ++n;
    return n;
}

void TweenManager::OnReset() {
    // Everything is dropped without callbacks: their objects are being destroyed too.
    for (size_t i = 0; i < m_count; ++i)
        if (TweenCore& c = Slot(static_cast<uint32_t>(i)); c.state == CoreState::Active) MarkKilled(c);
    m_defaultEase = Ease::OutQuad;
    m_defaultAutoKill = true;
    // Slots and generations are kept, so handles from before the reset stay stale when their slots
    // are used again.
    Recycle();
}

}  // namespace engine
