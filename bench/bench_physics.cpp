// Physics and effect costs: the aim trace's ray cast over a full board, and a
// frame of many particle systems.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"

using namespace engine;

// 500 balls on an offset grid (the board's pitch); the ray crosses the board diagonally.
static void BM_RaycastAgainst500Circles(benchmark::State& state) {
    Engine::Reset();
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 20; ++col) {
            auto* go = GameObject::Create("ball");
            float x = col * 0.51f + (row % 2 ? 0.255f : 0.0f) - 5;
            go->transform()->SetPosition({x, 10 - row * 0.4488f});
            go->AddComponent<CircleCollider2D>()->SetRadius(0.255f);
        }
    // A ray that passes between columns and meets a ball near the top.
    Vector2 origin{-4.7f, -8}, dir = Vector2{0.05f, 1}.normalized();
    size_t hits = 0;
    for (auto _ : state) {
        RaycastHit2D h = Physics2D::Raycast(origin, dir, 100);
        hits += h ? 1 : 0;
        benchmark::DoNotOptimize(h);
    }
    state.counters["hit"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_RaycastAgainst500Circles)->Unit(benchmark::kMicrosecond);

// 50 looping systems kept at 100 live particles each; one frame advances them all.
static void BM_Frame50ParticleSystemsOf100(benchmark::State& state) {
    Engine::Reset();
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 50; ++i) {
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->main.maxParticles = 100;
        ps->main.startLifetime = 2;
        ps->main.gravityModifier = 0.5f;
        ps->emission.rateOverTime = 200;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.end = Color::clear();
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.end = 0;
        systems.push_back(ps);
    }
    Engine::Get().RunFrames(120, 1.0f / 60);
    for (auto _ : state) Engine::Get().Step(1.0f / 60);
    size_t live = 0;
    for (auto* ps : systems) live += static_cast<size_t>(ps->particleCount());
    state.counters["particles"] = static_cast<double>(live);
    Engine::Reset();
}
BENCHMARK(BM_Frame50ParticleSystemsOf100)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
