// The framework UI on one core. Goals: scrolling a 400-row recycling list by
// one row re-fills one item, allocates nothing and lays out under 50 us;
// AutoBindingUI over 500 objects under 1 ms; PlaySound of a cached clip under
// 20 us; FontBeat on 60 characters under 30 us without allocation; two blur
// passes at 720 x 1280 under 20 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocCounter.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/GameComponents.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/framework/ui/effects/PostEffects.h"
#include "game/framework/ui/modules/BaseUI.h"
#include "game/framework/ui/text/TextEffects.h"
#include "game/framework/ui/views/RecyclingListView.h"

using namespace engine;

namespace {

// Times single framework UI operations, each on a small scene built in code. Every benchmark calls
// Setup first, which empties the engine and registers the game's components, and resets the engine
// again at the end, after which its raw object pointers are dead. One-time work such as first
// fills, clip loading and buffer growth is done before the loop. Where allocations matter, the
// global counter is read before and after the loop and the difference is divided by the
// iterations.
void Setup() {
    Engine::Reset();
    Log::SetConsole(false);
    Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    game::RegisterGameComponents();
}

// The size is a size delta, so it is the real size only while the anchors coincide; stretched
// anchors add the parent's extent to it.
RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size) {
    auto* go = GameObject::CreateUI(name);
    go->rectTransform()->SetParent(parent, false);
    go->rectTransform()->SetSizeDelta(size);
    return go->rectTransform();
}

Transform* MakeCanvas() {
    auto* c = GameObject::CreateUI("Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<CanvasScaler>();
    return c->transform();
}

}  // namespace

// One row down, one row up: each step re-fills one item.
static void BM_RecyclingListScrollOneRow(benchmark::State& state) {
    Setup();
    auto* root = MakeRect("List", MakeCanvas(), {400, 500});
    auto* scroll = root->gameObject()->AddComponent<ScrollRect>();
    // Zero width is enough: the anchors set below stretch from 0 to 1 across the list, which makes
    // the content 400 wide.
    auto* content = MakeRect("Content", root, {0, 0});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    // With anchor and pivot at the top, a larger y moves the content up and brings later rows into
    // view.
    content->SetPivot({0.5f, 1});
    scroll->SetContent(content);
    auto* row = MakeRect("Row", content, {400, 100});
    row->SetAnchorMin({0, 1});
    row->SetAnchorMax({0, 1});
    row->SetPivot({0, 1});
    row->gameObject()->AddComponent<Image>();
    auto* templ = row->gameObject()->AddComponent<game::RecyclingListViewItem>();
    auto* list = root->gameObject()->AddComponent<game::RecyclingListView>();
    list->ChildObj.Set(templ);
    // Nearly empty, so the figures show the list's own work and not that of filling a row.
    list->ItemCallback = [](game::RecyclingListViewItem* item, int r) { benchmark::DoNotOptimize(r); };
    // Gives the new components their first frame before any rows are set.
    Engine::Get().Step(0.02f);
    list->SetRowCount(400);
    const float stride = list->RowStride();
    // Starts 100 rows down, away from both ends, so a step either way has rows to show.
    content->SetAnchoredPosition({0, stride * 100});
    scroll->onValueChanged().Invoke({});
    bool down = false;
    // Both baselines are read after the jump to row 100, so the fills and allocations of that jump
    // are not counted.
    const int fillsBefore = list->fillCount;
    const long long allocsBefore = bench::g_allocs.load();
    for (auto _ : state) {
        // Alternating keeps the offset between 100 and 101 strides however many iterations run;
        // moving one way only would run off the 400 rows.
        down = !down;
        content->SetAnchoredPosition(content->anchoredPosition() + Vector2{0, down ? stride : -stride});
        scroll->onValueChanged().Invoke({});
    }
    state.counters["fills/step"] =
        static_cast<double>(list->fillCount - fillsBefore) / static_cast<double>(state.iterations());
    state.counters["allocs/step"] =
        static_cast<double>(bench::g_allocs.load() - allocsBefore) / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_RecyclingListScrollOneRow)->Unit(benchmark::kMicrosecond);

namespace {
// A panel with three fields to bind. The scene has an object named Btn_Close but none named
// Text_Title or Img_Icon, so those two fields have no object of their own name.
class BoundPanel : public game::modules::BaseUI {
    ENGINE_COMPONENT(BoundPanel)
public:
    Ref<Button> Btn_Close;
    Ref<Text> Text_Title;
    Ref<Image> Img_Icon;

protected:
    // C++ cannot list a class's fields at run time, so each one is handed to the binder here; a
    // new field needs its own line.
    void BindFields(game::modules::UIBinder& b) override {
        UI_BIND(b, Btn_Close);
        UI_BIND(b, Text_Title);
        UI_BIND(b, Img_Icon);
    }
};
}  // namespace

