// Rendering: one headless software frame (720 x 1280) of 500 sprites and 100
// text labels (goal: under 8 ms), the same frame with ten labels changing every
// frame, and the per-frame collecting and sorting alone on the null device.
// Unchanged texts must cost no rasterisation: see the "rasterised/frame" counter.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchMain.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"

using namespace engine;

namespace {

const char* const kBalls[] = {"red", "blue", "green", "yellow", "purple"};

std::vector<TextRenderer*> BuildScene() {
    Engine::Reset();
    Log::SetConsoleMinimum(LogType::Error);
    Resources::SetRoots({BUBBLE_ASSETS_DIR});
    auto* camGo = GameObject::Create("Main");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(5);
    RandomStream rng(42);
    // A board's worth of balls (about 65 px each), a tenth of them turned.
    for (int i = 0; i < 500; ++i) {
        auto* go = GameObject::Create("Ball");
        go->transform()->SetPosition({rng.Range(-2.6f, 2.6f), rng.Range(-4.7f, 4.7f), 0});
        if (i % 10 == 0) go->transform()->SetRotationZ(rng.Range(0.0f, 360.0f));
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSpritePath(std::string("Sprites/Balls/ball_") + kBalls[i % 5]);
        r->SetSortingOrder(i % 7);
    }
    std::vector<TextRenderer*> labels;
    for (int i = 0; i < 100; ++i) {
        auto* go = GameObject::Create("Label");
        go->transform()->SetPosition({rng.Range(-2.4f, 2.4f), rng.Range(-4.8f, 4.8f), 0});
        auto* t = go->AddComponent<TextRenderer>();
        t->SetText("+" + std::to_string(10 * (i + 1)));
        t->SetFontSize(i % 3 == 0 ? 32 : 24);
        if (i % 4 == 0) t->style().outlineWidth = 2;
        t->SetSortingOrder(10);
        labels.push_back(t);
    }
    return labels;
}

void Report(benchmark::State& state, int64_t rasterStart) {
    auto& rs = RenderSystem::Get();
    state.counters["draws"] = rs.lastFrame().drawCalls;
    state.counters["rasterised/frame"] = benchmark::Counter(
        static_cast<double>(rs.textCache().rasterizations() - rasterStart), benchmark::Counter::kAvgIterations);
}

void BM_SoftwareFrame_500Sprites_100Texts(benchmark::State& state) {
    InstallSdlGraphics();
    auto dev = SdlRenderDevice::CreateSoftware(720, 1280);
    RenderSystem::Get().SetDevice(dev.get());
    BuildScene();
    Engine::Get().RunFrames(2, 1.0f / 60);  // loads, uploads and rasterises once
    int64_t raster = RenderSystem::Get().textCache().rasterizations();
    for (auto _ : state) Engine::Get().Step(1.0f / 60);
    Report(state, raster);
    Engine::Reset();
    RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_SoftwareFrame_500Sprites_100Texts)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame_TenLabelsChangeEachFrame(benchmark::State& state) {
    InstallSdlGraphics();
    auto dev = SdlRenderDevice::CreateSoftware(720, 1280);
    RenderSystem::Get().SetDevice(dev.get());
    auto labels = BuildScene();
    Engine::Get().RunFrames(2, 1.0f / 60);
    int64_t raster = RenderSystem::Get().textCache().rasterizations();
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) labels[static_cast<size_t>(i)]->SetText(std::to_string(++n));
        Engine::Get().Step(1.0f / 60);
    }
    Report(state, raster);
    Engine::Reset();
    RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_SoftwareFrame_TenLabelsChangeEachFrame)->Unit(benchmark::kMillisecond);

void BM_NullDeviceFrame_CollectSortAndBuildGeometry(benchmark::State& state) {
    InstallSdlGraphics();
    RenderSystem::Get().SetDevice(nullptr);
    BuildScene();
    Engine::Get().RunFrames(2, 1.0f / 60);
    int64_t raster = RenderSystem::Get().textCache().rasterizations();
    for (auto _ : state) Engine::Get().Step(1.0f / 60);
    Report(state, raster);
    Engine::Reset();
}
BENCHMARK(BM_NullDeviceFrame_CollectSortAndBuildGeometry)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
