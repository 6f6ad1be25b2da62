#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleManager.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr int kMaxParticlesCap = 100000;     // a bad file cannot ask for unbounded memory
constexpr int kMaxEmitPerStep = 10000;

float Safe(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

void CurveField(PropertyVisitor& v, const char* name, MinMaxCurve& c) {
    nlohmann::json j;
    if (!v.IsReading()) {
        j = c.mode == MinMaxCurve::Mode::Constant ? nlohmann::json(c.constantMax)
                                                   : nlohmann::json::array({c.constantMin, c.constantMax});
    }
    v.Field(name, j);
    if (!v.IsReading() || j.is_null()) return;
    if (j.is_number()) {
        c = MinMaxCurve(Safe(j.get<float>()));
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        c = MinMaxCurve::Between(Safe(j[0].get<float>()), Safe(j[1].get<float>()));
    } else {
        Log::Warning(Format("ParticleSystem: field \"{0}\" is neither a number nor [min, max]; kept its default", name));
    }
}

void ColorField(PropertyVisitor& v, const char* name, MinMaxGradient& g) {
    nlohmann::json j;
    if (!v.IsReading()) {
        j = g.twoColors ? nlohmann::json::array({g.colorMin.ToHtml(), g.colorMax.ToHtml()})
                        : nlohmann::json(g.colorMax.ToHtml());
    }
    v.Field(name, j);
    if (!v.IsReading() || j.is_null()) return;
    Color a, b;
    if (ReadColor(j, a)) {
        g = MinMaxGradient(a);
    } else if (j.is_array() && j.size() == 2 && ReadColor(j[0], a) && ReadColor(j[1], b)) {
        g.colorMin = a;
        g.colorMax = b;
        g.twoColors = true;
    } else {
        Log::Warning(Format("ParticleSystem: field \"{0}\" is not a colour or a pair of colours; kept its default", name));
    }
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime),
      texture(o.texture) {}

ParticleSystem::~ParticleSystem() {
    if (m_registered) ParticleManager::Get().Remove(this);
}

void ParticleSystem::Awake() {
    if (!m_seeded) {
        // Cosmetic draws never touch the gameplay stream.
        m_rng.Seed(Random::Stream(RandomStreams::Cosmetic).NextUInt() | (uint64_t{1} << 40));
        m_seeded = true;
    }
}

void ParticleSystem::OnEnable() {
    ParticleManager::Get().Add(this);
    m_registered = true;
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    ParticleManager::Get().Remove(this);
    m_registered = false;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::PlaySelf() {
    if (m_state == State::Paused) {
        m_state = State::Playing;
        return;
    }
    if (m_state == State::Playing && m_emitting) return;
    if (!m_seeded) Awake();
    m_state = State::Playing;
    m_emitting = true;
    m_time = 0;
    m_emitCarry = 0;
    m_delayLeft = std::max(0.0f, Safe(main.startDelay.Evaluate(m_rng)));
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->m_state = State::Stopped;
        ps->m_emitting = false;
        ps->m_time = 0;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->m_particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->m_state == State::Playing) ps->m_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (!m_seeded) Awake();
    count = std::min(count, kMaxEmitPerStep);
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float t, bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->Advance(t);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem* ps) {
        return !ps->m_particles.empty() || (ps->m_state != State::Stopped && ps->m_emitting);
    };
    if (alive(this)) return true;
    if (!withChildren || !gameObject()) return false;
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (alive(ps)) return true;
    return false;
}

Vector2 ParticleSystem::DrawScale() const {
    Transform* t = transform();
    if (!t) return {1, 1};
    switch (main.scalingMode) {
        case ParticleSystemScalingMode::Hierarchy: return t->lossyScale();
        case ParticleSystemScalingMode::Local: return t->localScale();
        case ParticleSystemScalingMode::Shape: return {1, 1};
    }
    return {1, 1};
}

float ParticleSystem::FinishTime() const {
    if (main.loop) return -1;
    float lifetime = main.startLifetime.constant();
    float body = emission.rateOverTime.constant() < 0 ? lifetime : std::max(main.duration, lifetime);
    return main.startDelay.constant() + body;
}

