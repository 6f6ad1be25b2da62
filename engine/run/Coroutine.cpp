/*
 * Keeps a record for each routine that has to wait and resumes it from passes over a list, one
 * kind of pass per frame phase. Start runs a routine to its first wait through Advance, which
 * moves the wait into the record. Run later asks Ready whether that wait is over and, if so, calls
 * Advance again. Stopping marks the record, and the next sweep in Run drops it, while handles held
 * elsewhere can still read its flags.
 */
#include "engine/run/Coroutine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
// Owns the coroutine frames on its stack, since Coroutine and NestedAwaiter have released them.
// finished means it will not run again; stopped means it was cut short by a Stop, an error or a
// dead owner.
struct CoroutineRecord {
    std::vector<Coroutine::Handle> stack;  // innermost routine last
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerToken;
    const GameObject* ownerObject = nullptr;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    int64_t suspendFrame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<CoroutineRecord> awaited;
    bool running = false;  // inside resume
    bool finished = false;
    bool stopped = false;
    void DestroyFrames() {
        // Innermost first, because a child may hold references into the frame of the parent that
        // awaits it.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
        stack.clear();
    }
};
}  // namespace detail

using detail::CoroutineRecord;
using detail::WaitKind;

bool CoroutineHandle::IsRunning() const { return record && !record->finished && !record->stopped; }

struct CoroutineRunner::Impl {
    std::vector<std::shared_ptr<CoroutineRecord>> records;
    std::vector<std::shared_ptr<CoroutineRecord>> added;
    bool iterating = false;

    // Acts once per record, so the owner's count is not lowered twice. The token is checked before
    // owner is touched, as the owner may already be gone. A running routine keeps its frames here;
    // Advance destroys them after resume returns.
    void Finish(CoroutineRecord& r) {
        if (r.finished) return;
        r.finished = true;
        if (r.owner && r.ownerToken && r.ownerToken->object) --r.owner->m_coroutineCount;
        if (!r.running) r.DestroyFrames();
    }

    // Runs the routine until it waits or ends.
    void Advance(CoroutineRecord& r) {
        r.running = true;
        while (!r.stack.empty() && !r.stopped) {
            Coroutine::Handle h = r.stack.back();
            h.promise().wait = {};
            h.resume();
            if (r.stopped) break;
            // Tested before done(): a routine that threw is also done, and would otherwise be
            // popped as a normal end and let its parent continue. An error in a child thus ends
            // the whole stack.
            if (h.promise().error) {
                try {
                    std::rethrow_exception(h.promise().error);
                } catch (const std::exception& e) {
                    Log::Exception(Format("Coroutine on '{0}' failed: {1}", r.owner ? r.owner->name() : "", e.what()));
                } catch (...) {
                    Log::Exception(Format("Coroutine on '{0}' failed", r.owner ? r.owner->name() : ""));
                }
                r.stopped = true;
                break;
            }
            if (h.done()) {
                h.destroy();
                r.stack.pop_back();
                continue;  // the parent resumes at once
            }
            auto& w = h.promise().wait;
            if (w.kind == WaitKind::Nested) {
                // The child starts at once on top of its parent. With A awaiting B the stack goes
                // from [A] to [A, B] and back to [A] when B is done; no frame passes unless B
                // itself waits.
                r.stack.push_back(Coroutine::Handle::from_address(w.nested));
                continue;
            }
            r.wait = w.kind;
            r.suspendFrame = Time::frameCount();
            r.predicate = std::move(w.predicate);
            r.awaited = std::move(w.routine);
            // Counted from the moment of suspension: 0.5 seconds asked for at time 2.0 gives
            // wakeTime 2.5.
            if (w.kind == WaitKind::Seconds) r.wakeTime = Time::time() + w.seconds;
            if (w.kind == WaitKind::RealSeconds) r.wakeTime = Time::unscaledTime() + w.seconds;
            break;
        }
        r.running = false;
        if (r.stack.empty() || r.stopped) {
            // A routine that stopped itself was still executing its frame, so the frames can go
            // only now that resume has returned.
            if (r.stopped) r.DestroyFrames();
            Finish(r);
        }
    }

    bool OwnerAlive(const CoroutineRecord& r) const {
        return !r.ownerToken || (r.ownerToken->object && !r.owner->IsDestroying());
    }

