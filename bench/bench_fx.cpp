// Effect drawing costs: a frame of 50 looping particle systems kept at 100 live
// particles each, advanced only (goal: under 0.5 ms), advanced and drawn on the
// null device (building the meshes), and drawn by the software device at the
// full 720 x 1280 screen. Also a dotted aim line, ten trails and ten skeletons.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/trail/LineRenderer.h"
#include "engine/trail/TrailRenderer.h"

using namespace engine;

namespace {

// Times whole engine frames of 1/60 s over effect scenes, with no camera, with a null device or
// with the software renderer. Each benchmark installs its device first, builds the scene, and runs
// it untimed until it is in a steady state, so the timed frames cost about the same. Counters are
// read while the scene still exists. The engine is then reset before the device is detached,
// because the device is a local that the render system knows only by pointer.
std::vector<ParticleSystem*> BuildParticles(bool withCamera) {
    Engine::Reset();
    Log::SetConsoleMinimum(LogType::Error);
    if (withCamera) {
        auto* cam = GameObject::Create("Main")->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        // Half the view's height: 12.8 units over 1280 pixels makes 100 pixels per unit, and 720
        // pixels show 7.2 units across.
        cam->SetOrthographicSize(6.4f);
    }
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 50; ++i) {
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        // Ten columns by five rows, from (-3, -5) to (2.94, 3.8), so every emitter lies inside
        // that view.
        ps->transform()->SetPosition({-3 + (i % 10) * 0.66f, -5 + (i / 10) * 2.2f, 0});
        ps->main.maxParticles = 100;
        ps->main.startLifetime = 2;
        ps->main.startSpeed = 1;
        ps->main.startSize = 0.2f;
        ps->main.gravityModifier = 0.5f;
        // 200 a second for 2 seconds would keep 400 alive, so the cap of 100 is what sets the
        // count; it is reached after half a second.
        ps->emission.rateOverTime = 200;
        ps->colorOverLifetime.enabled = true;
        // Fading to clear and shrinking to zero make both curves work on every live particle.
        ps->colorOverLifetime.end = Color::clear();
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.end = 0;
        systems.push_back(ps);
    }
    // 120 frames are 2 seconds, one full lifetime, so the systems are at their cap when timing
    // starts.
    Engine::Get().RunFrames(120, 1.0f / 60);
    return systems;
}

// Call it before Engine::Reset, which destroys the systems behind these pointers. With every
// system at its cap the count is 50 * 100 = 5000; draws are those of the last frame only.
void Count(benchmark::State& state, const std::vector<ParticleSystem*>& systems) {
    size_t live = 0;
    for (auto* ps : systems) live += static_cast<size_t>(ps->particleCount());
    state.counters["particles"] = static_cast<double>(live);
    state.counters["draws"] = RenderSystem::Get().lastFrame().drawCalls;
}

void BM_Particles50x100_Update(benchmark::State& state) {
    // No camera is made, so the time is that of advancing the particles.
    auto systems = BuildParticles(false);
    for (auto _ : state) Engine::Get().Step(1.0f / 60);
    Count(state, systems);
    Engine::Reset();
}
BENCHMARK(BM_Particles50x100_Update)->Unit(benchmark::kMicrosecond);

void BM_Particles50x100_UpdateAndDraw_NullDevice(benchmark::State& state) {
    NullRenderDevice dev;
    RenderSystem::Get().SetDevice(&dev);
    auto systems = BuildParticles(true);
    for (auto _ : state) Engine::Get().Step(1.0f / 60);
    Count(state, systems);
    Engine::Reset();
    // Must happen before dev goes out of scope, or the render system would keep a dangling
    // pointer.
    RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_Particles50x100_UpdateAndDraw_NullDevice)->Unit(benchmark::kMicrosecond);

void BM_Particles50x100_SoftwareFrame(benchmark::State& state) {
    InstallSdlGraphics();
    auto dev = SdlRenderDevice::CreateSoftware(720, 1280);
    // The render system gets the bare pointer; dev stays the owner and has to outlive every Step.
    RenderSystem::Get().SetDevice(dev.get());
    auto systems = BuildParticles(true);
    for (auto _ : state) Engine::Get().Step(1.0f / 60);
    Count(state, systems);
    Engine::Reset();
    RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_Particles50x100_SoftwareFrame)->Unit(benchmark::kMillisecond);

// The aim line (tiled dots over two bounces), ten trails behind moving balls and
// ten skeletons of placeholder boxes, drawn on the null device.
void BM_LinesTrailsSkeletons_NullDevice(benchmark::State& state) {
    InstallSdlGraphics();  // the boxes' labels
    NullRenderDevice dev;
    RenderSystem::Get().SetDevice(&dev);
    Engine::Reset();
    Log::SetConsoleMinimum(LogType::Error);
    Resources::SetRoots({BUBBLE_ASSETS_DIR});
    auto* cam = GameObject::Create("Main")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->SetOrthographicSize(6.4f);
    auto* aim = GameObject::Create("Aim")->AddComponent<LineRenderer>();
    // The two segments are about 6.1 and 8.6 units long, so a tile length of 0.3 repeats the dot
    // about 49 times.
    aim->SetPositions({{0, -5, 0}, {3.5f, 0, 0}, {-3.5f, 5, 0}});
    aim->textureMode = LineTextureMode::Tile;
    aim->tileLength = 0.3f;
    aim->scrollSpeed = {-1, 0};
    std::vector<Transform*> balls;
    for (int i = 0; i < 10; ++i) {
        auto* go = GameObject::Create("Ball");
        // Half a second of trail is 30 frames of movement.
        go->AddComponent<TrailRenderer>()->time = 0.5f;
        balls.push_back(go->transform());
        auto* sk = GameObject::Create("Chest")->AddComponent<SkeletonAnimation>();
        sk->transform()->SetPosition({-3 + i * 0.66f, 3, 0});
    }
    float t = 0;
    // Moves the balls before the frame runs, so the trails see the new positions. The index shifts
    // each ball's phase to keep them apart, and a radius of 3 stays inside the 3.6 units on either
    // side of the centre.
    auto step = [&] {
        t += 1.0f / 60;
        for (size_t i = 0; i < balls.size(); ++i)
            balls[i]->SetPosition(
                {3 * std::cos(t * 3 + static_cast<float>(i)), 3 * std::sin(t * 2 + static_cast<float>(i)), 0});
        Engine::Get().Step(1.0f / 60);
    };
    // One second of warm-up, twice the trail time, so the trails have their full length. t is
    // captured by reference, so the timed frames carry on along the same path without a jump.
    for (int i = 0; i < 60; ++i) step();
    for (auto _ : state) step();
    // Read before the reset, while the last frame's figures still describe this scene.
    state.counters["draws"] = RenderSystem::Get().lastFrame().drawCalls;
    Engine::Reset();
    RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_LinesTrailsSkeletons_NullDevice)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