float ParticleSystem::FinishTime(const std::vector<ParticleSystem*>& systems) {
    float life = 0;
    for (const ParticleSystem* ps : systems) {
        if (!ps || !ps->emission.enabled) continue;
        float own = ps->FinishTime();
        if (own < 0) return -1;
        life = std::max(life, own);
    }
    return life;
}

void ParticleSystem::EmitOne() {
    int cap = std::clamp(main.maxParticles, 0, kMaxParticlesCap);
    if (static_cast<int>(m_particles.size()) >= cap) return;
    Particle p;
    // Position and direction from the shape, in the system's local space.
    Vector2 pos, dir{0, 1};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShapeType::None: break;
            case ParticleShapeType::Circle: {
                float a = m_rng.Range(0.0f, 2 * Mathf::PI);
                dir = {std::cos(a), std::sin(a)};
                pos = dir * (shape.radius * std::sqrt(m_rng.value()));
                break;
            }
            case ParticleShapeType::Cone: {
                float a = m_rng.Range(-shape.angle, shape.angle) * Mathf::Deg2Rad;
                dir = {-std::sin(a), std::cos(a)};
                pos = {m_rng.Range(-shape.radius, shape.radius), 0};
                break;
            }
            case ParticleShapeType::Box:
                pos = {m_rng.Range(-0.5f, 0.5f) * shape.boxSize.x, m_rng.Range(-0.5f, 0.5f) * shape.boxSize.y};
                break;
        }
    }
    Vector2 vel = dir * Safe(main.startSpeed.Evaluate(m_rng));
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(vel);
    } else {
        p.position = pos;
        p.velocity = vel;
    }
    p.startLifetime = std::max(1e-4f, Safe(main.startLifetime.Evaluate(m_rng), 1));
    p.remainingLifetime = p.startLifetime;
    p.startSize = p.size = std::max(0.0f, Safe(main.startSize.Evaluate(m_rng), 1));
    p.rotation = Safe(main.startRotation.Evaluate(m_rng));
    p.startColor = p.color = main.startColor.Evaluate(m_rng);
    m_particles.push_back(p);
}

void ParticleSystem::SimulateParticles(float dt) {
    float g = Safe(main.gravityModifier.constant()) * kGravity;
    size_t w = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        Particle p = m_particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        p.velocity.y -= g * dt;
        p.position += p.velocity * dt;
        float age = 1 - p.remainingLifetime / p.startLifetime;
        p.color = colorOverLifetime.enabled
                      ? p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, age)
                      : p.startColor;
        p.size = sizeOverLifetime.enabled ? p.startSize * Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, age)
                                          : p.startSize;
        m_particles[w++] = p;
    }
    m_particles.resize(w);
}

void ParticleSystem::EmitOverStep(float from, float to, float dt) {
    if (!emission.enabled) return;
    float rate = Safe(emission.rateOverTime.Evaluate(m_rng));
    if (rate > 0) {
        m_emitCarry += rate * dt;
        float whole = std::floor(m_emitCarry);
        m_emitCarry -= whole;
        Emit(static_cast<int>(std::min(whole, static_cast<float>(kMaxEmitPerStep))));
    }
    // Bursts fire at time + k * interval inside [from, to).
    for (const ParticleBurst& b : emission.bursts) {
        float interval = std::max(0.01f, b.repeatInterval);
        // Steps tile the cycle exactly ([from, to) then [to, ...)), so exact compares fire each time once.
        int k = std::max(0, static_cast<int>(std::floor((from - b.time) / interval)));
        for (int fired = 0; fired < 100; ++fired, ++k) {
            if (b.cycleCount > 0 && k >= b.cycleCount) break;
            float at = b.time + static_cast<float>(k) * interval;
            if (at >= to) break;
            if (at < from) continue;
            if (b.probability < 1 && m_rng.value() >= b.probability) continue;
            Emit(b.maxCount > b.minCount ? m_rng.Range(b.minCount, b.maxCount + 1) : b.minCount);
        }
    }
}