    // phase is 0 for the fixed step, 1 for the frame and 2 for the end of the frame. In phase 1
    // the frame test keeps a timed wait from ending in the frame it began, even with 0 seconds,
    // and 1e-9 absorbs rounding. An awaited routine that was stopped counts as ended, so its
    // waiter does not hang.
    bool Ready(CoroutineRecord& r, int phase) {
        int64_t frame = Time::frameCount();
        switch (r.wait) {
            case WaitKind::FixedUpdate: return phase == 0;
            case WaitKind::EndOfFrame: return phase == 2;
            case WaitKind::NextFrame: return phase == 1 && frame > r.suspendFrame;
            case WaitKind::Seconds: return phase == 1 && frame > r.suspendFrame && Time::time() + 1e-9 >= r.wakeTime;
            case WaitKind::RealSeconds:
                return phase == 1 && frame > r.suspendFrame && Time::unscaledTime() + 1e-9 >= r.wakeTime;
            case WaitKind::Until: return phase == 1 && frame > r.suspendFrame && (!r.predicate || r.predicate());
            case WaitKind::Routine:
                return phase == 1 && frame > r.suspendFrame &&
                       (!r.awaited || r.awaited->finished || r.awaited->stopped);
            default: return phase == 1;
        }
    }

    void Run(int phase) {
        iterating = true;
        for (size_t i = 0; i < records.size(); ++i) {
            const CoroutineRecord& peek = *records[i];
            if (peek.finished) continue;
            // Outside the frame phase only fixed-step and end-of-frame waits can end.
            if (phase != 1 && peek.wait != (phase == 0 ? WaitKind::FixedUpdate : WaitKind::EndOfFrame) &&
                OwnerAlive(peek))
                continue;
            auto rec = records[i];  // keep alive while it runs
            if (!OwnerAlive(*rec)) {
                rec->stopped = true;
                rec->DestroyFrames();
                rec->finished = true;
                continue;
            }
            bool ready = false;
            try {
                ready = Ready(*rec, phase);
            } catch (const std::exception& e) {
                Log::Exception(Format("Coroutine wait condition failed: {0}", e.what()));
                rec->stopped = true;
                rec->DestroyFrames();
                Finish(*rec);
                continue;
            }
            if (ready) Advance(*rec);
        }
        iterating = false;
        records.erase(std::remove_if(records.begin(), records.end(), [](auto& r) { return r->finished; }),
                      records.end());
        for (auto& r : added)
            if (!r->finished) records.push_back(std::move(r));
        added.clear();
    }
};

CoroutineRunner::CoroutineRunner() : m(std::make_unique<Impl>()) {}
CoroutineRunner::~CoroutineRunner() { StopEverything(); }

CoroutineHandle CoroutineRunner::Start(Component* owner, Coroutine routine) {
    Coroutine::Handle h = routine.release();
    if (!h) return {};
    auto rec = std::make_shared<CoroutineRecord>();
    rec->stack.push_back(h);
    rec->owner = owner;
    if (owner) {
        rec->ownerToken = owner->lifeToken();
        rec->ownerObject = owner->gameObject();
        ++owner->m_coroutineCount;
    }
    CoroutineHandle handle{rec};
    // Runs at once up to its first wait, as the engine does.
    m->Advance(*rec);
    // A routine that ended without waiting is not listed; its handle reports that it is not
    // running. During a pass the record goes to added, so records keeps its size and the routine
    // is first checked in a later pass.
    if (!rec->finished) (m->iterating ? m->added : m->records).push_back(rec);
    return handle;
}

void CoroutineRunner::Stop(const CoroutineHandle& h) {
    if (!h.record || h.record->finished) return;
    auto& r = *h.record;
    r.stopped = true;
    if (!r.running) r.DestroyFrames();
    m->Finish(r);
}

void CoroutineRunner::StopAll(const Component* owner) {
    if (!owner || owner->m_coroutineCount <= 0) return;
    for (auto* list : {&m->records, &m->added})
        for (auto& r : *list)
            if (r->owner == owner && !r->finished) Stop(CoroutineHandle{r});
}

void CoroutineRunner::StopAllOn(const GameObject* go) {
    if (!go) return;
    bool any = false;
    for (auto& c : go->components()) any |= c->m_coroutineCount > 0;
    if (!any) return;
    for (auto* list : {&m->records, &m->added})
        for (auto& r : *list)
            if (r->ownerObject == go && !r->finished) Stop(CoroutineHandle{r});
}

void CoroutineRunner::StopEverything() {
    for (auto* list : {&m->records, &m->added}) {
        for (auto& r : *list) {
            r->stopped = true;
            if (!r->running) r->DestroyFrames();
            r->finished = true;
        }
    }
    // During a pass Run is indexing records, so they are only marked finished here and Run erases
    // them at its end.
    if (!m->iterating) {
        m->records.clear();
        m->added.clear();
    }
}

void CoroutineRunner::RunFixed() { m->Run(0); }
void CoroutineRunner::RunFrame() { m->Run(1); }
void CoroutineRunner::RunEndOfFrame() { m->Run(2); }

size_t CoroutineRunner::RunningCount() const {
    size_t n = 0;
    for (auto* list : {&m->records, &m->added})
        for (auto& r : *list) n += !r->finished;
    return n;
}

}  // namespace engine
