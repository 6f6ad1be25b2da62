// The settings page and its popups on one core. Goals: opening each popup
// (the show and its first frame) under 5 ms; a language switch with the menu
// open under 50 ms; GetComplaintUrl under 20 us; a settings-page frame at
// 720 x 1280 in the software renderer under 3 ms.

#include <benchmark/benchmark.h>

#include <functional>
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
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/home/MainMenuUIPanel.h"
#include "game/home/MainSettingUIPanel.h"
#include "game/home/SettingLanguPanel.h"
#include "game/startup/GameController.h"
#include "platform/web/UrlOpener.h"

using namespace engine;

namespace {

bench::GameDataFolder g_data;
// Owned here, while RenderSystem is only handed the raw pointer.
std::unique_ptr<SdlRenderDevice> g_dev;

// The UI layers on a 720 x 1280 canvas; the menu open on the settings page.
void Setup(bool draw) {
    g_data.Open("bench_settings_page");
    InstallSdlGraphics();
    g_dev = SdlRenderDevice::CreateSoftware(720, 1280);
    // Without draw the device is created but not installed, so the popup benchmarks time their
    // frames without the software rendering.
    if (draw) RenderSystem::Get().SetDevice(g_dev.get());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.1f, 0.12f, 0.22f, 1));
    Localization::LoadTables("Texts");
    auto* go = GameObject::CreateUI("Canvas");
    go->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The same size as the device, so a canvas unit is one pixel there.
    scaler->referenceResolution = {720, 1280};
    GameObject* ui = GameObject::CreateUI("GameUI");
    ui->transform()->SetParent(go->transform(), false);
    ui->rectTransform()->StretchToParent();
    for (const char* name : {"BgPnl", "BgPnl2", "PopPnl", "TopPnl"}) {
        GameObject* layer = GameObject::CreateUI(name);
        layer->transform()->SetParent(ui->transform(), false);
        layer->rectTransform()->StretchToParent();
    }
    ui->AddComponent<game::PanelMgr>();
    game::GameController::Instance().m_nMaxLevel = 49;
    auto* menu = game::PanelMgr::Instance().ShowPanel<game::MainMenuUIPanel>(game::UILayers::s_bgPanel.get());
    Engine::Get().Step(1.0f / 60);
    if (menu) menu->BottomBtnClickEvent(4);
    // About 60 frames pass before the caller starts timing, so the menu's and the page's first
    // frames are not measured.
    Engine::Get().RunSeconds(1.0f, 1.0f / 60);
}

// RenderSystem must let go of the device before g_dev frees it, or it would keep a dangling
// pointer.
void Teardown() {
    game::GameController::ResetForTests();
    g_data.Close();
    RenderSystem::Get().SetDevice(nullptr);
    g_dev.reset();
}

// Times one show and the frame after it. The same args serve every iteration, so they are passed
// on by copy or reference and not moved from.
void OpenPopup(benchmark::State& state, const char* name, game::BasePanel::Args args) {
    Setup(false);
    for (auto _ : state) {
        if (!game::PanelMgr::Instance().ShowPopByName(name, args)) state.SkipWithError("no popup");
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        // Destroyed with a frame of its own while the clock is stopped, so that neither the
        // removal nor a popup left from the last iteration counts in the next opening.
        game::PanelMgr::Instance().DestoryPanel(name);
        Engine::Get().Step(1.0f / 60);
        state.ResumeTiming();
    }
    Teardown();
}

}  // namespace

static void BM_OpenProfileEditor(benchmark::State& state) { OpenPopup(state, "SettingPlayerUIPanel", {}); }
BENCHMARK(BM_OpenProfileEditor)->Unit(benchmark::kMillisecond);

static void BM_OpenLanguageChooser(benchmark::State& state) { OpenPopup(state, "SettingLanguPanel", {}); }
BENCHMARK(BM_OpenLanguageChooser)->Unit(benchmark::kMillisecond);

static void BM_OpenRatingPopup(benchmark::State& state) {
    // The popup takes a callback and a number: the callback here does nothing, and both are given
    // their exact types, not left as a bare lambda and literal.
    OpenPopup(state, "VoteUIPanel", {std::function<void()>([] {}), int32_t{5}});
}
BENCHMARK(BM_OpenRatingPopup)->Unit(benchmark::kMillisecond);

static void BM_OpenFeedbackPage(benchmark::State& state) {
    Setup(false);
    auto pages = game::UILayers::s_bgPanel->gameObject()->GetComponentsInChildren<game::MainSettingUIPanel>();
    // Skipping before the loop gives it no iterations, so front() is not reached on an empty list
    // and Teardown still runs.
    if (pages.empty()) state.SkipWithError("no settings page");
    for (auto _ : state) {
        pages.front()->OnFeedBackClick();
        Engine::Get().Step(1.0f / 60);
        state.PauseTiming();
        platform::UrlOpener::ResetForTests();
        state.ResumeTiming();
    }
    Teardown();
}
BENCHMARK(BM_OpenFeedbackPage)->Unit(benchmark::kMillisecond);

static void BM_LanguageSwitchWithMenuOpen(benchmark::State& state) {
    Setup(false);
    // Opened once, outside the timing: the loop reuses this pointer, and the chooser itself is
    // among the panels present during each switch.
    auto* chooser = game::PanelMgr::Instance().ShowPop<game::SettingLanguPanel>();
    Engine::Get().Step(1.0f / 60);
    bool german = true;
    for (auto _ : state) {
        // German and English alternate, so from the second iteration on each call asks for a
        // language other than the last one. Choosing the same one repeatedly might measure no
        // switch at all.
        chooser->Choose(german ? game::LanguageType::Em_Deutsch : game::LanguageType::Em_English);
        Engine::Get().Step(1.0f / 60);
        german = !german;
    }
    Teardown();
}
BENCHMARK(BM_LanguageSwitchWithMenuOpen)->Unit(benchmark::kMillisecond);

// Calls the builder directly with fixed parts, so it needs no Setup and leaves out the cost of
// gathering them. The game name contains spaces and an ampersand, which have to be escaped inside
// a URL query value.
static void BM_GetComplaintUrl(benchmark::State& state) {
    game::MainSettingUIPanel::ComplaintParts parts{"https://api.example.com/game",
                                                   game::ServerEnvironment::testEnvironment,
                                                   "Bubble Shooter & Friends",
                                                   "3f2a9c1e-77b0-4b8e-9d0a-5c1e2f3a4b5c",
                                                   "u-1234567",
                                                   "1.2.3"};
    for (auto _ : state) benchmark::DoNotOptimize(game::MainSettingUIPanel::BuildComplaintUrl(parts));
}
BENCHMARK(BM_GetComplaintUrl)->Unit(benchmark::kMicrosecond);

static void BM_SettingsFrameSoftware720x1280(benchmark::State& state) {
    Setup(true);
    for (auto _ : state) {
        // A frame in which nothing visible changed draws nothing, so each one is marked as changed
        // to time a full redraw.
        VisibleChanges::Mark();
        // A tiny step keeps the scene almost still: 1,000 frames advance the clock by only 0.1 s,
        // so the frames timed are much alike.
        Engine::Get().Step(1e-4f);
    }
    // Has to be read before Teardown, which frees the device.
    state.counters["draws"] = g_dev->stats().drawCalls;
    Teardown();
}
BENCHMARK(BM_SettingsFrameSoftware720x1280)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
