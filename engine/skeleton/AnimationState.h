#pragma once
// Animation tracks of a skeleton. Each track plays one entry at a time; entries
// queued with AddAnimation follow when their delay is reached. There is no mixing:
// a new entry takes over at once.
//
// Timing rules:
// - SetAnimation replaces what the track plays: the old entry gets Interrupt and End,
//   queued entries are disposed, the new one gets Start (all before it returns).
// - Events keyed at time t fire in the update that moves the animation time past t
//   (last < t <= now); an event at 0 fires in the first update.
// - Complete fires each time a looping entry finishes a loop, and once when a
//   non-looping entry reaches its end (it then holds its last pose until replaced).
// - AddAnimation's delay: > 0 is counted from the start of the previous entry; <= 0
//   adds to the previous entry's end (its next loop end when it loops).
// - A missing animation (or a missing skeleton) plays as an empty animation of 0 s,
//   so its Complete still fires in the next update.
//
// Callbacks run after the update that caused them, entry callbacks before the
// state's. They may set or add animations.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;
class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class TrackEntry {
public:
    using Callback = std::function<void(TrackEntry*)>;
    using EventCallback = std::function<void(TrackEntry*, const SkeletonEvent&)>;

    const std::string& animationName() const { return m_name; }
    const AnimationData* animation() const { return m_animation; }
    int trackIndex() const { return m_track; }
    // The animation's length in seconds (0 for an empty or missing one).
    float animationEnd() const { return m_duration; }
    float duration() const { return m_duration; }
    bool loop = false;
    float timeScale = 1;
    // Seconds before this entry plays (queued: counted from the previous entry's start).
    float delay = 0;
    // Seconds this entry has played.
    float trackTime = 0;
    // Where in the animation it is now (wrapped when looping, held at the end otherwise).
    float AnimationTime() const;
    bool IsComplete() const { return trackTime >= m_duration; }
    const TrackEntryPtr& next() const { return m_next; }

    Callback Start, Interrupt, End, Complete, Dispose;
    EventCallback Event;

private:
    friend class AnimationState;
    std::string m_name;
    const AnimationData* m_animation = nullptr;
    float m_duration = 0;
    int m_track = 0;
    bool m_applied = false;    // advanced at least once
    bool m_completed = false;  // non-looping: Complete fired
    TrackEntryPtr m_next;
};

class AnimationState {
public:
    using Callback = std::function<void(TrackEntry*)>;
    using EventCallback = std::function<void(TrackEntry*, const SkeletonEvent&)>;
    static constexpr int kMaxTracks = 8;

    AnimationState() : AnimationState(nullptr) {}
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // nullptr only for a track index outside 0..kMaxTracks-1 (logged).
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntryPtr SetEmptyAnimation(int track);
    TrackEntryPtr AddEmptyAnimation(int track, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntryPtr GetCurrent(int track) const;
    const std::shared_ptr<const SkeletonData>& data() const { return m_data; }

    float timeScale = 1;
    void Update(float delta);
    // Poses the skeleton: keyed bones and slots take the animations' values.
    void Apply(Skeleton& skeleton) const;

    // Listeners for every entry; the returned id removes them.
    int AddStartListener(Callback fn) { return Add(m_start, std::move(fn)); }
    int AddInterruptListener(Callback fn) { return Add(m_interrupt, std::move(fn)); }
    int AddEndListener(Callback fn) { return Add(m_end, std::move(fn)); }
    int AddCompleteListener(Callback fn) { return Add(m_complete, std::move(fn)); }
    int AddDisposeListener(Callback fn) { return Add(m_dispose, std::move(fn)); }
    int AddEventListener(EventCallback fn);
    void RemoveListener(int id);

private:
    enum class Kind { Start, Interrupt, End, Complete, Dispose, Event };
    struct Queued {
        Kind kind;
        TrackEntryPtr entry;
        SkeletonEvent event;
    };
    template <typename F> struct Listener {
        int id;
        F fn;
    };
    int Add(std::vector<Listener<Callback>>& list, Callback fn);
    TrackEntryPtr NewEntry(int track, const std::string& name, bool loop);
    void Advance(const TrackEntryPtr& e, float from, float to);
    void DisposeQueue(const TrackEntryPtr& e);
    void Push(Kind k, const TrackEntryPtr& e, const SkeletonEvent* ev = nullptr);
    void Drain();
    bool ValidTrack(int track) const;

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<TrackEntryPtr> m_tracks;
    std::vector<Queued> m_queue;
    bool m_draining = false;
    std::vector<Listener<Callback>> m_start, m_interrupt, m_end, m_complete, m_dispose;
    std::vector<Listener<EventCallback>> m_event;
    int m_nextId = 1;
};

}  // namespace engine
