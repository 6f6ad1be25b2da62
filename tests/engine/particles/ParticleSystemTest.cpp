/*
 * Checks when particle systems emit, end and rest, how many particles they hold, and where those
 * particles are, without drawing anything. Make stops and clears a new system before setting its
 * fields, then starts it unless the test wants to do that later. Time passes either through
 * Frames, which runs the whole engine and obeys pause and time scale, or through Simulate, which
 * steps one system by hand. A particle keeps the values of its birth; its present place, velocity
 * and remaining life are asked of its system.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Particles : public EngineTest {
protected:
    static ParticleSystem* Make(const std::string& name, float duration, float delay, float lifetime, float rate,
                                bool loop, bool playOnAwake = true) {
        auto* go = GameObject::Create(name);
        auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake at once
        // The system is already running on default settings here; stopping and clearing it keeps
        // that start out of the test's counts and times.
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main.duration = duration;
        ps->main.startDelay = delay;
        ps->main.startLifetime = lifetime;
        ps->main.loop = loop;
        ps->emission.rateOverTime = rate;
        // Played only after the fields are set, so the first frame already uses them. The flag
        // decides just this call and does not touch main.playOnAwake.
        if (playOnAwake) ps->Play();
        return ps;
    }
};

}  // namespace

TEST_F(Particles, FinishTimeArithmetic) {
    struct Case {
        const char* what;
        float duration, delay, lifetime, rate;
        bool loop;
        float expected;
    };
    // Without looping the result is the delay plus the longer of duration and lifetime: 0.2 +
    // max(1, 0.5) = 1.2. A negative rate leaves the duration out, giving 0.5 + 2 = 2.5 instead of
    // 5.5. Looping answers -1.
    const Case cases[] = {
        {"duration longer than lifetime", 1, 0.2f, 0.5f, 10, false, 1.2f},
        {"lifetime longer than duration", 1, 0.2f, 3, 10, false, 3.2f},
        {"negative rate: delay plus lifetime", 5, 0.5f, 2, -1, false, 2.5f},
        {"zero rate still waits for the duration", 2, 0, 1, 0, false, 2},
        {"looping", 1, 0, 1, 10, true, -1},
    };
    for (const Case& c : cases) {
        auto* ps = Make(c.what, c.duration, c.delay, c.lifetime, c.rate, c.loop, false);
        EXPECT_FLOAT_EQ(ps->FinishTime(), c.expected) << c.what;
    }
    // Several systems: the largest; a looping one makes the whole effect loop; systems
    // with emission off do not count; two constants read as the upper one.
    auto* a = Make("a", 1, 0.2f, 0.5f, 10, false, false);
    auto* b = Make("b", 1, 0, 2, 10, false, false);
    auto* off = Make("off", 1, 0, 1, 10, true, false);
    off->emission.enabled = false;
    // a ends at 1.2 and b at 2. The system that is off loops, so counting it would give -1.
    EXPECT_FLOAT_EQ(ParticleSystem::FinishTime({a, off, b}), 2.0f);
    b->main.startLifetime = MinMaxCurve::Between(1, 4);
    EXPECT_FLOAT_EQ(ParticleSystem::FinishTime({a, b}), 4.0f);
    auto* looping = Make("loop", 1, 0, 1, 10, true, false);
    // -1 wins although it is the smallest value, so a plain maximum over the systems would not do.
    EXPECT_FLOAT_EQ(ParticleSystem::FinishTime({a, looping, b}), -1.0f);
    EXPECT_FLOAT_EQ(ParticleSystem::FinishTime({}), 0.0f);
}

TEST_F(Particles, OneShotEmitsAfterItsDelayForItsDuration) {
    auto* ps = Make("burst", 1, 0.2f, 0.5f, 20, false);
    Frames(3, 0.05f);  // 0.15 s: still in the start delay
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->IsAlive());
    Frames(20, 0.05f);  // 1.15 s
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting());
    Frames(2, 0.05f);  // 1.25 s: emission over (delay + duration), the last particles still live
    EXPECT_FALSE(ps->isEmitting());
    // Playing outlasts emitting: the system counts as playing until its last particle is gone.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Frames(10, 0.05f);  // 1.75 s: past 1.2 + 0.5
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
    // Done, it rests; played or made to emit again, the frames run it again.
    Frames(5, 0.05f);
    ps->Play();
    // The delay applies again: after 1.25 s emission is over, but particles born in the last half
    // second are still there.
    Frames(25, 0.05f);
    EXPECT_GT(ps->particleCount(), 0);
    Frames(20, 0.05f);
    EXPECT_EQ(ps->particleCount(), 0);
    // Works on a stopped system and adds the particles at once, before any frame runs.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    // 0.55 s, just past the lifetime of 0.5.
    Frames(11, 0.05f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, LoopingStopsOnlyWhenAsked) {
    auto* ps = Make("loop", 0.5f, 0, 0.3f, 50, true);
    // 5 s, ten times the duration.
    Frames(100, 0.05f);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop();  // let the particles die
    // A plain Stop ends playing at once, while IsAlive holds until the last particle dies, at most
    // 0.3 s later.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Frames(7, 0.05f);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Frames(2, 0.05f);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, BurstsRateAndParticleCap) {
    auto* ps = Make("bursts", 2, 0, 5, 0, false, false);
    ps->emission.bursts.push_back({0, 30, 30, 1, 0.1f, 1});
    ps->emission.bursts.push_back({0.5f, 10, 10, 3, 0.1f, 1});
    // The rate is 0 and the bursts are in place before Play, so the one at time 0 is not missed
    // and nothing else adds to the counts.
    ps->Play();
    Frames(1, 0.02f);
    EXPECT_EQ(ps->particleCount(), 30);
    Frames(40, 0.02f);  // past 0.5, 0.6 and 0.7
    // 30 from the first burst and 3 times 10 from the second; with a lifetime of 5 none has died
    // yet.
    EXPECT_EQ(ps->particleCount(), 60);

    auto* capped = Make("capped", 5, 0, 5, 1000, true);
    capped->main.maxParticles = 50;
    // A rate of 1000 would give 200 particles in these 0.2 s.
    Frames(10, 0.02f);
    EXPECT_EQ(capped->particleCount(), 50);
    capped->main.maxParticles = 0;  // no new particles: the smoke dies out
    capped->main.startLifetime = 0.1f;
    Frames(1, 0.02f);
    EXPECT_EQ(capped->particleCount(), 50);
    // 6 s, longer than the 5 s lifetime these particles were born with.
    Frames(300, 0.02f);
    EXPECT_EQ(capped->particleCount(), 0);
}

TEST_F(Particles, ChildrenPauseAndSpaces) {
    auto* parent = Make("parent", 1, 0, 2, 20, true, false);
    auto* child = Make("child", 1, 0, 2, 20, true, false);
    child->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // Parented before Play, since Play, Pause and Clear on the parent reach the systems below it.
    child->transform()->SetParent(parent->transform(), false);
    parent->Play();  // with children
    EXPECT_TRUE(child->isPlaying());
    Frames(5, 0.02f);
    int count = child->particleCount();
    EXPECT_GT(count, 0);
    parent->Pause();
    Frames(5, 0.02f);
    EXPECT_TRUE(child->isPaused());
    EXPECT_EQ(child->particleCount(), count);
    // World-space particles stay behind when the emitter moves; local ones move along.
    Vector3 worldBefore = child->PositionOf(child->particles()[0]);
    Vector3 localBefore = parent->PositionOf(parent->particles()[0]);
    parent->transform()->SetPosition({10, 0});
    parent->Play();
    Frames(1, 0.02f);
    EXPECT_LT(child->PositionOf(child->particles()[0]).x, 5.0f);
    // For a Local system PositionOf answers relative to the emitter, so the value hardly changes
    // although the emitter moved by 10. For the World system above it is a world position.
    EXPECT_NEAR(parent->PositionOf(parent->particles()[0]).x, localBefore.x, 1.0f);
    (void)worldBefore;
    parent->Clear();
    EXPECT_EQ(parent->particleCount() + child->particleCount(), 0);
}

TEST_F(Particles, UnscaledTimeRunsWhileTheGameIsPaused) {
    auto* scaled = Make("scaled", 5, 0, 5, 50, true);
    auto* unscaled = Make("unscaled", 5, 0, 5, 50, true);
    unscaled->main.useUnscaledTime = true;
    Time::SetTimeScale(0);
    Frames(10, 0.02f);
    EXPECT_EQ(scaled->particleCount(), 0);
    // 0.2 s of real time at 50 per second.
    EXPECT_EQ(unscaled->particleCount(), 10);
    // The time scale is shared by the whole engine, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(Particles, ReadsItsFieldsFromData) {
    auto j = nlohmann::json::parse(R"({
        "duration": 1, "loop": false, "startDelay": 0.2, "startLifetime": [0.25, 0.5],
        "startColor": "#FF000080", "maxParticles": 99999999, "rateOverTime": -1,
        "bursts": [{"time": 0, "count": 12}], "shapeType": 1, "startSpeed": "fast"
    })");
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    JsonReadVisitor r(j, "test");
    ps->Serialize(r);
    // The negative rate leaves out the duration of 1, and the range [0.25, 0.5] counts with its
    // upper end.
    EXPECT_FLOAT_EQ(ps->FinishTime(), 0.2f + 0.5f);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_EQ(ps->main.startColor.color(), Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(ps->main.maxParticles, 100000);  // capped
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].maxCount, 12);
    EXPECT_EQ(ps->shape.shapeType, ParticleShapeType::Circle);
    EXPECT_FLOAT_EQ(ps->main.startSpeed.constant(), 5.0f);  // unreadable: default kept
    EXPECT_TRUE(LogContains("startSpeed"));
}

TEST_F(Particles, ParticlesFollowTheirBirthMotionUnderGravityAndLeaveInOrder) {
    ParticleSystem* ps = Make("Burst", 5, 0, 1, 0, false, false);
    ps->main.startSpeed = 2;
    ps->main.gravityModifier = 1;
    // The shortest life, 0.3, outlasts the flight of 0.25 checked first, so all 20 are still
    // there; the spread makes some die before the second check.
    ps->main.startLifetime = MinMaxCurve::Between(0.3f, 0.9f);
    ps->emission.bursts = {ParticleBurst{0, 20, 20, 1, 0.01f, 1}};
    ps->Play();
    ps->Simulate(0.001f);  // the burst
    ASSERT_EQ(ps->particleCount(), 20);
    // A copy, because the system drops its dead particles from its own list.
    const std::vector<Particle> born = ps->particles();
    // Small steps and one large one: the same flight, speed 2 along its birth
    // direction and 9.81 down.
    for (int i = 0; i < 15; ++i) ps->Simulate(0.01f);
    ps->Simulate(0.1f);
    // 15 * 0.01 + 0.1. The step that bears the particles does not age them, so its 0.001 is not
    // counted.
    const float t = 0.25f;
    for (const Particle& p : ps->particles()) {
        const Vector3 at = ps->PositionOf(p);
        // position and velocity in the particle stay as they were at birth, and the present state
        // is worked out from them and the age. That makes the result independent of step size:
        // after 0.25 s gravity has pulled each one down by about 0.31.
        EXPECT_NEAR(at.x, p.position.x + p.velocity.x * t, 1e-4f);
        EXPECT_NEAR(at.y, p.position.y + p.velocity.y * t - 0.5f * 9.81f * t * t, 1e-4f);
        EXPECT_NEAR(ps->VelocityOf(p).y, p.velocity.y - 9.81f * t, 1e-4f);
        EXPECT_NEAR(ps->RemainingLifetime(p), p.startLifetime - t, 1e-4f);
        EXPECT_NEAR(std::hypot(p.velocity.x, p.velocity.y), 2.0f, 1e-4f);
    }
    // Those gone had lived out their time; the rest keep their order.
    for (int i = 0; i < 40; ++i) ps->Simulate(0.01f);
    size_t next = 0;
    for (const Particle& p : born) {
        // The age is now 0.25 + 0.4 = 0.65; the extra 0.001 leaves room for rounding.
        if (p.startLifetime <= 0.651f) continue;
        ASSERT_LT(next, ps->particles().size());
        // The random lifetime serves as the particle's identity. Filling a gap with the last
        // particle would break this order.
        EXPECT_EQ(ps->particles()[next++].startLifetime, p.startLifetime);
    }
    EXPECT_EQ(next, ps->particles().size());
    // Paused, they do not age.
    ASSERT_GT(ps->particleCount(), 0);
    ps->Pause();
    const float left = ps->RemainingLifetime(ps->particles()[0]);
    Frames(10, 0.02f);
    ASSERT_GT(ps->particleCount(), 0);
    // Compared exactly, as a paused system must not advance its clock at all.
    EXPECT_EQ(ps->RemainingLifetime(ps->particles()[0]), left);
}
