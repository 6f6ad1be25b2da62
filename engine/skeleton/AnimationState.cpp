/*
 * Plays named animations on numbered tracks and writes the result into a Skeleton. SetAnimation,
 * AddAnimation and ClearTrack change a track's current entry or its m_next chain, while Update
 * moves the track times and lets Advance work out which events and completions were passed.
 * Notifications are not called on the spot: Push puts them in m_queue and Drain delivers them in
 * order, once the tracks are in their new state. Apply only reads the tracks, so it belongs after
 * Update and before the skeleton's world transforms are computed.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

constexpr int kMaxLoopsPerUpdate = 1000;  // a huge step does not fire events forever

// Returns a pointer into keys when a key's value holds as it is, or to out when it had to
// interpolate; null means the property is not keyed. Outside the keyed range the first or last key
// holds. Keys at 1 s (a = 10) and 3 s (a = 30) give f = 0.25 and a = 15 at 1.5 s.
const Key* Sample(const std::vector<Key>& keys, float t, Key& out) {
    if (keys.empty()) return nullptr;
    if (t <= keys.front().time) return &keys.front();
    if (t >= keys.back().time) return &keys.back();
    // Stops at the last key not after t. The early return for the last key guarantees that keys[i
    // + 1] exists.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (a.stepped || b.time <= a.time) return &a;
    float f = (t - a.time) / (b.time - a.time);
    out.time = t;
    out.a = a.a + (b.a - a.a) * f;
    out.b = a.b + (b.b - a.b) * f;
    return &out;
}

// Keeps a throwing callback from leaving Drain halfway, which would leave m_draining set and block
// later deliveries.
template <typename F> void Guard(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(Format("Skeleton {0} callback failed: {1}", what, e.what()));
    } catch (...) {
        Log::Exception(Format("Skeleton {0} callback failed", what));
    }
}

}  // namespace

float TrackEntry::AnimationTime() const {
    // Also keeps fmod from dividing by zero. With a length of 2, a looping trackTime of 4.5 gives
    // 0.5 and a non-looping one gives 2.
    if (m_duration <= 0) return 0;
    if (loop) return std::fmod(trackTime, m_duration);
    return std::min(trackTime, m_duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    // The other methods use m_data without a null check.
    if (!m_data) m_data = SkeletonData::Missing("");
}

bool AnimationState::ValidTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Error(Format("AnimationState: track {0} is out of range", track));
    return false;
}

TrackEntryPtr AnimationState::NewEntry(int track, const std::string& name, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->m_name = name;
    e->m_track = track;
    e->loop = loop;
    // An empty name asks for an empty animation on purpose, so only a non-empty name that is not
    // found is reported. Both get length 0.
    if (!name.empty()) {
        e->m_animation = m_data->FindAnimation(name);
        if (!e->m_animation) m_data->ReportMissing("animation", name);
    }
    e->m_duration = e->m_animation ? e->m_animation->duration : 0;
    return e;
}

void AnimationState::Push(Kind k, const TrackEntryPtr& e, const SkeletonEvent* ev) {
    Queued q{k, e, {}};
    if (ev) q.event = *ev;
    m_queue.push_back(std::move(q));
    // Dispose directly follows End, so callers push only End for an entry that has played.
    if (k == Kind::End) m_queue.push_back({Kind::Dispose, e, {}});
}

// Drops the entries queued behind e, but not e itself. They never started, so they get Dispose
// without Interrupt or End. Each link is cut on the way, so a disposed entry no longer leads to
// the rest of the chain.
void AnimationState::DisposeQueue(const TrackEntryPtr& e) {
    TrackEntryPtr n = e->m_next;
    e->m_next.reset();
    while (n) {
        Push(Kind::Dispose, n);
        TrackEntryPtr after = n->m_next;
        n->m_next.reset();
        n = after;
    }
}

TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (!ValidTrack(track)) return nullptr;
    if (m_tracks.size() <= static_cast<size_t>(track)) m_tracks.resize(static_cast<size_t>(track) + 1);
    TrackEntryPtr cur = m_tracks[static_cast<size_t>(track)];
    if (cur) {
        Push(Kind::Interrupt, cur);
        DisposeQueue(cur);
        Push(Kind::End, cur);
    }
    TrackEntryPtr e = NewEntry(track, name, loop);
    // The new entry is in place before Drain, so even the old entry's End callback sees it through
    // GetCurrent. Called from inside a callback, Drain returns at once and the outer Drain
    // delivers these notifications later.
    m_tracks[static_cast<size_t>(track)] = e;
    Push(Kind::Start, e);
    Drain();
    return e;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!ValidTrack(track)) return nullptr;
    if (!std::isfinite(delay)) delay = 0;
    if (m_tracks.size() <= static_cast<size_t>(track)) m_tracks.resize(static_cast<size_t>(track) + 1);
    TrackEntryPtr last = m_tracks[static_cast<size_t>(track)];
    TrackEntryPtr e = NewEntry(track, name, loop);
    if (!last) {
        // On an empty track the entry becomes current and gets Start right away; the delay only
        // holds back its playing in Update and its pose in Apply.
        e->delay = std::max(0.0f, delay);
        m_tracks[static_cast<size_t>(track)] = e;
        Push(Kind::Start, e);
        Drain();
        return e;
    }
    while (last->m_next) last = last->m_next;
    // Turns a delay relative to the previous entry's end into one counted from its start. For a
    // loop of 2 s at trackTime 3, a delay of -0.5 becomes -0.5 + 2 * (1 + 1) = 3.5. A non-looping
    // entry already held past its end counts from its present time instead.
    if (delay <= 0) {
        float dur = last->m_duration;
        if (dur > 0) {
            if (last->loop) delay += dur * (1 + std::floor(last->trackTime / dur));  // the end of its next loop
            else delay += std::max(dur, last->trackTime);
        } else {
            delay = last->trackTime;  // the next update
        }
    }
    e->delay = delay;
    last->m_next = e;
    return e;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track) { return SetAnimation(track, "", false); }

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float delay) {
    return AddAnimation(track, "", false, delay);
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return;
    TrackEntryPtr cur = m_tracks[static_cast<size_t>(track)];
    if (!cur) return;
    // The slot is emptied before the callbacks run, so one of them may set a new animation without
    // it being wiped here. A cleared entry gets End and Dispose but no Interrupt.
    m_tracks[static_cast<size_t>(track)].reset();
    DisposeQueue(cur);
    Push(Kind::End, cur);
    Drain();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < m_tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return nullptr;
    return m_tracks[static_cast<size_t>(track)];
}

// Queues the events and completions passed between two track times. The range excludes from and
// includes to, so consecutive updates neither repeat nor skip an event. A from of -1 marks the
// first step and lets events at time 0 fire.
void AnimationState::Advance(const TrackEntryPtr& e, float from, float to) {
    float dur = e->m_duration;
    const std::vector<SkeletonEvent>* events = e->m_animation ? &e->m_animation->events : nullptr;
    auto fire = [&](float lo, float hi) {
        if (!events) return;
        for (const SkeletonEvent& ev : *events)
            if (ev.time > lo && ev.time <= hi) Push(Kind::Event, e, &ev);
    };
    // An entry without length completes once, on its first advance, even when it loops.
    if (dur <= 0) {
        if (!e->m_completed) {
            e->m_completed = true;
            Push(Kind::Complete, e);
        }
        return;
    }
    if (!e->loop) {
        fire(from, std::min(to, dur));
        if (!e->m_completed && to >= dur) {
            e->m_completed = true;
            Push(Kind::Complete, e);
        }
        return;
    }
    // Splits the step into loops. With a length of 2, going from 1.5 to 4.5 covers (1.5, 2], all
    // of the next loop and the third up to 0.5, with a Complete after each of the first two.
    long cycleFrom = from < 0 ? 0 : static_cast<long>(std::floor(from / dur));
    long cycleTo = static_cast<long>(std::floor(to / dur));
    float loFirst = from < 0 ? -1.0f : from - static_cast<float>(cycleFrom) * dur;
    // Skips the oldest loops of a huge step and keeps the latest ones; their events and
    // completions are dropped.
    if (cycleTo - cycleFrom > kMaxLoopsPerUpdate) {
        cycleFrom = cycleTo - kMaxLoopsPerUpdate;
        loFirst = -1;
    }
    for (long k = cycleFrom; k <= cycleTo; ++k) {
        float lo = k == cycleFrom ? loFirst : -1.0f;
        float hi = k == cycleTo ? to - static_cast<float>(k) * dur : dur;
        fire(lo, hi);
        if (k < cycleTo) Push(Kind::Complete, e);
    }
}

void AnimationState::Update(float delta) {
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    delta *= std::max(0.0f, timeScale);
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        TrackEntryPtr cur = m_tracks[i];
        if (!cur) continue;
        float d = delta * std::max(0.0f, cur->timeScale);
        // Time beyond the delay is played in the same update: a delay of 0.3 and a step of 0.5
        // leave 0.2 to play.
        if (cur->delay > 0) {
            cur->delay -= d;
            if (cur->delay > 0) continue;
            d = -cur->delay;
            cur->delay = 0;
        }
        float from = cur->m_applied ? cur->trackTime : -1.0f;
        cur->trackTime += d;
        cur->m_applied = true;
        Advance(cur, from, cur->trackTime);
        // Queued entries take over once their delay is reached, keeping the time left over.
        for (int guard = 0; cur->m_next && cur->trackTime >= cur->m_next->delay && guard < 64; ++guard) {
            TrackEntryPtr next = cur->m_next;
            cur->m_next.reset();
            float left = cur->trackTime - next->delay;
            // Converts the leftover from the old entry's speed to the new one's. At trackTime 2.5
            // with a delay of 2, 0.5 is left; going from timeScale 1 to 2 starts the new entry at
            // 1.0. At most 64 entries change over per track in one update.
            float scale = cur->timeScale > 0 ? next->timeScale / cur->timeScale : 0.0f;
            Push(Kind::Interrupt, cur);
            Push(Kind::End, cur);
            next->delay = 0;
            next->trackTime = std::max(0.0f, left * scale);
            next->m_applied = true;
            m_tracks[i] = next;
            Push(Kind::Start, next);
            Advance(next, -1.0f, next->trackTime);
            cur = next;
        }
    }
    // Delivered only after the loop, so callbacks cannot change m_tracks while it is being walked.
    Drain();
}

void AnimationState::Apply(Skeleton& skeleton) const {
    auto& bones = skeleton.bones();
    auto& slots = skeleton.slots();
    // Tracks are applied in index order, so a higher track overwrites what a lower one keyed. An
    // empty animation writes nothing and leaves the pose as it stands.
    for (const TrackEntryPtr& e : m_tracks) {
        if (!e || !e->m_animation || e->delay > 0) continue;
        float t = e->AnimationTime();
        for (const BoneTimeline& tl : e->m_animation->bones) {
            if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= bones.size()) continue;
            Bone& b = bones[static_cast<size_t>(tl.bone)];
            Key tmp;
            if (const Key* k = Sample(tl.translate, t, tmp)) {
                // Translation and rotation keys are offsets from the set-up pose and scale keys
                // are factors on it. Starting from the set-up values keeps repeated calls from
                // adding up.
                b.x = b.data->x + k->a;
                b.y = b.data->y + k->b;
            }
            if (const Key* k = Sample(tl.rotate, t, tmp)) b.rotation = b.data->rotation + k->a;
            if (const Key* k = Sample(tl.scale, t, tmp)) {
                b.scaleX = b.data->scaleX * k->a;
                b.scaleY = b.data->scaleY * k->b;
            }
        }
        for (const SlotTimeline& tl : e->m_animation->slots) {
            if (tl.slot < 0 || static_cast<size_t>(tl.slot) >= slots.size()) continue;
            Slot& s = slots[static_cast<size_t>(tl.slot)];
            if (!tl.colors.empty()) {
                size_t i = 0;
                while (i + 1 < tl.colors.size() && tl.colors[i + 1].first <= t) ++i;
                // Before the first key its colour already applies, and after the last key that
                // colour holds.
                if (t <= tl.colors[0].first || i + 1 >= tl.colors.size()) {
                    s.color = t <= tl.colors[0].first ? tl.colors[0].second : tl.colors.back().second;
                } else {
                    float span = tl.colors[i + 1].first - tl.colors[i].first;
                    float f = span > 0 ? (t - tl.colors[i].first) / span : 0;
                    s.color = Color::Lerp(tl.colors[i].second, tl.colors[i + 1].second, f);
                }
            }
            // The last listed key with a time not after t wins; before the first one the slot
            // keeps its attachment.
            for (auto& [time, name] : tl.attachments)
                if (time <= t) s.attachment = name;
        }
    }
}

int AnimationState::Add(std::vector<Listener<Callback>>& list, Callback fn) {
    // Ids come from one counter for all lists, so RemoveListener can search every list without
    // hitting another listener.
    int id = m_nextId++;
    list.push_back({id, std::move(fn)});
    return id;
}

int AnimationState::AddEventListener(EventCallback fn) {
    int id = m_nextId++;
    m_event.push_back({id, std::move(fn)});
    return id;
}

void AnimationState::RemoveListener(int id) {
    auto drop = [id](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& l) { return l.id == id; }), list.end());
    };
    drop(m_start);
    drop(m_interrupt);
    drop(m_end);
    drop(m_complete);
    drop(m_dispose);
    drop(m_event);
}

void AnimationState::Drain() {
    // A call made from a callback returns here; the loop already running reaches whatever it
    // queued. Indexing and copying the item keep it valid when the queue reallocates.
    if (m_draining) return;
    m_draining = true;
    for (size_t i = 0; i < m_queue.size(); ++i) {
        Queued q = m_queue[i];  // the queue may grow while callbacks run
        TrackEntry* e = q.entry.get();
        auto run = [&](const TrackEntry::Callback& own, const std::vector<Listener<Callback>>& all, const char* what) {
            if (own) Guard(what, [&] { own(e); });
            // Iterating over a copy lets callbacks add or remove listeners. Such a change takes
            // effect from the next notification.
            auto copy = all;
            for (auto& l : copy) Guard(what, [&] { l.fn(e); });
        };
        switch (q.kind) {
            case Kind::Start: run(e->Start, m_start, "start"); break;
            case Kind::Interrupt: run(e->Interrupt, m_interrupt, "interrupt"); break;
            case Kind::End: run(e->End, m_end, "end"); break;
            case Kind::Complete: run(e->Complete, m_complete, "complete"); break;
            case Kind::Dispose: run(e->Dispose, m_dispose, "dispose"); break;
            case Kind::Event: {
                if (e->Event) Guard("event", [&] { e->Event(e, q.event); });
                auto copy = m_event;
                for (auto& l : copy) Guard("event", [&] { l.fn(e, q.event); });
                break;
            }
        }
    }
    m_queue.clear();
    m_draining = false;
}

}  // namespace engine
