/*
 * Emits, ages and draws the particles of one system. A particle keeps only its birth state, so
 * Advance merely moves the system's clock, drops those whose time is up and emits new ones;
 * position, velocity, colour and size are worked out from age when read, as the bounds and the
 * mesh do. Playback calls do little more than set the state and the emitting flag that the next
 * Advance acts on. The clock and the earliest death time tie the parts together: emission lowers
 * that time, ageing recomputes it and clearing resets it, so frames without a death need no pass
 * over the particles.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Property.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleManager.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr int kMaxParticlesCap = 100000;  // a bad file cannot ask for unbounded memory
// Limits a single Emit call and the burst counts read from a file; the system's own particle cap
// still applies on top.
constexpr int kMaxEmitPerStep = 10000;

// Replaces NaN and infinities only. Negative or huge finite values pass through, so callers clamp
// the range themselves.
float Safe(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

// Stores a curve as a plain number or as [min, max]. When writing, j is filled before the Field
// call; when reading, it is filled by it.
void CurveField(PropertyVisitor& v, const char* name, MinMaxCurve& c) {
    nlohmann::json j;
    if (!v.IsReading()) {
        j = c.mode == MinMaxCurve::Mode::Constant ? nlohmann::json(c.constantMax)
                                                  : nlohmann::json::array({c.constantMin, c.constantMax});
    }
    v.Field(name, j);
    // A null here means there is no value to take, so the curve keeps what it had, without a
    // warning.
    if (!v.IsReading() || j.is_null()) return;
    if (auto f = JsonFloat(j)) {
        c = MinMaxCurve(Safe(*f));
    } else if (j.is_array() && j.size() == 2 && JsonFloat(j[0]) && JsonFloat(j[1])) {
        // The order in the file is kept: [2, 5] gives constantMin 2 and constantMax 5, and
        // constant() then answers 5.
        c = MinMaxCurve::Between(Safe(*JsonFloat(j[0])), Safe(*JsonFloat(j[1])));
    } else {
        Log::Warning(
            Format("ParticleSystem: field \"{0}\" is neither a number nor [min, max]; kept its default", name));
    }
}

// Same scheme as CurveField, with one colour or a pair. Assigning a lone colour also resets
// twoColors, since it replaces the whole gradient.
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
        // Both colours have parsed by now, so a pair with one bad half leaves the gradient
        // untouched.
        g.colorMin = a;
        g.colorMax = b;
        g.twoColors = true;
    } else {
        Log::Warning(
            Format("ParticleSystem: field \"{0}\" is not a colour or a pair of colours; kept its default", name));
    }
}

}  // namespace

// Copies the settings only. Particles, playback state, random stream and manager registration
// start fresh, so a copy seeds itself and is listed when it is enabled. A new module has to be
// added to this list, or copies silently get its defaults.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime),
      texture(o.texture) {}

// The manager holds raw pointers, so a system still registered must leave its list before the
// memory goes. Remove does nothing if the system was already dropped while at rest.
ParticleSystem::~ParticleSystem() {
    if (m_registered) ParticleManager::Get().Remove(this);
}

// Can run early, from PlaySelf or Emit, so the flag keeps a later call from reseeding a stream
// already in use. The bit set in the seed means it is never zero.
void ParticleSystem::Awake() {
    if (!m_seeded) {
        // Cosmetic draws never touch the gameplay stream.
        m_rng.Seed(Random::Stream(RandomStreams::Cosmetic).NextUInt() | (uint64_t{1} << 40));
        m_seeded = true;
    }
}

// State survives a disable, so with playOnAwake a system that was still emitting carries on in its
// cycle, and a paused one resumes; anything else starts a new cycle.
void ParticleSystem::OnEnable() {
    ParticleManager::Get().Add(this);
    m_registered = true;
    if (main.playOnAwake) PlaySelf();
}

// Particles and state are kept; they just stop advancing until the system is enabled again.
void ParticleSystem::OnDisable() {
    ParticleManager::Get().Remove(this);
    m_registered = false;
}

// Without an owner object, or when children are not wanted, the result is this system alone, so
// callers can loop over it either way.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Paused: resumes with time, delay and carry untouched. Already emitting: no effect. Otherwise,
// stopped or only showing its last particles, it starts a new cycle and leaves living particles
// alone.
void ParticleSystem::PlaySelf() {
    if (m_state == State::Paused) {
        m_state = State::Playing;
        return;
    }
    if (m_state == State::Playing && m_emitting) return;
    if (!m_seeded) Awake();
    // The manager drops a system that is stopped and empty, so a restart must list it again; Add
    // ignores one that is still listed.
    if (m_registered) ParticleManager::Get().Add(this);  // back from a rest
    m_state = State::Playing;
    m_emitting = true;
    m_time = 0;
    m_emitCarry = 0;
    // Drawn once per start, so a looping system waits only before its first cycle. Negative delays
    // count as 0.
    m_delayLeft = std::max(0.0f, Safe(main.startDelay.Evaluate(m_rng)));
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->PlaySelf();
}

// Particles already born live on after StopEmitting, because Advance ages them before it looks at
// the state.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->m_state = State::Stopped;
        ps->m_emitting = false;
        ps->m_time = 0;
        // Passes false because this loop already visits the children.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->Clear(false);
    }
}

// Affects playing systems only: a stopped one that still shows particles keeps ageing them.
void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->m_state == State::Playing) ps->m_state = State::Paused;
}

// With no particles there is no next death, and infinity lets SimulateParticles return early.
// Playback state is untouched, so an emitting system goes on emitting.
void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->m_particles.clear();
        ps->m_nextDeath = std::numeric_limits<double>::infinity();
    }
}

// Leaves the playback state alone, so a stopped system shows these particles until they die and
// then rests again. Rate emission and bursts come through here too. A zero or negative count emits
// nothing.
void ParticleSystem::Emit(int count) {
    if (!m_seeded) Awake();
    if (m_registered) ParticleManager::Get().Add(this);  // back from a rest
    count = std::min(count, kMaxEmitPerStep);
    for (int i = 0; i < count; ++i) EmitOne();
}

// Takes t as one single step, still multiplied by simulationSpeed; paused systems do not move.
void ParticleSystem::Simulate(float t, bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->Advance(t);
}

// A paused system that has not finished emitting counts as alive even with no particles.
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

// With delay 0.5, duration 5 and lifetime 2 the answer is 5.5; with a negative constant rate it is
// 2.5.
float ParticleSystem::FinishTime() const {
    if (main.loop) return -1;
    float lifetime = main.startLifetime.constant();
    float body = emission.rateOverTime.constant() < 0 ? lifetime : std::max(main.duration, lifetime);
    return main.startDelay.constant() + body;
}

float ParticleSystem::FinishTime(const std::vector<ParticleSystem*>& systems) {
    float life = 0;
    for (const ParticleSystem* ps : systems) {
        // Null entries are passed over as well.
        if (!ps || !ps->emission.enabled) continue;
        float own = ps->FinishTime();
        if (own < 0) return -1;
        life = std::max(life, own);
    }
    return life;
}

void ParticleSystem::EmitOne() {
    // Clamped here as well as on load, because game code may change maxParticles at any time. At
    // the cap the new particle is dropped; no living one is replaced.
    int cap = std::clamp(main.maxParticles, 0, kMaxParticlesCap);
    if (static_cast<int>(m_particles.size()) >= cap) return;
    Particle p;
    // Position and direction from the shape, in the system's local space.
    Vector2 pos, dir{0, 1};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShapeType::None: break;
            // The square root spreads particles evenly over the area: a draw of 0.25 lands at half
            // the radius, and the inner half of the radius holds a quarter of the disc. Each
            // particle flies straight outward.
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
            // Only the position is random; the direction stays straight up.
            case ParticleShapeType::Box:
                pos = {m_rng.Range(-0.5f, 0.5f) * shape.boxSize.x, m_rng.Range(-0.5f, 0.5f) * shape.boxSize.y};
                break;
        }
    }
    Vector2 vel = dir * Safe(main.startSpeed.Evaluate(m_rng));
    // World particles are fixed in world coordinates at birth, so later moves of the object do not
    // drag them along.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(vel);
    } else {
        p.position = pos;
        p.velocity = vel;
    }
    // Kept above zero because ColorOf and SizeOf divide by it.
    p.startLifetime = std::max(1e-4f, Safe(main.startLifetime.Evaluate(m_rng), 1));
    p.born = m_clock;
    // Must never be later than the earliest end among the living, or SimulateParticles would keep
    // that particle past its time.
    m_nextDeath = std::min(m_nextDeath, p.born + p.startLifetime);
    p.startSize = std::max(0.0f, Safe(main.startSize.Evaluate(m_rng), 1));
    p.rotation = Safe(main.startRotation.Evaluate(m_rng));
    p.startColor = main.startColor.Evaluate(m_rng);
    m_particles.push_back(p);
}

// Example: one particle born at 1 with lifetime 2, another at 1.5 with lifetime 1, so the next
// death is at 2.5. Until then only the clock moves. At 2.5 the second is dropped and the next
// death becomes 3.
void ParticleSystem::SimulateParticles(float dt) {
    m_clock += dt;
    if (m_clock < m_nextDeath) return;
    // Some have lived their time: keep the rest in order.
    double next = std::numeric_limits<double>::infinity();
    size_t w = 0;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const Particle& p = m_particles[i];
        const double end = p.born + p.startLifetime;
        if (m_clock >= end) continue;
        next = std::min(next, end);
        // w never passes i, so compacting in place overwrites no particle that is still to be
        // read.
        m_particles[w++] = p;
    }
    m_particles.resize(w);
    m_nextDeath = next;
}

// Reads the curve's constant, so all particles share one gravity. As motion is computed from
// birth, changing the modifier moves living particles at once, as if it had applied all along.
float ParticleSystem::Gravity() const { return Safe(main.gravityModifier.constant()) * kGravity; }

namespace {
// Closed form, so the path does not depend on frame length. With upward speed 5 and gravity 9.81,
// age 1 gives a rise of 5 - 4.905 = 0.095. In local space "down" is the system's own y axis and
// turns with it.
Vector3 Moved(const Particle& p, float age, float gravity) {
    Vector3 at = p.position + p.velocity * age;
    at.y -= 0.5f * gravity * age * age;
    return at;
}
}  // namespace

Vector3 ParticleSystem::PositionOf(const Particle& p) const { return Moved(p, AgeOf(p), Gravity()); }

// The derivative of the path in Moved; the two must change together.
Vector3 ParticleSystem::VelocityOf(const Particle& p) const {
    Vector3 v = p.velocity;
    v.y -= Gravity() * AgeOf(p);
    return v;
}

float ParticleSystem::RemainingLifetime(const Particle& p) const { return p.startLifetime - AgeOf(p); }

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    return p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, AgeOf(p) / p.startLifetime);
}

// Size 2 at birth, scaled from 1 to 0 over life, is 1 at half the lifetime.
float ParticleSystem::SizeOf(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.startSize;
    return p.startSize * Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, AgeOf(p) / p.startLifetime);
}

// Emits for [from, to) of the current cycle. The fraction of a particle left over is carried on:
// rate 10 with steps of 0.016 adds 0.16 each time, so the seventh step reaches 1.12, emits one and
// keeps 0.12.
void ParticleSystem::EmitOverStep(float from, float to, float dt) {
    if (!emission.enabled) return;
    float rate = Safe(emission.rateOverTime.Evaluate(m_rng));
    if (rate > 0) {
        m_emitCarry += rate * dt;
        float whole = std::floor(m_emitCarry);
        m_emitCarry -= whole;
        // Limited before the cast, since converting a float too large for int is undefined.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(kMaxEmitPerStep))));
    }
    // Bursts fire at time + k * interval inside [from, to).
    for (const ParticleBurst& b : emission.bursts) {
        // Bursts set from code skip the clamping done on load, and a zero interval would divide by
        // zero below.
        float interval = std::max(0.01f, b.repeatInterval);
        // Its last cycle fired before this step: nothing to work out (most bursts, after their first frame).
        if (b.cycleCount > 0 && b.time + static_cast<float>(b.cycleCount - 1) * interval < from) continue;
        // Steps tile the cycle exactly ([from, to) then [to, ...)), so exact compares fire each time once.
        int k = std::max(0, static_cast<int>(std::floor((from - b.time) / interval)));
        for (int fired = 0; fired < 100; ++fired, ++k) {
            if (b.cycleCount > 0 && k >= b.cycleCount) break;
            float at = b.time + static_cast<float>(k) * interval;
            if (at >= to) break;
            if (at < from) continue;
            // A failed roll loses this cycle only. A probability of 1 draws no random number.
            if (b.probability < 1 && m_rng.value() >= b.probability) continue;
            Emit(b.maxCount > b.minCount ? m_rng.Range(b.minCount, b.maxCount + 1) : b.minCount);
        }
    }
}

// Ageing comes before emission, so particles emitted in this step are born at its end with age 0.
// The test !(dt > 0) turns away NaN along with zero and negative steps.
void ParticleSystem::Advance(float dt) {
    if (m_state == State::Paused || !(dt > 0) || !std::isfinite(dt)) return;
    dt *= std::max(0.0f, Safe(main.simulationSpeed, 1));
    SimulateParticles(dt);
    if (m_state != State::Playing) return;
    if (m_emitting) {
        float left = dt;
        // The delay uses up only its share of the step: with 0.1 left and a step of 0.25, emission
        // still gets 0.15.
        if (m_delayLeft > 0) {
            float used = std::min(m_delayLeft, left);
            m_delayLeft -= used;
            left -= used;
        }
        float duration = std::max(1e-4f, Safe(main.duration, 1));
        // Emit in pieces that never cross the end of a cycle.
        int guard = 0;
        // With duration 1, time 0.9 and a step of 0.3, this emits over [0.9, 1.0) and then [0,
        // 0.2), so a burst at time 0 fires again in the new cycle. The guard bounds the work when
        // a long step meets a very short duration.
        while (left > 0 && m_emitting && guard++ < 1000) {
            float piece = std::min(left, duration - m_time);
            EmitOverStep(m_time, m_time + piece, piece);
            m_time += piece;
            left -= piece;
            // The tolerance absorbs rounding in the summed time, which could otherwise leave a
            // sliver of a cycle to step through.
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
    // A one-shot system stays Playing after its last emission until its last particle dies; only
    // then can the manager let it rest.
    if (!m_emitting && m_particles.empty()) m_state = State::Stopped;
}

// One routine both reads and writes, so the two cannot drift apart. The names are the file format:
// renaming one loses that value in existing files.
void ParticleSystem::Serialize(PropertyVisitor& v) {
    Renderer::Serialize(v);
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
            bursts.push_back({{"time", b.time},
                              {"min", b.minCount},
                              {"max", b.maxCount},
                              {"cycles", b.cycleCount},
                              {"interval", b.repeatInterval},
                              {"probability", b.probability}});
    v.Field("bursts", bursts);
    if (v.IsReading() && bursts.is_array()) {
        std::vector<ParticleBurst> list;
        for (auto& j : bursts) {
            if (!j.is_object()) continue;
            ParticleBurst b;
            b.time = Safe(j.value("time", 0.0f));
            // "count" stands in for a missing "min" or "max": {"count": 5} gives 5 to 5, {"min":
            // 3} gives 3 to 3. A max below min is raised to it, so 8 and 3 become 8 and 8.
            b.minCount = std::clamp(j.value("min", j.value("count", 10)), 0, kMaxEmitPerStep);
            b.maxCount = std::clamp(j.value("max", j.value("count", b.minCount)), b.minCount, kMaxEmitPerStep);
            // Negative cycle counts become 0, which repeats without end.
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

// Built on the first call and then shared by all systems.
std::shared_ptr<Sprite> ParticleSystem::SoftDot() {
    // Never destroyed: no teardown order to get wrong at exit.
    static const auto* dot = new std::shared_ptr<Sprite>([] {
        constexpr int kSide = 64;
        PixelImage img(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Maps pixel centres to -1..1, so the dot is symmetric: column 0 gives about
                // -0.984 and column 63 gives 0.984.
                float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // Solid core, smooth fall-off to nothing at the rim.
                float t = Mathf::Clamp01((1.0f - r) / 0.65f);
                // Full alpha up to radius 0.35, then a smooth step down: radius 0.675 gives t =
                // 0.5 and half alpha.
                float a = t * t * (3 - 2 * t);
                img.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
            }
        auto s = Sprite::FromImage(std::move(img), {0.5f, 0.5f}, static_cast<float>(kSide));
        s->SetPath("#ParticleSoftDot");
        return s;
    }());
    return *dot;
}

// Resolves again only when the path changes. A failed load is remembered too, so a missing sprite
// is not looked up every frame.
std::shared_ptr<Sprite> ParticleSystem::particleSprite() const {
    if (!m_spriteResolved || m_spriteFor != texture) {
        m_spriteResolved = true;
        m_spriteFor = texture;
        m_sprite = texture.empty() ? nullptr : Resources::Load<Sprite>(texture);  // a missing one logs once
        // A sprite without a texture cannot be drawn, so the dot replaces it.
        if (m_sprite && !m_sprite->texture()) m_sprite.reset();
    }
    return m_sprite ? m_sprite : SoftDot();
}

// Scale must enter only once. For local particles it sits in the returned transform, which scales
// positions and quads alike, and sizeScale stays 1; for world particles it goes into sizeScale
// alone.
Affine2D ParticleSystem::Placement(Vector2& sizeScale) const {
    sizeScale = {1, 1};
    Transform* t = transform();
    if (!t) return {};
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        // Positions are world positions already; the scaling mode still sizes the particles.
        sizeScale = DrawScale();
        return {};
    }
    // Hierarchy takes the full matrix, parents' scale included. The other modes rebuild it from
    // world position and rotation with the scale DrawScale picks.
    if (main.scalingMode == ParticleSystemScalingMode::Hierarchy) return t->localToWorld();
    return Affine2D::TRS(t->position(), t->rotationZ(), DrawScale());
}

// A 64 by 32 sprite gives 0.5 by 0.25 before scaling. A sprite with no area is treated as square.
Vector2 ParticleSystem::UnitHalfExtents(const Sprite& sprite, Vector2 sizeScale) {
    Rect r = sprite.rect();
    float w = std::fabs(r.width), h = std::fabs(r.height);
    float longer = std::max(w, h);
    float ax = longer > 0 ? w / longer : 1, ay = longer > 0 ? h / longer : 1;
    return {0.5f * ax * sizeScale.x, 0.5f * ay * sizeScale.y};
}

// Boxes the particle centres in their own space, widens the box by the half diagonal of the
// largest particle, then transforms it. The result may be larger than what is drawn, but computing
// it needs no particle's rotation.
bool ParticleSystem::GetWorldBounds(Rect& out) const {
    if (m_particles.empty()) return false;  // nothing to draw: never worth a cull test
    auto sprite = particleSprite();
    Vector2 sizeScale;
    Affine2D xf = Placement(sizeScale);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, size = 0;
    const float g = Gravity();
    for (const Particle& p : m_particles) {
        const Vector3 at = Moved(p, AgeOf(p), g);
        x0 = std::min(x0, at.x);
        x1 = std::max(x1, at.x);
        y0 = std::min(y0, at.y);
        y1 = std::max(y1, at.y);
        size = std::max(size, SizeOf(p));
    }
    Vector2 e = UnitHalfExtents(*sprite, sizeScale) * size;
    float reach = std::sqrt(e.x * e.x + e.y * e.y);  // any rotation stays inside
    x0 -= reach;
    y0 -= reach;
    x1 += reach;
    y1 += reach;
    // The negated comparisons also catch NaN, and the sum is not finite if any edge is not.
    if (!(x0 <= x1) || !(y0 <= y1) || !std::isfinite(x0 + x1 + y0 + y1)) return false;
    // All four corners are needed, since under rotation any of them can become an extreme.
    Vector2 c[4] = {xf.Apply({x0, y0}), xf.Apply({x1, y0}), xf.Apply({x0, y1}), xf.Apply({x1, y1})};
    float bx0 = c[0].x, bx1 = c[0].x, by0 = c[0].y, by1 = c[0].y;
    for (auto& q : c) {
        bx0 = std::min(bx0, q.x);
        bx1 = std::max(bx1, q.x);
        by0 = std::min(by0, q.y);
        by1 = std::max(by1, q.y);
    }
    out = Rect::MinMax(bx0, by0, bx1, by1);
    return true;
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (m_particles.empty()) return;
    auto sprite = particleSprite();
    const Texture2D* tex = sprite->texture().get();
    if (!tex) return;
    Vector2 sizeScale;
    Affine2D xf = Placement(sizeScale);
    // The sprite's part of its texture (v from the top).
    Rect uv = sprite->uvRect();
    const Vector2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    const Vector2 e1 = UnitHalfExtents(*sprite, sizeScale);
    // Room for every particle; those skipped below leave the tail unused, so only quads * 4
    // vertices are passed on.
    m_verts.resize(m_particles.size() * 4);
    Vertex* v = m_verts.data();
    int quads = 0;
    const float g = Gravity();
    for (const Particle& p : m_particles) {
        const float size = SizeOf(p);
        const Color color = ColorOf(p);
        if (!(size > 0) || !(color.a > 0)) continue;
        Vector2 e = e1 * size;
        Vector2 c = Moved(p, AgeOf(p), g);
        // One broken particle must not cost the whole mesh (the context drops meshes with bad numbers).
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(e.x) || !std::isfinite(e.y) ||
            !std::isfinite(p.rotation))
            continue;
        // The quad's half axes. A quarter turn makes ax (0, e.x) and ay (-e.y, 0).
        Vector2 ax{e.x, 0}, ay{0, e.y};
        if (p.rotation != 0) {
            float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
            ax = {cs * e.x, sn * e.x};
            ay = {-sn * e.y, cs * e.y};
        }
        Color32 col = Color32::From(color);
        // Corners run counter-clockwise from the lower left, matching uvs. The index pattern
        // splits them into triangles 0 1 2 and 0 2 3; the second quad uses 4 5 6 and 4 6 7.
        v[0] = {c - ax - ay, uvs[0], col};
        v[1] = {c + ax - ay, uvs[1], col};
        v[2] = {c + ax + ay, uvs[2], col};
        v[3] = {c - ax + ay, uvs[3], col};
        v += 4;
        ++quads;
    }
    if (quads == 0) return;
    // Every prefix of the index list is the same quad pattern: grow it only.
    for (int q = static_cast<int>(m_indices.size()) / 6; q < quads; ++q)
        for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(q * 4 + k);
    // The index list may be longer than this frame needs after a busier one, so the count comes
    // from quads and not from its size.
    ctx.DrawMesh(tex, m_verts.data(), quads * 4, m_indices.data(), quads * 6, xf);
}

}  // namespace engine
