/*
 * Carries calls on tween handles to the TweenCore that the handle's id names. The id is resolved
 * through the TweenManager on each call, so a handle may outlive its tween: queries then return
 * false or 0 and other calls do nothing. Playback control and some settings must also pass
 * Controllable, which is given the name of the call. Simple settings are written straight into the
 * core, while actions such as Kill, Goto and Play are left to the manager. Relative, speed-based,
 * From and closed-path settings are accepted only until startup is done.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using detail::TweenCore;

namespace {
TweenManager& Manager() { return TweenManager::Get(); }
TweenCore* Core(TweenId id) { return Manager().Resolve(id); }
}  // namespace

// --- queries -----------------------------------------------------------------

bool TweenHandle::IsActive() const { return Core(m_id) != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenCore* c = Core(m_id);
    // A finished tween may still have its playing flag set, so completion is checked as well.
    return c && c->playing && !c->complete;
}

bool TweenHandle::IsComplete() const {
    const TweenCore* c = Core(m_id);
    return c && c->complete;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenCore* c = Core(m_id);
    if (!c) return 0.0f;
    // Elapsed counts time across all loops, position only the time within the current one.
    return static_cast<float>(includeLoops ? c->elapsed : c->position);
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenCore* c = Core(m_id);
    if (!c) return 0.0f;
    if (!includeLoops) return static_cast<float>(c->duration);
    // A negative loop count means endless, so this is answered before a total is asked for.
    if (c->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(c->FullDuration());
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* c = Core(m_id);
    if (!c) return 0;
    // Stops at the largest int, since the counter can hold more than the return type.
    return c->completedLoops > INT32_MAX ? INT32_MAX : static_cast<int>(c->completedLoops);
}

// --- control -----------------------------------------------------------------

void TweenHandle::Kill(bool complete) const {
    if (TweenCore* c = Core(m_id); c && Manager().Controllable(*c, "Kill")) Manager().Kill(*c, complete);
}

void TweenHandle::Complete() const {
    if (TweenCore* c = Core(m_id); c && Manager().Controllable(*c, "Complete")) Manager().Complete(*c);
}

void TweenHandle::Restart(bool includeDelay) const {
    if (TweenCore* c = Core(m_id); c && Manager().Controllable(*c, "Restart")) Manager().Restart(*c, includeDelay);
}

void TweenHandle::Rewind(bool includeDelay) const {
    if (TweenCore* c = Core(m_id); c && Manager().Controllable(*c, "Rewind")) Manager().Rewind(*c, includeDelay);
}

void TweenHandle::Goto(float seconds, bool andPlay) const {
    if (TweenCore* c = Core(m_id); c && Manager().Controllable(*c, "Goto")) Manager().Goto(*c, seconds, andPlay);
}

void TweenHandle::Pause() const {
    // Only the flag changes, so the position is kept; resuming goes through the manager instead.
    if (TweenCore* c = Core(m_id); c && Manager().Controllable(*c, "Pause")) c->playing = false;
}

void TweenHandle::Play() const {
    if (TweenCore* c = Core(m_id); c && Manager().Controllable(*c, "Play")) Manager().Play(*c);
}

void TweenHandle::TogglePause() const {
    TweenCore* c = Core(m_id);
    if (!c || !Manager().Controllable(*c, "TogglePause")) return;
    if (c->playing) c->playing = false;
    else Manager().Play(*c);
}

// --- settings ----------------------------------------------------------------

void TweenHandle::DoSetEase(Ease ease, float overshoot, float period) const {
    if (TweenCore* c = Core(m_id)) {
        c->ease = ease;
        // NaN and infinity turn into -1 here and 0 below, the values for which Evaluate picks its
        // defaults.
        c->overshoot = std::isfinite(overshoot) ? overshoot : -1.0f;
        c->period = std::isfinite(period) ? period : 0.0f;
    }
}

void TweenHandle::DoSetDelay(float seconds) const {
    if (TweenCore* c = Core(m_id); c && Manager().Controllable(*c, "SetDelay"))
        c->delay = static_cast<float>(TweenManager::Seconds(seconds));
}

void TweenHandle::DoSetLoops(int loops, LoopType type) const {
    TweenCore* c = Core(m_id);
    if (!c || !Manager().Controllable(*c, "SetLoops")) return;
    // Any negative count is stored as -1 and 0 becomes 1, so the stored count is -1 or at least 1.
    c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    c->loopType = type;
}

void TweenHandle::DoSetUnscaled(bool on) const {
    if (TweenCore* c = Core(m_id)) c->unscaled = on;
}

void TweenHandle::DoSetAutoKill(bool on) const {
    // A tween that has a parent keeps its flag; the call is silently ignored.
    if (TweenCore* c = Core(m_id); c && c->parent < 0) c->autoKill = on;
}

void TweenHandle::DoSetTimeScale(float scale) const {
    // Negative, NaN and infinite scales all become 0, so the stored scale is finite and never runs
    // time backwards.
    if (TweenCore* c = Core(m_id)) c->timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

void TweenHandle::DoSetTarget(const void* target, const Object* object) const {
    if (TweenCore* c = Core(m_id)) TweenManager::SetTarget(*c, target, object);
}

// The old link is cleared first, so relinking from a component to another kind of object leaves no
// stale pointer. A null object just removes the link.
void TweenHandle::DoSetLink(const Object* object, LinkBehaviour behaviour) const {
    TweenCore* c = Core(m_id);
    if (!c) return;
    c->aliveAt = 0;
    c->linkObject = nullptr;
    c->linkComponent = nullptr;
    c->linkBehaviour = behaviour;
    if (!object) {
        c->linkLife.reset();
        return;
    }
    // The life token is taken for any kind of object; the raw pointers below are filled in only
    // for game objects and components. A component link also records its game object.
    c->linkLife = object->lifeToken();
    if (auto* go = ObjectCast<const GameObject>(object)) {
        c->linkObject = const_cast<GameObject*>(go);
    } else if (auto* comp = ObjectCast<const Component>(object)) {
        c->linkComponent = const_cast<Component*>(comp);
        c->linkObject = comp->gameObject();
    }
}

void TweenHandle::DoSetCallback(Callback which, std::function<void()> fn) const {
    TweenCore* c = Core(m_id);
    if (!c) return;
    // Must be read before the move below, since a moved-from std::function is left in an
    // unspecified state.
    const bool set = static_cast<bool>(fn);
    uint8_t bit = 0;
    switch (which) {
        case Callback::Start:
            c->onStart = std::move(fn);
            bit = detail::OnStartBit;
            break;
        case Callback::Play:
            c->onPlay = std::move(fn);
            bit = detail::OnPlayBit;
            break;
        case Callback::Update:
            c->onUpdate = std::move(fn);
            bit = detail::OnUpdateBit;
            break;
        case Callback::StepComplete:
            c->onStepComplete = std::move(fn);
            bit = detail::OnStepCompleteBit;
            break;
        case Callback::Complete:
            c->onComplete = std::move(fn);
            bit = detail::OnCompleteBit;
            break;
        case Callback::Kill:
            c->onKill = std::move(fn);
            bit = detail::OnKillBit;
            break;
    }
    // The bits mirror which callbacks are set, so passing an empty function removes both the
    // callback and its bit.
    if (set) c->callbackBits |= bit;
    else c->callbackBits &= static_cast<uint8_t>(~bit);
}

// --- tweener settings ----------------------------------------------------------

Tween Tween::SetRelative(bool on) const {
    // Startup receives the flag and works out the end value from it, so a change after that would
    // have no effect.
    if (TweenCore* c = Core(m_id); c && !c->isSequence && !c->startupDone) c->relative = on;
    return *this;
}

Tween Tween::SetSpeedBased(bool on) const {
    TweenCore* c = Core(m_id);
    if (c && !c->isSequence && !c->startupDone && Manager().Controllable(*c, "SetSpeedBased")) c->speedBased = on;
    return *this;
}

// A null value means "play from the end value back to the current one"; otherwise count says how
// many floats value points to.
Tween Tween::DoFrom(const float* value, int count, bool relative) const {
    TweenCore* c = Core(m_id);
    if (!c) return *this;
    detail::TweenPlugin* p = c->plugin.get();
    // Sequences have no single value of their own, and after startup the start and change are
    // already fixed.
    if (c->isSequence || !p || c->startupDone) {
        Log::Warning("Tween.From: only a tween of one value that has not started can play from a value");
        return *this;
    }
    bool done = false;
    try {
        done = p->SetFrom(value, count, relative);
    } catch (const std::exception& e) {
        Log::Exception(Format("Tween.From failed: {0}", e.what()));
        // The exception stops here and the tween is marked broken, so the caller's chain of calls
        // can continue.
        c->broken = true;
        return *this;
    }
    // If the flag stayed set, Startup would shift the end too: at 2 with an end of 10, a relative
    // From(5) starts at 7, and the end would become 17 instead of staying 10.
    if (!done) Log::Warning("Tween.From: this kind of tween has no start value to set");
    else c->relative = false;  // already applied to the start value
    return *this;
}

Tween Tween::From(bool relative) const { return DoFrom(nullptr, 0, relative); }

Tween Tween::From(float start, bool relative) const {
    const float v[1] = {start};
    return DoFrom(v, 1, relative);
}

Tween Tween::From(Vector2 start, bool relative) const {
    const float v[2] = {start.x, start.y};
    return DoFrom(v, 2, relative);
}

Tween Tween::From(Vector3 start, bool relative) const {
    const float v[3] = {start.x, start.y, start.z};
    return DoFrom(v, 3, relative);
}

Tween Tween::From(Color start, bool relative) const {
    // All four channels are passed; how many are used is up to the plugin.
    const float v[4] = {start.r, start.g, start.b, start.a};
    return DoFrom(v, 4, relative);
}

Tween Tween::SetPathClosed(bool closed) const {
    TweenCore* c = Core(m_id);
    if (!c) return *this;
    detail::TweenPlugin* p = c->plugin.get();
    // The order matters: the plugin is asked only if it exists and startup is not done. Its false
    // result covers tweens that are not paths.
    if (!p || c->startupDone || !p->SetPathClosed(closed))
        Log::Warning("Tween.SetPathClosed: only for path tweens that have not started");
    return *this;
}

Tween Tween::SetLookAhead(float lookAhead, LookAxis axis) const {
    TweenCore* c = Core(m_id);
    if (!c) return *this;
    detail::TweenPlugin* p = c->plugin.get();
    // Startup is not checked here, because a path reads the look-ahead on every Apply and so it
    // can change mid-run. A value that is not finite becomes 0, which turns the steering off.
    if (!p || !p->SetLookAhead(std::isfinite(lookAhead) ? lookAhead : 0.0f, static_cast<int>(axis)))
        Log::Warning("Tween.SetLookAhead: only for path tweens");
    return *this;
}

}  // namespace engine
