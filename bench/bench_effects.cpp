// Effect costs on one core. Goals: the level's effect object started (its 46
// pools bound, 45 of them pre-filled) under 20 ms; 60 colour bursts and 60
// score popups started in one frame under 1 ms; a frame with 120 effects
// running (particles, tweens, curve flights) under 1 ms of update (no camera:
// nothing is drawn).
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/GameComponents.h"
#include "game/balls/effects/curves/BezierCurve.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/effects/texts/EliminateScore.h"
#include "game/framework/GameEventBus.h"

using namespace game;
using engine::Vector3;

namespace {

constexpr const char* kEffects = "Prefabs/Effect/EffectAnimation";

void Fresh() {
    engine::Engine::Reset();
    engine::Log::SetConsoleMinimum(engine::LogType::Error);
    RegisterGameComponents();
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    engine::Random::SetMasterSeed(3);
}

EffectAnimation* StartEffects() {
    engine::GameObject* go = engine::Resources::Instantiate(kEffects);
    auto* fx = go->GetComponent<EffectAnimation>();
    fx->Start();
    return fx;
}

int InstanceCount(const EffectAnimation& fx) {
    int n = 0;
    for (const auto& slot : EffectAnimation::BindOrder()) n += (fx.*slot.field)->transform()->childCount();
    return n;
}

// Instantiating the effect object and its start, with its assets read from disk
// (cold) or already loaded (warm).
void BM_EffectObjectStart(benchmark::State& state) {
    const bool cold = state.range(0) == 1;
    Fresh();
    int instances = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        if (cold) engine::Resources::ResetForTests();
        state.ResumeTiming();
        instances = InstanceCount(*StartEffects());
    }
    state.counters["instances"] = instances;
    engine::Engine::Reset();
}
BENCHMARK(BM_EffectObjectStart)->Arg(0)->Arg(1)->ArgName("cold")->Unit(benchmark::kMillisecond);

void StartBursts(EffectAnimation& fx) {
    static const BallColorType colours[] = {BallColorType::Red,  BallColorType::Yellow, BallColorType::Green,
                                            BallColorType::Blue, BallColorType::Purple, BallColorType::Color6};
    for (int i = 0; i < 60; ++i) {
        const float x = -3 + 0.1f * static_cast<float>(i), y = static_cast<float>(i % 10) * 0.4f;
        fx.ShowColorBallEliminateEffect(x, y, colours[i % 6]);
        fx.ShowScoreText(10 * i, x, y);
    }
}

// The calls of one frame's worth of eliminations; the effects then run out.
void BM_Bursts60AndPopups60(benchmark::State& state) {
    Fresh();
    EffectAnimation* fx = StartEffects();
    StartBursts(*fx);  // the pools grow to what a burst this size needs
    engine::Engine::Get().RunSeconds(1.2f, 1.0f / 60);
    for (auto _ : state) {
        StartBursts(*fx);
        state.PauseTiming();
        engine::Engine::Get().RunSeconds(1.2f, 1.0f / 60);
        state.ResumeTiming();
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_Bursts60AndPopups60)->Unit(benchmark::kMicrosecond);

// 60 bursts, 30 score popups, 10 rainbow trails, 10 energy flights and 10 energy
// sparks in the air; restarted every 24 frames so every measured frame has all 120.
void Start120(EffectAnimation& fx) {
    for (int i = 0; i < 60; ++i)
        fx.ShowColorBallEliminateEffect(-3 + 0.1f * static_cast<float>(i), 0, static_cast<BallColorType>(i % 6));
    for (int i = 0; i < 30; ++i) fx.ShowScoreText(10, -3 + 0.2f * static_cast<float>(i), 1);
    for (int i = 0; i < 10; ++i) {
        const float x = -3 + 0.6f * static_cast<float>(i);
        fx.ShowRainbowBallTrail({x, -5, 0}, {-x, 4, 0}, {});
        fx.ShowEnergyBallEffectPool({x, 3, 0}, {0, -6, 0}, {});
        fx.ShowEnergyRocketBallEffectPool({x, -2, 0}, {3, 6, 0}, {}, engine::Color(1, 0.5f, 0.5f, 1));
    }
}

void BM_Frame120Effects(benchmark::State& state) {
    Fresh();
    EffectAnimation* fx = StartEffects();
    Start120(*fx);
    engine::Engine::Get().RunFrames(3, 1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 24 == 0) {
            state.PauseTiming();
            fx->ResetAllEffect();
            Start120(*fx);
            engine::Engine::Get().RunFrames(3, 1.0f / 60);
            state.ResumeTiming();
        }
        engine::Engine::Get().Step(1.0f / 60);
    }
    int particles = 0;
    for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>()) particles += ps->particleCount();
    int flights = 0;
    for (auto* curve : engine::FindObjectsOfType<BezierCurve>()) flights += curve->isAnimating ? 1 : 0;
    state.counters["particles"] = particles;
    state.counters["tweens"] = engine::Tweens::ActiveCount();
    state.counters["curveFlights"] = flights;
    engine::Engine::Reset();
}
BENCHMARK(BM_Frame120Effects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