void ParticleSystem::Advance(float dt) {
    if (m_state == State::Paused || !(dt > 0) || !std::isfinite(dt)) return;
    dt *= std::max(0.0f, Safe(main.simulationSpeed, 1));
    SimulateParticles(dt);
    if (m_state != State::Playing) return;
    if (m_emitting) {
        float left = dt;
        if (m_delayLeft > 0) {
            float used = std::min(m_delayLeft, left);
            m_delayLeft -= used;
            left -= used;
        }
        float duration = std::max(1e-4f, Safe(main.duration, 1));
        // Emit in pieces that never cross the end of a cycle.
        int guard = 0;
        while (left > 0 && m_emitting && guard++ < 1000) {
            float piece = std::min(left, duration - m_time);
            EmitOverStep(m_time, m_time + piece, piece);
            m_time += piece;
            left -= piece;
            if (m_time >= duration - 1e-6f) {
                if (main.loop) {
                    m_time = 0;
                } else {
                    m_time = duration;
                    m_emitting = false;
                }
            }
        }
    }
    if (!m_emitting && m_particles.empty()) m_state = State::Stopped;
}

void ParticleSystem::Serialize(PropertyVisitor& v) {
    v.Field("duration", main.duration);
    v.Field("loop", main.loop);
    CurveField(v, "startDelay", main.startDelay);
    CurveField(v, "startLifetime", main.startLifetime);
    CurveField(v, "startSpeed", main.startSpeed);
    CurveField(v, "startSize", main.startSize);
    CurveField(v, "startRotation", main.startRotation);
    ColorField(v, "startColor", main.startColor);
    CurveField(v, "gravityModifier", main.gravityModifier);
    v.Field("simulationSpace", main.simulationSpace);
    v.Field("simulationSpeed", main.simulationSpeed);
    v.Field("scalingMode", main.scalingMode);
    v.Field("playOnAwake", main.playOnAwake);
    v.Field("useUnscaledTime", main.useUnscaledTime);
    v.Field("maxParticles", main.maxParticles);
    v.Field("emission", emission.enabled);
    CurveField(v, "rateOverTime", emission.rateOverTime);
    nlohmann::json bursts = nlohmann::json::array();
    if (!v.IsReading())
        for (auto& b : emission.bursts)
            bursts.push_back({{"time", b.time}, {"min", b.minCount}, {"max", b.maxCount}, {"cycles", b.cycleCount},
                              {"interval", b.repeatInterval}, {"probability", b.probability}});
    v.Field("bursts", bursts);
    if (v.IsReading() && bursts.is_array()) {
        std::vector<ParticleBurst> list;
        for (auto& j : bursts) {
            if (!j.is_object()) continue;
            ParticleBurst b;
            b.time = Safe(j.value("time", 0.0f));
            b.minCount = std::clamp(j.value("min", j.value("count", 10)), 0, kMaxEmitPerStep);
            b.maxCount = std::clamp(j.value("max", j.value("count", b.minCount)), b.minCount, kMaxEmitPerStep);
            b.cycleCount = std::max(0, j.value("cycles", 1));
            b.repeatInterval = std::max(0.01f, Safe(j.value("interval", 0.01f), 0.01f));
            b.probability = Mathf::Clamp01(Safe(j.value("probability", 1.0f), 1));
            list.push_back(b);
        }
        emission.bursts = std::move(list);
    }
    v.Field("shape", shape.enabled);
    v.Field("shapeType", shape.shapeType);
    v.Field("shapeRadius", shape.radius);
    v.Field("shapeAngle", shape.angle);
    v.Field("shapeBox", shape.boxSize);
    v.Field("colorOverLifetime", colorOverLifetime.enabled);
    v.Field("colorStart", colorOverLifetime.start);
    v.Field("colorEnd", colorOverLifetime.end);
    v.Field("sizeOverLifetime", sizeOverLifetime.enabled);
    v.Field("sizeStart", sizeOverLifetime.start);
    v.Field("sizeEnd", sizeOverLifetime.end);
    v.Field("texture", texture);
    if (v.IsReading()) main.maxParticles = std::clamp(main.maxParticles, 0, kMaxParticlesCap);
}

}  // namespace engine
