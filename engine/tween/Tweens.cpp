/*
 * Turns the static Tweens calls into work for the one TweenManager. The Make functions create a
 * record holding a value plugin and return a handle with its id, while the calls by target forward
 * to the manager and return its result. Engine objects are first reduced to one address by Key. No
 * state is kept here; defaults and capacity live in the manager too.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValuePlugins.h"

namespace engine {

using detail::TweenCore;

namespace {

// A dynamic_cast to void gives the address of the complete object, so a pointer to any of its base
// classes yields the same key, even where multiple inheritance puts the bases at different
// addresses. Null stays null.
const void* Key(const Object* target) { return target ? dynamic_cast<const void*>(target) : nullptr; }

// Only the end value is given; the start has to come from the getter. No target is set here,
// unlike in the transform shortcuts.
template <typename T> Tween NewTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    // Checked before Create, so a refused call takes no record from the pool.
    if (!getter || !setter) {
        Log::Error("Tweens.To: a getter and a setter are needed");
        return {};
    }
    TweenCore& c = TweenManager::Get().Create(false);
    c.duration = TweenManager::Seconds(duration);
    c.plugin.Emplace<detail::ValuePlugin<T>>(std::move(getter), std::move(setter), end);
    return Tween(TweenManager::IdOf(c));
}

// Both ends are known from the start, so there is no getter to ask for.
template <typename T> Tween NewValue(T from, T to, float duration, std::function<void(T)> fn) {
    TweenCore& c = TweenManager::Get().Create(false);
    c.duration = TweenManager::Seconds(duration);
    c.plugin.Emplace<detail::VirtualPlugin<T>>(from, to, std::move(fn));
    return Tween(TweenManager::IdOf(c));
}

}  // namespace

// These overloads pin T for the template above; animating a further type needs its own overload
// that calls NewTo.
Tween Tweens::MakeTo(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return NewTo(std::move(g), std::move(s), end, d);
}
Tween Tweens::MakeTo(std::function<int()> g, std::function<void(int)> s, int end, float d) {
    return NewTo(std::move(g), std::move(s), end, d);
}
Tween Tweens::MakeTo(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return NewTo(std::move(g), std::move(s), end, d);
}
Tween Tweens::MakeTo(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return NewTo(std::move(g), std::move(s), end, d);
}
Tween Tweens::MakeTo(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return NewTo(std::move(g), std::move(s), end, d);
}

Tween Tweens::MakeValue(float from, float to, float d, std::function<void(float)> fn) {
    return NewValue(from, to, d, std::move(fn));
}
Tween Tweens::MakeValue(int from, int to, float d, std::function<void(int)> fn) {
    return NewValue(from, to, d, std::move(fn));
}
Tween Tweens::MakeValue(Vector2 from, Vector2 to, float d, std::function<void(Vector2)> fn) {
    return NewValue(from, to, d, std::move(fn));
}
Tween Tweens::MakeValue(Vector3 from, Vector3 to, float d, std::function<void(Vector3)> fn) {
    return NewValue(from, to, d, std::move(fn));
}
Tween Tweens::MakeValue(Color from, Color to, float d, std::function<void(Color)> fn) {
    return NewValue(from, to, d, std::move(fn));
}

// No duration is set, since a sequence gets its content from later inserts and appends.
Sequence Tweens::NewSequence() { return Sequence(TweenManager::IdOf(TweenManager::Get().Create(true))); }

int Tweens::Kill(const Object* target, bool complete) { return TweenManager::Get().KillTarget(Key(target), complete); }
// Uses the address as it is, without Key. A pointer whose type is known to derive from Object
// prefers the overload above, because C++ ranks a conversion to a base class before one to void.
int Tweens::Kill(const void* target, bool complete) { return TweenManager::Get().KillTarget(target, complete); }
int Tweens::Complete(const Object* target) { return TweenManager::Get().CompleteTarget(Key(target)); }
int Tweens::Complete(const void* target) { return TweenManager::Get().CompleteTarget(target); }
int Tweens::Pause(const Object* target) { return TweenManager::Get().PauseTarget(Key(target)); }
int Tweens::Pause(const void* target) { return TweenManager::Get().PauseTarget(target); }
int Tweens::Play(const Object* target) { return TweenManager::Get().PlayTarget(Key(target)); }
int Tweens::Play(const void* target) { return TweenManager::Get().PlayTarget(target); }
bool Tweens::IsTweening(const Object* target, bool onlyPlaying) {
    return TweenManager::Get().IsTweening(Key(target), onlyPlaying);
}
bool Tweens::IsTweening(const void* target, bool onlyPlaying) {
    return TweenManager::Get().IsTweening(target, onlyPlaying);
}
int Tweens::KillAll(bool complete) { return TweenManager::Get().KillAll(complete); }
int Tweens::ActiveCount() { return TweenManager::Get().ActiveCount(); }

void Tweens::SetCapacity(int tweens, int sequences) { TweenManager::Get().SetCapacity(tweens, sequences); }
// Changes the manager's default only; no live record is walked or rewritten.
void Tweens::SetDefaultEase(Ease ease) { TweenManager::Get().SetDefaultEase(ease); }
Ease Tweens::DefaultEase() { return TweenManager::Get().defaultEase(); }
void Tweens::SetDefaultAutoKill(bool on) { TweenManager::Get().SetDefaultAutoKill(on); }

}  // namespace engine
