// The events page, the decline map and the golden-league announcement on one
// core. Goals: opening the decline map (15 nodes, boxes, water effect: the
// show and its first frame) under 15 ms; a frame of the map at 720 x 1280 in
// the software renderer under 8 ms; RefreshEventItems under 1 ms; opening the
// golden-league panel under 5 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchGameData.h"
#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/VisibleChanges.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/GoldenLeaguePanel.h"
#include "game/events/MainEventUIPanel.h"
#include "game/events/decline/DeclineMainPanel.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/RewardClaimPanel.h"

using namespace engine;

namespace {

// Shared by Setup and Teardown. RenderSystem gets only a raw pointer to the device, so g_dev has
// to outlive that use.
bench::GameDataFolder g_data;
std::unique_ptr<SdlRenderDevice> g_dev;

// Builds the scene each benchmark here starts from. The device is created either way, but with
// draw false it is not handed to RenderSystem, so those runs measure the panels without software
// drawing.
void Setup(bool draw) {
    g_data.Open("bench_decline");
    InstallSdlGraphics();
    g_dev = SdlRenderDevice::CreateSoftware(720, 1280);
    if (draw) RenderSystem::Get().SetDevice(g_dev.get());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.1f, 0.12f, 0.22f, 1));
    Localization::LoadTables("Texts");
    auto* go = GameObject::CreateUI("Canvas");
    go->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Equal to the device size, so a drawn frame has a canvas scale of 1.
    scaler->referenceResolution = {720, 1280};
    GameObject* ui = GameObject::CreateUI("GameUI");
    ui->transform()->SetParent(go->transform(), false);
    // Anchors at opposite corners with a zero size delta make the rectangle fill its parent; the
    // layers below do the same.
    ui->rectTransform()->SetAnchors({0, 0}, {1, 1});
    ui->rectTransform()->SetSizeDelta({0, 0});
    for (const char* layer : {"BgPnl", "PopPnl"}) {
        GameObject* l = GameObject::CreateUI(layer);
        l->transform()->SetParent(ui->transform(), false);
        l->rectTransform()->SetAnchors({0, 0}, {1, 1});
        l->rectTransform()->SetSizeDelta({0, 0});
    }
    // Added after both layers are in place, so the manager starts on a complete tree.
    ui->AddComponent<game::PanelMgr>();
    game::ItemManager::Instance().InitItem();
    game::PlayerDataHub::InitDecline();
    // Mid-run at level 7: open and closed stones, won and waiting boxes, no popup.
    game::DeclineData& d = game::PlayerDataHub::GetDeclineData();
    // d refers to the hub's own record, so the map opened later sees these values. They are set
    // after InitDecline so that it cannot overwrite them.
    d.m_nCurLevel = 7;
    d.m_nLastLevel = 7;
    d.m_nRewardBoxClaimCount = 99;
}

void Teardown() {
    game::RewardClaimPanel::ResetForTests();
    g_data.Close();
    // The device is detached before it is freed; the other order would leave RenderSystem with a
    // dangling pointer.
    RenderSystem::Get().SetDevice(nullptr);
    g_dev.reset();
}

}  // namespace

// The show call (a fresh map from its asset, 15 nodes, boxes, effect) and its first frame.
static void BM_OpenDeclineMap(benchmark::State& state) {
    Setup(false);
    // Runs the new scene's first frame untimed, so the first Open is not charged for it.
    Engine::Get().Step(1.0f / 60);
    for (auto _ : state) {
        game::DeclineMainPanel::Open();
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        // Removal and the frame after it are untimed. They clear the old map away, so the next
        // Open has to build a new one instead of meeting the last.
        game::PanelMgr::Instance().DestoryPanel("DeclineMainPanel");
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    // The loop ends with its map destroyed, so one more is opened, untimed, to count its nodes.
    // The counter shows that a full map was measured: 15 is expected, and 0 means the panel did
    // not open.
    game::DeclineMainPanel* map = game::DeclineMainPanel::Open();
    Engine::Get().Step(1.0f / 60);
    state.counters["nodes"] = map ? static_cast<double>(map->m_ItemList.size()) : 0;
    Teardown();
}
BENCHMARK(BM_OpenDeclineMap)->Unit(benchmark::kMillisecond);

// The open map, every frame drawn (the water effect runs).
static void BM_DeclineMapFrameSoftware720x1280(benchmark::State& state) {
    Setup(true);
    game::DeclineMainPanel::Open();
    // About 60 untimed frames, so the cost of opening is over before the steady frames are timed.
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
    for (auto _ : state) {
        // Marked before every step, as a frame with no visible change could skip its drawing and
        // look too cheap.
        VisibleChanges::Mark();
        Engine::Get().Step(1.0f / 60);
    }
    // Read before Teardown, which frees the device.
    state.counters["draws"] = g_dev->stats().drawCalls;
    Teardown();
}
BENCHMARK(BM_DeclineMapFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

static void BM_RefreshEventItems(benchmark::State& state) {
    Setup(false);
    auto* page = game::PanelMgr::Instance().ShowPanel<game::MainEventUIPanel>(game::UILayers::s_bgPanel.get());
    Engine::Get().RunSeconds(1.5f, 1.0f / 60);
    // The same page is refreshed each round and no frame is stepped, so work that a refresh leaves
    // to the next frame is not in this figure.
    for (auto _ : state) page->RefreshEventItems();
    Teardown();
}
BENCHMARK(BM_RefreshEventItems)->Unit(benchmark::kMicrosecond);

static void BM_OpenGoldenLeague(benchmark::State& state) {
    Setup(false);
    Engine::Get().Step(1.0f / 60);
    for (auto _ : state) {
        game::GoldenLeaguePanel::Open(nullptr);
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        // As with the decline map, the old panel goes while the clock is stopped, so each timed
        // Open starts without one.
        game::PanelMgr::Instance().DestoryPanel("GoldenLeaguePanel");
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    // Opens the panel once more after the timing: 1 means it really opens, 0 that the loop timed
    // failed calls.
    state.counters["panel"] = game::GoldenLeaguePanel::Open(nullptr) != nullptr;
    Teardown();
}
BENCHMARK(BM_OpenGoldenLeague)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
