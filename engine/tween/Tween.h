#pragma once
// Tween handles. A handle names a pooled tween by slot and generation; once the
// tween is killed (or the runtime reset) the handle goes stale and every call on
// it does nothing and reads as inactive. Settings chain:
//
//   DOMove(t, to, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;

enum class LoopType { Restart, Yoyo, Incremental };
// Fast: the shortest way to the end angle. FastBeyond360: exactly from the
// current angle to the end angle, full turns included. Incremental: the end
// value is added to the current angle.
enum class RotateMode { Fast, FastBeyond360, Incremental };
enum class PathType { Linear, CatmullRom };
// What a tween does when the object it is linked to goes away or goes inactive.
enum class LinkBehaviour { KillOnDestroy, PauseWhileInactive };
// The local axis that look-at and path orientation turn towards the target.
enum class LookAxis { Right, Up };

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no tween
    bool operator==(const TweenId&) const = default;
};

// Queries and playback control shared by tweens and sequences.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : m_id(id) {}

    TweenId id() const { return m_id; }
    // Alive: not killed (a completed tween without auto-kill is still active).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played (after the delay); with loops, all finished loops included.
    float Elapsed(bool includeLoops = true) const;
    // Length of one loop, or of all loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Ends the tween; with complete it first jumps to the end and runs its callbacks.
    void Kill(bool complete = false) const;
    // Jumps to the end (callbacks run); auto-kill then applies. Nothing for endless loops.
    void Complete() const;
    void Restart(bool includeDelay = true) const;
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true) const;
    // To a time (loops included) without callbacks; reaching the end completes it.
    void Goto(float seconds, bool andPlay = false) const;
    void Pause() const;
    void Play() const;
    void TogglePause() const;

protected:
    void DoSetEase(Ease ease, float overshoot, float period) const;
    void DoSetDelay(float seconds) const;
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetUnscaled(bool on) const;
    void DoSetAutoKill(bool on) const;
    void DoSetTimeScale(float scale) const;
    void DoSetTarget(const void* target, const Object* object) const;
    void DoSetLink(const Object* object, LinkBehaviour behaviour) const;
    enum class Callback { Start, Play, Update, StepComplete, Complete, Kill };
    void DoSetCallback(Callback which, std::function<void()> fn) const;

    TweenId m_id;
};

// Fluent settings; each returns the handle so calls chain.
template <typename Self> class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self SetEase(Ease ease) const {
        DoSetEase(ease, -1.0f, 0.0f);
        return self();
    }
    // Back: overshoot. Elastic: amplitude and period.
    Self SetEase(Ease ease, float overshoot, float period = 0.0f) const {
        DoSetEase(ease, overshoot, period);
        return self();
    }
    Self SetDelay(float seconds) const {
        DoSetDelay(seconds);
        return self();
    }
    // -1: endless.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        DoSetLoops(loops, type);
        return self();
    }
    // Real time: ignores the game's time scale.
    Self SetUnscaled(bool on = true) const {
        DoSetUnscaled(on);
        return self();
    }
    Self SetAutoKill(bool on) const {
        DoSetAutoKill(on);
        return self();
    }
    Self SetTimeScale(float scale) const {
        DoSetTimeScale(scale);
        return self();
    }
    // Groups the tween for Tweens::Kill/Pause/Play by target. An engine object as
    // target also ends the tween (without callbacks) once the object is destroyed.
    Self SetTarget(const Object* target) const {
        DoSetTarget(nullptr, target);
        return self();
    }
    Self SetTarget(const void* target) const {
        DoSetTarget(target, nullptr);
        return self();
    }
    // Ties the tween to an object's life: killed (without callbacks) when it is destroyed.
    Self SetLink(const Object* object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) const {
        DoSetLink(object, behaviour);
        return self();
    }

    Self OnStart(std::function<void()> fn) const {
        DoSetCallback(Callback::Start, std::move(fn));
        return self();
    }
    Self OnPlay(std::function<void()> fn) const {
        DoSetCallback(Callback::Play, std::move(fn));
        return self();
    }
    Self OnUpdate(std::function<void()> fn) const {
        DoSetCallback(Callback::Update, std::move(fn));
        return self();
    }
    Self OnStepComplete(std::function<void()> fn) const {
        DoSetCallback(Callback::StepComplete, std::move(fn));
        return self();
    }
    Self OnComplete(std::function<void()> fn) const {
        DoSetCallback(Callback::Complete, std::move(fn));
        return self();
    }
    Self OnKill(std::function<void()> fn) const {
        DoSetCallback(Callback::Kill, std::move(fn));
        return self();
    }

private:
    Self self() const { return static_cast<const Self&>(*this); }
};

// A single tween of one value (a move, a scale, a fade, a path...).
class Tween : public TweenSettings<Tween> {
public:
    using TweenSettings<Tween>::TweenSettings;

    // The end value is added to the start value read when the tween starts.
    Tween SetRelative(bool on = true) const;
    // The duration given at creation is a speed in units per second.
    Tween SetSpeedBased(bool on = true) const;

    // Plays backwards: from the given end value to the current value, which is
    // set at once. With relative, the start is the current value plus the end value.
    Tween From(bool relative = false) const;
    // From an explicit start value (set at once) to the tween's end value.
    Tween From(float start, bool relative = false) const;
    Tween From(int start, bool relative = false) const { return From(static_cast<float>(start), relative); }
    Tween From(Vector2 start, bool relative = false) const;
    Tween From(Vector3 start, bool relative = false) const;
    Tween From(Color start, bool relative = false) const;

    // Path tweens only, before they start.
    Tween SetPathClosed(bool closed = true) const;
    // Turns the object along the path, looking this fraction of the path ahead.
    Tween SetLookAhead(float lookAhead, LookAxis axis = LookAxis::Right) const;

private:
    Tween DoFrom(const float* value, int count, bool relative) const;
};

}  // namespace engine
