// Rendering on the headless software device at 720 x 1280. Goals:
// - 500 sprites and 100 labels, one sprite moving: under 4 ms a frame;
// - the same with ten labels changing every frame: under 0.3 ms more (the
//   "_Added" benchmark's added_ms counter times that difference directly);
// - a frame where nothing changed: under 0.1 ms (it draws nothing);
// - the loading screen (a bar that fills and two texts): under 2 ms a frame.
// Also the per-frame collecting and sorting alone on the null device.
// Unchanged texts must cost no rasterisation: see the "rasterised/frame" counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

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

// One ball moves a little each frame: everything is drawn again.
void MoveOne(int n) {
    static Transform* ball = nullptr;
    if (n == 0) ball = GameObject::Find("Ball")->transform();
    ball->SetPosition({(n % 100) * 0.01f, 0, 0});
}

// The software device at the design size for one benchmark, then back to none.
struct SoftwareDevice {
    std::unique_ptr<SdlRenderDevice> dev;
    SoftwareDevice() {
        InstallSdlGraphics();
        dev = SdlRenderDevice::CreateSoftware(720, 1280);
        RenderSystem::Get().SetDevice(dev.get());
    }
    ~SoftwareDevice() {
        Engine::Reset();
        RenderSystem::Get().SetDevice(nullptr);
    }
};

// The scene, loaded, uploaded and rasterised once; the glyphs rasterised so far.
int64_t Warm() {
    Engine::Get().RunFrames(2, 1.0f / 60);
    return RenderSystem::Get().textCache().rasterizations();
}

void BM_SoftwareFrame_500Sprites_100Texts(benchmark::State& state) {
    SoftwareDevice device;
    BuildScene();
    int64_t raster = Warm();
    int n = 0;
    for (auto _ : state) {
        MoveOne(n++);
        Engine::Get().Step(1.0f / 60);
    }
    Report(state, raster);
}
BENCHMARK(BM_SoftwareFrame_500Sprites_100Texts)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame_TenLabelsChangeEachFrame(benchmark::State& state) {
    SoftwareDevice device;
    auto labels = BuildScene();
    int64_t raster = Warm();
    int n = 0, frame = 0;
    for (auto _ : state) {
        MoveOne(frame++);
        for (int i = 0; i < 10; ++i) labels[static_cast<size_t>(i)]->SetText(std::to_string(++n));
        Engine::Get().Step(1.0f / 60);
    }
    Report(state, raster);
}
BENCHMARK(BM_SoftwareFrame_TenLabelsChangeEachFrame)->Unit(benchmark::kMillisecond);

// What ten changing labels add: frames with and without the change alternate, and
// the "added_ms" counter is the median of the differences, in the thread's CPU
// time: other programs on the machine neither count nor, through rare long frames,
// move the figure. Negative differences count too: dropping them would push it up.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_SoftwareFrame_TenLabelsChangeEachFrame_Added(benchmark::State& state) {
    SoftwareDevice device;
    auto labels = BuildScene();
    int64_t raster = Warm();
    int n = 0, frame = 0;
    std::vector<double> added;
    added.reserve(400);
    for (auto _ : state) {
        MoveOne(frame++);
        double t0 = ThreadSeconds();
        Engine::Get().Step(1.0f / 60);
        double t1 = ThreadSeconds();
        MoveOne(frame++);
        for (int i = 0; i < 10; ++i) labels[static_cast<size_t>(i)]->SetText(std::to_string(++n));
        Engine::Get().Step(1.0f / 60);
        double t2 = ThreadSeconds();
        added.push_back((t2 - t1) - (t1 - t0));
        state.SetIterationTime(t2 - t0);
    }
    Report(state, raster);
    auto mid = added.begin() + static_cast<std::ptrdiff_t>(added.size() / 2);
    std::nth_element(added.begin(), mid, added.end());
    state.counters["added_ms"] = added.empty() ? 0 : 1e3 * *mid;
}
BENCHMARK(BM_SoftwareFrame_TenLabelsChangeEachFrame_Added)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame_NothingChanged(benchmark::State& state) {
    SoftwareDevice device;
    BuildScene();
    int64_t raster = Warm();
    int64_t drawn = RenderSystem::Get().renderedFrame();
    for (auto _ : state) Engine::Get().Step(1.0f / 60);
    Report(state, raster);
    state.counters["drawn/frame"] = benchmark::Counter(static_cast<double>(RenderSystem::Get().renderedFrame() - drawn),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SoftwareFrame_NothingChanged)->Unit(benchmark::kMillisecond);

// The loading panel on a camera canvas scaled to the design screen, as the
// first scene shows it: a full-screen panel, a title with an outline, the bar
// and its text. The bar fills a little every frame.
void BM_SoftwareFrame_LoadingScreen(benchmark::State& state) {
    SoftwareDevice device;
    Engine::Reset();
    Log::SetConsoleMinimum(LogType::Error);
    Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    auto* mainGo = GameObject::Create("Main Camera");
    mainGo->transform()->SetPosition({0, 0, -10});
    auto* main = mainGo->AddComponent<Camera>();
    main->SetDepth(-1);
    main->SetBackgroundColor(Color(0.1f, 0.16f, 0.29f, 1));
    auto* uiCamGo = GameObject::Create("UICamera");
    uiCamGo->SetLayer(Layers::UI);
    uiCamGo->transform()->SetPosition({0, 0, -100});
    auto* uiCam = uiCamGo->AddComponent<Camera>();
    uiCam->SetOrthographicSize(6.4f);
    uiCam->SetDepth(10);
    uiCam->SetClearFlags(CameraClearFlags::Depth);
    uiCam->SetCullingMask(1u << Layers::UI);
    main->SetCullingMask(1u);
    auto* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->SetLayer(Layers::UI);
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCam);
    canvas->SetPlaneDistance(50);
    canvasGo->AddComponent<CanvasScaler>();
    // The panel's own component belongs to the game and is not registered here (one
    // log line per load): only its look is loaded.
    auto prefab = Resources::Load<Prefab>("Prefabs/Panel/LoadingUIPanel");
    if (!prefab) {
        state.SkipWithError("no loading panel prefab");
        return;
    }
    GameObject* panel = prefab->Instantiate(canvasGo->transform());
    Image* bar = GameObject::Find("Img_loading")->GetComponent<Image>();
    (void)panel;
    int64_t raster = Warm();
    int n = 0;
    for (auto _ : state) {
        bar->SetFillAmount((n++ % 100) * 0.01f);
        Engine::Get().Step(1.0f / 60);
    }
    Report(state, raster);
}
BENCHMARK(BM_SoftwareFrame_LoadingScreen)->Unit(benchmark::kMillisecond);

void BM_NullDeviceFrame_CollectSortAndBuildGeometry(benchmark::State& state) {
    InstallSdlGraphics();
    RenderSystem::Get().SetDevice(nullptr);
    BuildScene();
    int64_t raster = Warm();
    int n = 0;
    for (auto _ : state) {
        MoveOne(n++);
        Engine::Get().Step(1.0f / 60);
    }
    Report(state, raster);
    Engine::Reset();
}
BENCHMARK(BM_NullDeviceFrame_CollectSortAndBuildGeometry)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
