// The item store and the menu shell on one core. Goals: bAddItem on a store of
// 300 records, with its save, under 100 us; an item tick over 300 records
// under 20 us; opening MainMenuUIPanel under 15 ms; a frame of the menu at
// 720 x 1280 in the software renderer under 3 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchGameData.h"
#include "bench/BenchMain.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/VisibleChanges.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/GameComponents.h"
#include "game/data/ConfigRegistry.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/ResMgr.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;

void Setup() { g_data.Open("bench_rewards"); }

void Teardown() { g_data.Close(); }

game::ItemManager& StoreOf300() {
    auto& items = game::ItemManager::Instance();
    items.InitItem();
    items.SetTicking(false);
    for (int32_t id = 1; id <= 300; ++id) items.bAddItem(id, 5, "Bench");
    return items;
}

Transform* MakeCanvas() {
    auto* go = GameObject::CreateUI("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    return go->transform();
}

GameObject* OpenMenu(Transform* canvas) {
    GameObject* go = game::ResMgr::Instance().Load<GameObject>("Prefabs/Panel/MainMenuUIPanel");
    go->transform()->SetParent(canvas, false);
    auto* rt = go->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return go;
}

}  // namespace

// One grant and one spend alternately on the 150th record, each saved.
static void BM_AddItemOn300RecordsWithSave(benchmark::State& state) {
    Setup();
    auto& items = StoreOf300();
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(items.bAddItem(150, (++n & 1) ? 1 : -1, "Bench"));
    }
    Teardown();
}
BENCHMARK(BM_AddItemOn300RecordsWithSave)->Unit(benchmark::kMicrosecond);

// Every record has unlimited time running (a saved store, so that any id may carry it).
static void BM_ItemTickOver300Records(benchmark::State& state) {
    Setup();
    std::string text = "[";
    for (int32_t id = 1; id <= 300; ++id)
        text += (id > 1 ? "," : "") + std::string("{\"ItemId\":") + std::to_string(id) +
                ",\"Num\":1,\"ExpireTime\":4000000000,\"ExpireCD\":0}";
    game::LocalSaveStore::Instance().Set(game::ItemManager::DataKey, text + "]");
    auto& items = game::ItemManager::Instance();
    items.InitItem();
    items.SetTicking(false);
    for (auto _ : state) items.TimeMinus();
    state.counters["records"] = static_cast<double>(items.m_listItemData()->size());
    Teardown();
}
BENCHMARK(BM_ItemTickOver300Records)->Unit(benchmark::kMicrosecond);

// The software screen at 720 x 1280 with a camera, as the headless game has it.
static std::unique_ptr<SdlRenderDevice> InstallScreen() {
    InstallSdlGraphics();
    auto dev = SdlRenderDevice::CreateSoftware(720, 1280);
    RenderSystem::Get().SetDevice(dev.get());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.1f, 0.12f, 0.22f, 1));
    return dev;
}

static void StartStores() {
    Localization::LoadTables("Texts");
    game::EnergyManager::Instance().InitEnergy(true);
    game::ItemManager::Instance().InitItem();
}

// Load, lay out, start and draw the menu (one rendered frame), then destroy it.
static void BM_OpenMainMenu(benchmark::State& state) {
    Setup();
    auto dev = InstallScreen();
    StartStores();
    Transform* canvas = MakeCanvas();
    Engine::Get().Step(1.0f / 60);
    for (auto _ : state) {
        GameObject* menu = OpenMenu(canvas);
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        DestroyImmediate(menu);
        state.ResumeTiming();
    }
    Teardown();
    RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_OpenMainMenu)->Unit(benchmark::kMillisecond);

static void BM_MenuFrameSoftware720x1280(benchmark::State& state) {
    Setup();
    auto dev = InstallScreen();
    StartStores();
    OpenMenu(MakeCanvas());
    Engine::Get().RunFrames(30, 1.0f / 60);  // loads, uploads and rasterises once
    // Frames draw only when something visible changed: each timed frame is marked as one.
    for (auto _ : state) {
        VisibleChanges::Mark();
        Engine::Get().Step(1.0f / 60);
    }
    // The overlay canvas draws after the cameras: the device counts the whole frame.
    state.counters["draws"] = dev->stats().drawCalls;
    if (dev->stats().drawCalls == 0) state.SkipWithError("the menu drew nothing");
    Teardown();
    RenderSystem::Get().SetDevice(nullptr);
}
BENCHMARK(BM_MenuFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
