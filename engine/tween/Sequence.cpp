/*
 * Turns the building calls of a sequence into inserts on its TweenCore, which the TweenManager
 * carries out. Each call resolves its ids afresh, does nothing if the sequence id no longer names
 * a sequence, and returns a copy of the handle so that calls can be chained. Append, Join and
 * Insert differ only in the start time they pass on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using detail::TweenCore;

namespace {

// Null for a stale id and also for a live tween that is not a sequence, so callers need one check.
TweenCore* SequenceCore(TweenId id) {
    TweenCore* c = TweenManager::Get().Resolve(id);
    return c && c->isSequence ? c : nullptr;
}

// Both ends must be live; a stale tween is reported because it would silently vanish from the timeline.
bool Pair(TweenId seq, const TweenHandle& tween, const char* what, TweenCore*& s, TweenCore*& t) {
    // Callers may use s and t only after a true result; this early return leaves t unset.
    s = SequenceCore(seq);
    if (!s) return false;
    t = TweenManager::Get().Resolve(tween.id());
    if (!t) {
        Log::Warning(Format("Sequence.{0}: the tween is not active", what));
        return false;
    }
    return true;
}

}  // namespace

Sequence Sequence::Append(const TweenHandle& tween) const {
    TweenCore *s, *t;
    // The duration is read before the insert: with 0.5 s in the timeline, the tween starts at 0.5.
    if (Pair(m_id, tween, "Append", s, t)) TweenManager::Get().Insert(*s, *t, s->duration);
    return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
    TweenCore *s, *t;
    if (Pair(m_id, tween, "Join", s, t)) TweenManager::Get().Insert(*s, *t, s->lastInsert);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, const TweenHandle& tween) const {
    TweenCore *s, *t;
    if (Pair(m_id, tween, "Insert", s, t)) TweenManager::Get().Insert(*s, *t, atSeconds);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenCore* s = SequenceCore(m_id)) TweenManager::Get().AppendInterval(*s, seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (TweenCore* s = SequenceCore(m_id)) TweenManager::Get().PrependInterval(*s, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    if (TweenCore* s = SequenceCore(m_id)) TweenManager::Get().InsertCallback(*s, std::move(fn), s->duration);
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
    if (TweenCore* s = SequenceCore(m_id)) TweenManager::Get().InsertCallback(*s, std::move(fn), atSeconds);
    return *this;
}

}  // namespace engine
