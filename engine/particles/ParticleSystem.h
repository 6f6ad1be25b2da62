#pragma once
// A simple particle emitter: particles born from a shape with a start lifetime,
// speed, size, rotation and colour, moved by gravity, faded and shrunk over their
// life. Emission runs for `duration` seconds (again and again when looping) after
// a start delay, at a rate per second plus bursts. Systems advance once per frame
// (after Update) on scaled time unless told to use unscaled time.
//
// Modules are plain data: change them directly (ps->main.maxParticles = 200;).
//
// Drawn as a renderer (sorting layer and order like any other): one quad per live
// particle, oldest first, with the particle's colour, size and rotation, in one
// mesh per system.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

// A constant, or a random value between two constants drawn per particle.
struct MinMaxCurve {
    enum class Mode { Constant = 0, TwoConstants = 1 };
    Mode mode = Mode::Constant;
    float constantMin = 0;
    float constantMax = 0;
    MinMaxCurve() = default;
    MinMaxCurve(float v) : constantMin(v), constantMax(v) {}  // NOLINT: reads like the engine's
    static MinMaxCurve Between(float a, float b) {
        MinMaxCurve c(b);
        c.mode = Mode::TwoConstants;
        c.constantMin = a;
        return c;
    }
    // The constant value (the upper one for two constants).
    float constant() const { return constantMax; }
    float Evaluate(RandomStream& rng) const {
        return mode == Mode::Constant ? constantMax : rng.Range(constantMin, constantMax);
    }
};

struct MinMaxGradient {
    Color colorMin = Color::white();
    Color colorMax = Color::white();
    bool twoColors = false;
    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}  // NOLINT
    Color color() const { return colorMax; }
    Color Evaluate(RandomStream& rng) const {
        return twoColors ? Color::Lerp(colorMin, colorMax, rng.value()) : colorMax;
    }
};

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleShapeType { None = 0, Circle = 1, Cone = 2, Box = 3 };

struct ParticleBurst {
    float time = 0;
    int minCount = 10;
    int maxCount = 10;
    int cycleCount = 1;  // 0: every interval for as long as the system emits
    float repeatInterval = 0.01f;
    float probability = 1;
};

// A particle moves by its birth velocity and the system's gravity alone, so it
// keeps only how it was born: where it is now is worked out when it is read.
struct Particle {
    Vector3 position;  // at birth, local to the system, or world (world simulation space)
    Vector3 velocity;  // at birth
    double born = 0;   // the system's clock at birth
    float startLifetime = 1;
    float startSize = 1;
    float rotation = 0;  // radians, counter-clockwise
    Color startColor = Color::white();
};

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxCurve startDelay{0};
        MinMaxCurve startLifetime{5};
        MinMaxCurve startSpeed{5};
        MinMaxCurve startSize{1};
        MinMaxCurve startRotation{0};  // radians
        MinMaxGradient startColor;
        MinMaxCurve gravityModifier{0};
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10};
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        float radius = 1;
        float angle = 25;  // cone spread either side of the local up axis, degrees
        Vector2 boxSize{1, 1};
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white();  // multiplies the particle's colour at birth ...
        Color end = Color::white();    // ... and at death
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1;
        float end = 1;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    // The sprite drawn per particle (asset path); empty or missing: a soft dot.
    // The sprite's longer side is the particle's size.
    std::string texture;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);
    ~ParticleSystem() override;

    // Playback. withChildren reaches every particle system below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles at once (also while stopped).
    void Emit(int count);
    // Advances the system by t seconds now (tests, previews).
    void Simulate(float t, bool withChildren = true);

    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped; }
    bool isEmitting() const { return m_state == State::Playing && m_emitting; }
    // Particles alive now or still to come.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle (after the start delay).
    float time() const { return m_time; }
    const std::vector<Particle>& particles() const { return m_particles; }
    // A particle now: where it is and how fast it goes (its birth motion under the
    // system's gravity), its time left, and its colour and size after the
    // over-lifetime modules.
    Vector3 PositionOf(const Particle& p) const;
    Vector3 VelocityOf(const Particle& p) const;
    float RemainingLifetime(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // The scale the particles are drawn with, after the scaling mode.
    Vector2 DrawScale() const;

    // How long pooled effects wait after Play before they are taken back: start delay
    // plus the longer of duration and start lifetime (start delay plus start lifetime
    // when the constant emission rate is negative), each read as its constant; -1 when
    // it loops. (The last particles may live a little longer; the effect is cut there.)
    float FinishTime() const;
    // The same over several systems: the largest, or -1 as soon as an emitting one
    // loops. Systems whose emission is off are left out; none left: 0.
    static float FinishTime(const std::vector<ParticleSystem*>& systems);

    // The sprite the particles are drawn with (the soft dot when `texture` is empty or missing).
    std::shared_ptr<Sprite> particleSprite() const;
    // The built-in soft white dot, one unit across.
    static std::shared_ptr<Sprite> SoftDot();

    bool GetWorldBounds(Rect& out) const override;
    void Draw(DrawContext& ctx) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The renderer's fields ("sortingLayer", "sortingOrder", "material") and the modules.
    void Serialize(PropertyVisitor& v) override;

    // One frame (the particle manager calls it).
    void Advance(float dt);

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren);
    void PlaySelf();
    void EmitOne();
    void EmitOverStep(float from, float to, float dt);
    void SimulateParticles(float dt);
    float Gravity() const;
    float AgeOf(const Particle& p) const { return static_cast<float>(m_clock - p.born); }
    // Where particle positions are drawn from, and the extra scale of their sizes.
    Affine2D Placement(Vector2& sizeScale) const;
    // Half extents of a particle of size 1 along its own axes (they grow with the size).
    static Vector2 UnitHalfExtents(const Sprite& sprite, Vector2 sizeScale);

    State m_state = State::Stopped;
    bool m_emitting = false;
    float m_delayLeft = 0;
    float m_time = 0;
    float m_emitCarry = 0;
    double m_clock = 0;                                            // seconds simulated
    double m_nextDeath = std::numeric_limits<double>::infinity();  // the first particle's end on the clock
    std::vector<Particle> m_particles;
    RandomStream m_rng;
    bool m_seeded = false;
    bool m_registered = false;
    friend class ParticleManager;
    size_t m_managerSlot = SIZE_MAX;  // where the manager lists it
    // Drawing: the sprite resolved for `texture`, and scratch buffers reused every frame.
    mutable std::shared_ptr<Sprite> m_sprite;
    mutable std::string m_spriteFor;
    mutable bool m_spriteResolved = false;
    std::vector<Vertex> m_verts;
    std::vector<int> m_indices;
};

}  // namespace engine
