// UI costs: layout and raycast of a canvas of 1,000 rects; a frame of a
// scrolling 1,000-row list, with the heap allocations it makes.

#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size) {
    auto* go = GameObject::CreateUI(name);
    go->rectTransform()->SetParent(parent, false);
    go->rectTransform()->SetSizeDelta(size);
    return go->rectTransform();
}

GameObject* MakeCanvas() {
    auto* c = GameObject::CreateUI("Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<CanvasScaler>();
    UISystem::Get().UpdateCanvases();
    return c;
}

// A 25 x 40 grid of 1,000 buttons (image + button) laid out by a grid group.
RectTransform* MakeGrid(Transform* canvas) {
    auto* grid = MakeRect("Grid", canvas, {720, 1280});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({26, 30});
    g->SetSpacing({2, 2});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(25);
    for (int i = 0; i < 1000; ++i) {
        auto* cell = MakeRect("Cell", grid, {26, 30});
        cell->gameObject()->AddComponent<Image>();
        cell->gameObject()->AddComponent<Button>();
    }
    return grid;
}

}  // namespace

// Rebuilding the grid's layout after its size changed, then one raycast.
static void BM_LayoutAndRaycast1000Rects(benchmark::State& state) {
    Engine::Reset();
    auto* canvas = MakeCanvas();
    auto* grid = MakeGrid(canvas->transform());
    UISystem& ui = UISystem::Get();
    ui.UpdateCanvases();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        grid->SetSizeDelta({wide ? 721.0f : 720.0f, 1280});
        ui.RebuildLayout();
        benchmark::DoNotOptimize(ui.RaycastTop({360, 640}));
    }
    Engine::Reset();
}
BENCHMARK(BM_LayoutAndRaycast1000Rects)->Unit(benchmark::kMicrosecond);

static void BM_Raycast1000Rects(benchmark::State& state) {
    Engine::Reset();
    auto* canvas = MakeCanvas();
    MakeGrid(canvas->transform());
    UISystem& ui = UISystem::Get();
    ui.UpdateCanvases();
    float x = 0;
    for (auto _ : state) {
        x = x > 700 ? 0 : x + 7;
        benchmark::DoNotOptimize(ui.RaycastTop({x, 640}));
    }
    Engine::Reset();
}
BENCHMARK(BM_Raycast1000Rects)->Unit(benchmark::kMicrosecond);

namespace {
// A 600 x 1000 scroll view over 1,000 rows of an image and a label.
ScrollRect* MakeList(Transform* canvas) {
    auto* root = MakeRect("Scroll", canvas, {600, 1000});
    root->gameObject()->AddComponent<Image>();
    auto* viewport = MakeRect("Viewport", root, {});
    viewport->StretchToParent();
    viewport->gameObject()->AddComponent<RectMask2D>();
    auto* content = MakeRect("Content", viewport, {0, 0});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetChildControlHeight(false);
    v->SetChildForceExpandHeight(false);
    v->SetSpacing(4);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 1000; ++i) {
        auto* row = MakeRect("Row", content, {600, 80});
        row->gameObject()->AddComponent<Image>();
        auto* label = MakeRect("Label", row, {500, 60});
        label->gameObject()->AddComponent<Text>()->SetText("Row " + std::to_string(i));
    }
    auto* scroll = root->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return scroll;
}

void KeepGliding(ScrollRect* scroll) {
    if (scroll->verticalNormalizedPosition() < 0.01f) scroll->SetVerticalNormalizedPosition(1);
    scroll->SetVelocity({0, 3000});
}
}  // namespace

// A whole engine frame while a 1,000-row list glides: inertia, bounds, value
// change, culling of the rows outside the viewport, the draw list, and the
// drawing through the render layer on its null device.
static void BM_ScrollFrame1000RowList(benchmark::State& state) {
    Engine::Reset();
    auto* canvas = MakeCanvas();
    ScrollRect* scroll = MakeList(canvas->transform());
    int changes = 0;
    scroll->onValueChanged().AddListener([&](Vector2) { ++changes; });
    for (int i = 0; i < 10; ++i) Engine::Get().Step(1.0f / 60);  // settle layout, warm the scratch lists
    long long allocs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        KeepGliding(scroll);
        long long before = bench::g_allocs.load(std::memory_order_relaxed);
        Engine::Get().Step(1.0f / 60);
        allocs += bench::g_allocs.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    state.counters["drawn_rows"] = static_cast<double>(UISystem::Get().drawList().size());
    benchmark::DoNotOptimize(changes);
    Engine::Reset();
}
BENCHMARK(BM_ScrollFrame1000RowList)->Unit(benchmark::kMicrosecond);

// The UI's own share of that frame: input and canvases at the frame's start,
// the scroll view's glide, layout, and the draw list (no drawing).
static void BM_ScrollUiWork1000RowList(benchmark::State& state) {
    Engine::Reset();
    auto* canvas = MakeCanvas();
    ScrollRect* scroll = MakeList(canvas->transform());
    for (int i = 0; i < 10; ++i) Engine::Get().Step(1.0f / 60);
    UISystem& ui = UISystem::Get();
    long long allocs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        KeepGliding(scroll);
        long long before = bench::g_allocs.load(std::memory_order_relaxed);
        ui.OnFrameBegin();
        scroll->LateUpdate();
        ui.OnLateUpdate();
        ui.BuildDrawList();
        allocs += bench::g_allocs.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    Engine::Reset();
}
BENCHMARK(BM_ScrollUiWork1000RowList)->Unit(benchmark::kMicrosecond);

// The same frame with no UI at all: the allocations the engine's own frame makes.
static void BM_EmptyFrame(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 10; ++i) Engine::Get().Step(1.0f / 60);
    long long allocs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        long long before = bench::g_allocs.load(std::memory_order_relaxed);
        Engine::Get().Step(1.0f / 60);
        allocs += bench::g_allocs.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
