// Tweens: one frame update of 2,000 running tweens plus 1,000 sequences (goal:
// under 0.5 ms) and the heap allocations made per frame once running (goal: 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace {
std::atomic<long> g_allocations{0};

// Out of line, so the compiler does not pair malloc/free with new/delete itself.
[[gnu::noinline]] void* Acquire(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

// Every allocation of the program is counted.
void* operator new(std::size_t n) { return Acquire(n); }
void* operator new[](std::size_t n) { return Acquire(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

using namespace engine;

namespace {

constexpr int kTweens = 2000;
constexpr int kSequences = 1000;
constexpr int kNested = 2;  // tweens inside each sequence, on top of the 2,000
constexpr float kFrame = 1.0f / 60.0f;

float g_values[kTweens];
int g_callbacks = 0;

// Endless work so every tween keeps running: moves, scales, rotations, punches,
// jumps, paths and plain values; sequences of a move joined by a scale, a gap
// and a callback.
void Build() {
    Engine::Reset();
    Log::SetConsole(false);
    Tweens::SetCapacity(kTweens + kNested * kSequences, kSequences);
    for (int i = 0; i < kTweens; ++i) {
        Transform* t = GameObject::Create("t")->transform();
        const float f = static_cast<float>(i % 17) * 0.1f;
        Tween tw;
        switch (i % 8) {
            case 0: tw = DOMove(t, {3 + f, 1, 0}, 0.7f); break;
            case 1: tw = DOLocalMoveY(t, 2 + f, 0.5f).SetEase(Ease::InOutSine); break;
            case 2: tw = DOScale(t, 1.5f + f, 0.4f).SetEase(Ease::OutBack); break;
            case 3: tw = DOLocalRotate(t, {0, 0, 360}, 1.1f, RotateMode::FastBeyond360).SetEase(Ease::Linear); break;
            case 4: tw = DOPunchScale(t, {0.2f, 0.2f, 0}, 0.6f); break;
            case 5: tw = DOJump(t, {1 + f, 0, 0}, 1.0f, 2, 0.9f); break;
            case 6: tw = DOPath(t, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 1.3f, PathType::CatmullRom); break;
            default: {
                float* v = &g_values[i];
                tw = Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + f, 0.8f).SetEase(Ease::OutElastic);
                break;
            }
        }
        tw.SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < kSequences; ++i) {
        Transform* t = GameObject::Create("s")->transform();
        Tweens::NewSequence()
            .Append(DOLocalMoveX(t, 2, 0.3f))
            .Join(DOScale(t, 1.2f, 0.2f))
            .AppendInterval(0.1f)
            .AppendCallback([] { ++g_callbacks; })
            .SetLoops(-1, LoopType::Restart);
    }
}

void Frame() {
    TimeState& s = Time::State();
    s.frameCount++;
    s.deltaTime = kFrame;
    s.unscaledDeltaTime = kFrame;
    s.time += kFrame;
    s.unscaledTime += kFrame;
    TweenManager::Get().OnUpdate();
}

void BM_TweenFrame(benchmark::State& state) {
    Build();
    for (int i = 0; i < 120; ++i) Frame();  // every tween started and looped at least once
    long frames = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        Frame();
        ++frames;
    }
    const long allocations = g_allocations.load() - before;
    state.counters["tweens"] = Tweens::ActiveCount();
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    if (Tweens::ActiveCount() != kTweens + (kNested + 1) * kSequences) state.SkipWithError("tweens ended early");
    Engine::Reset();
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

// The same load through the whole engine frame (input, objects, systems).
void BM_EngineFrameWithTweens(benchmark::State& state) {
    Build();
    Engine::Get().RunFrames(120, kFrame);
    for (auto _ : state) Engine::Get().Step(kFrame);
    state.counters["tweens"] = Tweens::ActiveCount();
    Engine::Reset();
}
BENCHMARK(BM_EngineFrameWithTweens)->Unit(benchmark::kMicrosecond);

// Creating and finishing tweens from a warm pool (a burst of short effects).
void BM_CreateAndFinish(benchmark::State& state) {
    Build();
    Engine::Reset();
    Transform* t = GameObject::Create("t")->transform();
    long created = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) DOMove(t, {1, 2, 0}, 0).SetEase(Ease::OutQuad);
        Frame();
        created += 100;
    }
    state.counters["allocs_per_tween"] =
        created ? static_cast<double>(g_allocations.load() - before) / static_cast<double>(created) : 0.0;
    Engine::Reset();
}
BENCHMARK(BM_CreateAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
