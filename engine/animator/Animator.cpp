/*
 * Keeps one current state and a running time, and writes the state's clip onto the object and its
 * children. Awake loads the controller and plays the default state; while enabled, the component
 * is listed with AnimatorSystem, and Advance moves the time and applies the pose. The current
 * state is a raw pointer into the controller's state list, so replacing the controller has to
 * clear it.
 */
#include "engine/animator/Animator.h"

#include <cmath>

#include "engine/animator/AnimationBindings.h"
#include "engine/animator/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Copies the settings only. The copy has no controller, state or time yet and loads its own on
// first need.
Animator::Animator(const Animator& o)
    : Component(o), controllerPath(o.controllerPath), clips(o.clips), speed(o.speed), unscaledTime(o.unscaledTime) {}

// Leaves m_controller non-null, since FromClips returns a controller even for an empty list; the
// other methods dereference it unchecked. The flag is set before loading, so a failed load isn't
// tried again until Rebind.
void Animator::EnsureController() {
    if (m_loaded) return;
    m_loaded = true;
    if (!controllerPath.empty()) m_controller = Resources::Load<AnimatorController>(controllerPath);
    if (!m_controller) m_controller = AnimatorController::FromClips(clips);
}

const std::shared_ptr<AnimatorController>& Animator::runtimeAnimatorController() {
    EnsureController();
    return m_controller;
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
    // Marks the controller as loaded so that EnsureController won't replace it with the asset. No
    // state is current afterwards: until a Play, Advance does nothing.
    m_loaded = true;
    m_controller = c ? std::move(c) : std::make_shared<AnimatorController>();
    m_state = nullptr;
    m_stateName.clear();
    m_time = 0;
}

bool Animator::HasState(const std::string& state) {
    EnsureController();
    return m_controller->FindState(state) != nullptr;
}

void Animator::Rebind() {
    m_loaded = false;
    m_controller.reset();
    m_state = nullptr;
    m_stateName.clear();
    m_time = 0;
    Awake();
}

void Animator::Awake() {
    EnsureController();
    // A state started by a Play before Awake is kept.
    if (!m_state && !m_controller->defaultState.empty()) Play(m_controller->defaultState);
}

void Animator::OnEnable() { AnimatorSystem::Get().Add(this); }
void Animator::OnDisable() { AnimatorSystem::Get().Remove(this); }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    EnsureController();
    const AnimatorState* st = m_controller->FindState(state);
    if (!st) {
        if (m_reported.insert(state).second) Log::Warning(Format("Animator on '{0}': no state \"{1}\"", name(), state));
        return;
    }
    (void)layer;  // one layer
    // Compared before m_state is overwritten; a repeated Play of the current state without a start
    // time then lets it run on.
    bool same = st == m_state;
    m_state = st;
    m_stateName = state;
    float length = st->clip ? st->clip->length : 0;
    // The start is a fraction of the clip: 0.5 in a 2 s clip starts at 1 s.
    if (normalizedTime >= 0 && std::isfinite(normalizedTime)) m_time = normalizedTime * length;
    else if (!same) m_time = 0;
    ApplyPose();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!m_state) return info;
    info.name = m_stateName;
    info.speed = m_state->speed;
    if (m_state->clip) {
        info.length = m_state->clip->length;
        info.loop = m_state->clip->isLooping();
        // m_time isn't wrapped, so 3 s into a 2 s loop reads 1.5.
        info.normalizedTime = info.length > 0 ? m_time / info.length : 1;
    } else {
        info.normalizedTime = 1;  // an empty state is over at once
    }
    return info;
}

void Animator::Advance(float delta) {
    if (!m_state || !std::isfinite(delta)) return;
    m_time += delta * speed * m_state->speed;
    // Negative speeds run the clip backwards until it rests at its start.
    if (m_time < 0) m_time = 0;
    ApplyPose();
}

void Animator::ApplyPose() {
    if (!m_state || !m_state->clip || !gameObject()) return;
    const AnimationClip& clip = *m_state->clip;
    float t = clip.WrapTime(m_time);
    for (const AnimationCurve& c : clip.curves) {
        GameObject* target = gameObject();
        if (!c.path.empty()) {
            // Paths are looked up from this object at each pose, so a child added later is picked
            // up, and a curve whose child is absent is skipped.
            Transform* tr = transform()->Find(c.path);
            if (!tr) continue;
            target = tr->gameObject();
        }
        AnimationBindings::Apply(target, c.property, c.Evaluate(t));
    }
}

void Animator::Serialize(PropertyVisitor& v) {
    v.Field("controller", controllerPath);
    v.Field("clips", clips);
    v.Field("speed", speed);
    v.Field("unscaledTime", unscaledTime);
}

}  // namespace engine