// 500 objects: 100 each of buttons, texts, images, "Go" objects and plain ones.
static void BM_AutoBindingUI500(benchmark::State& state) {
    Setup();
    auto* root = MakeRect("Panel", MakeCanvas(), {720, 1280});
    for (int i = 0; i < 100; ++i) {
        auto n = std::to_string(i);
        auto* group = MakeRect(("Go_" + n).c_str(), root, {10, 10});
        MakeRect(("Btn_" + n + ":x").c_str(), group, {10, 10})->gameObject()->AddComponent<Button>();
        MakeRect(("Text_" + n).c_str(), group, {10, 10})->gameObject()->AddComponent<Text>();
        MakeRect(("Img_" + n).c_str(), group, {10, 10})->gameObject()->AddComponent<Image>();
        MakeRect(("Plain" + n).c_str(), group, {10, 10});
    }
    // Comes after the 100 groups of five, as the last child of the panel.
    MakeRect("Btn_Close", root, {10, 10})->gameObject()->AddComponent<Button>();
    auto* panel = root->gameObject()->AddComponent<BoundPanel>();
    for (auto _ : state) {
        // These three lines undo the last pass's binding so that AutoBindingUI starts over. They
        // run with the timer on, so their small cost is part of the result.
        panel->isInitGetComponent = false;
        panel->ComponentItemsDict.clear();
        panel->Btn_Close.reset();
        panel->AutoBindingUI();
        benchmark::DoNotOptimize(panel->Btn_Close.get());
    }
    Engine::Reset();
}
BENCHMARK(BM_AutoBindingUI500)->Unit(benchmark::kMicrosecond);

// A cached clip; the finished sources go back to the pool between batches.
static void BM_PlaySoundCached(benchmark::State& state) {
    Setup();
    game::AudioMgr& audio = game::AudioMgr::Instance();
    // The first play happens outside the loop, so loading the clip is not timed.
    audio.PlaySound("Audios/Sound/btn");
    int n = 0;
    for (auto _ : state) {
        audio.PlaySound("Audios/Sound/btn");
        if (++n % 5 == 0) {
            state.PauseTiming();
            // Ten untimed frames of 0.1 s let the sounds end. With the play before the loop, at
            // most six are started between two of these breaks.
            Engine::Get().RunSeconds(1.0f, 0.1f);
            state.ResumeTiming();
        }
    }
    Engine::Reset();
}
BENCHMARK(BM_PlaySoundCached)->Unit(benchmark::kMicrosecond);

static void BM_FontBeat60(benchmark::State& state) {
    Setup();
    auto* rt = MakeRect("Label", MakeCanvas(), {700, 60});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText(std::string(60, 'A'));
    auto* beat = rt->gameObject()->AddComponent<game::FontBeat>();
    beat->EndIndex = 60;
    beat->Speed = 4;
    beat->Density = 0.4f;
    beat->Magnitude = 8;
    std::vector<UIVertex> stream = text->GlyphStream();
    // A first call before the count starts, so that anything allocated only once is left out of
    // allocs/step.
    beat->Apply(stream, 0);
    float t = 0;
    const long long allocsBefore = bench::g_allocs.load();
    for (auto _ : state) {
        // Apply changes the vertices in place, so each pass starts from the text's own stream;
        // otherwise the offsets would add up. The size stays the same, so assign reuses the
        // buffer. Taking begin and end from two calls needs GlyphStream to return a reference.
        stream.assign(text->GlyphStream().begin(), text->GlyphStream().end());
        beat->Apply(stream, t += 0.016f);
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["allocs/step"] =
        static_cast<double>(bench::g_allocs.load() - allocsBefore) / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_FontBeat60)->Unit(benchmark::kMicrosecond);

static void BM_BlurTwoPasses720x1280(benchmark::State& state) {
    Setup();
    auto* blur = GameObject::Create("Camera")->AddComponent<game::BlurProjectorClip>();
    blur->SetImgShader(ImageEffects::szBlur);
    blur->BlurAmount = 2;
    PixelImage source(720, 1280), out(720, 1280);
    // The cast wraps at 256, giving 0, 31, 62 up to 248, then 23, so neighbouring bytes differ and
    // the blur does not work on a flat image.
    for (size_t i = 0; i < source.pixels.size(); ++i) source.pixels[i] = static_cast<uint8_t>(i * 31);
    for (auto _ : state) {
        // Called directly, without an engine frame, so only the effect itself is timed.
        blur->OnRenderImage(source, out);
        benchmark::DoNotOptimize(out.pixels.data());
    }
    Engine::Reset();
}
BENCHMARK(BM_BlurTwoPasses720x1280)->Unit(benchmark::kMillisecond);

// The library's own main does no set-up of ours, which is why each benchmark calls Setup itself.
BENCHMARK_MAIN();
