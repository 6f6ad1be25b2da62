// racedemo: the race event headless against the loopback game server of the
// tests, which offers "VenomRace" (challengeTime 1,440), in the software
// renderer at 720 x 1280, with the race package read from its sources. Scripted
// taps through the launcher, the sign-up and the track; levels are played by
// the calls the level panels make. Writes, into the folder given (default: the
// working folder):
//   race-launcher.png       the launcher from the entry button
//   race-signup.png         the sign-up count running
//   race-signup-done.png    the count at 100/100
//   race-track-0.png        the track at 0/7 after the sign-up tap
//   race-jump.png           mid-jump after the next level is won
//   race-track-1.png        1/7 with 17 avatars
//   race-stone-break.png    a finisher at stage 6 wins: 7/7, the last stone breaking
//   race-win.png            the win view
//   race-claim.png          the reward popup after the claim tap (a second tap is ignored)
//   race-eliminated.png     a lost level: the player falling
//   race-failed.png         the failed track
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/assets/AssetPackages.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebClient.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/run/MainThread.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/GameComponents.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/RequestActivityManager.h"
#include "game/events/venomrace/VenomRaceButton.h"
#include "game/events/venomrace/VenomRaceHome.h"
#include "game/events/venomrace/VenomRaceLauncherPanel.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/events/venomrace/VenomRacePage.h"
#include "game/events/venomrace/VenomRacePanel.h"
#include "game/events/venomrace/VenomRaceSignUp.h"
#include "game/events/venomrace/VenomRaceWin.h"
#include "game/framework/JsonValueTypeRegistry.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/framework/UserPrefsData.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HttpService.h"
#include "game/startup/LiveEventHooks.h"
#include "support/FakeGameServer.h"

namespace {

// Replaced by the first argument at the start of main, before the folder is created and any
// picture is written.
std::filesystem::path g_out = ".";
// Owns the renderer. RenderSystem gets just the raw pointer, so main has to detach it there before
// this is reset.
std::unique_ptr<engine::SdlRenderDevice> g_device;
// The popup layer. It stays null until main has built the canvas, and the panel searches walk its
// direct children without a null check, so they may run only after that.
engine::Transform* g_pop = nullptr;

void Say(const std::string& line) {
    std::printf("---- %s\n", line.c_str());
    std::fflush(stdout);
}

// Both step the engine by a fixed 1/60 s a frame, whatever the wall clock says: 30 frames are half
// a second of animation, even if they run in a few milliseconds.
void Frames(int n) { engine::Engine::Get().RunFrames(n, 1.0f / 60); }
void Seconds(float s) { engine::Engine::Get().RunSeconds(s, 1.0f / 60); }

// Waits for the network. Answers arrive in real time while frames run on simulated time, so the
// limit is taken from the steady clock. After 5 s it goes on without a word, even with requests
// still in flight. The 30 frames at the end give the game half a second of engine time to act on
// the answers.
void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine::WebClient::InFlightCount() != 0 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        // Leaves real time for the server to answer; without it the loop would spin through far
        // more frames, and so more engine time, per request.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Frames(30);
}

// Runs one frame first, so changes made since the last frame show in the picture; a shot therefore
// also moves engine time on by 1/60 s. A failure is printed and the run continues. If reading the
// pixels fails, SavePng is not called and the message ends with an empty error text.
void Shot(const std::string& name) {
    Frames(1);
    engine::RenderSystem::Get().RenderFrame();
    engine::PixelImage img;
    std::string error;
    const std::string file = (g_out / name).string();
    if (!g_device->ReadPixels(img) || !engine::ImageCodec::SavePng(img, file, error))
        Say("cannot write " + file + ": " + error);
    else Say("wrote " + file);
}

// A tap on the middle of a widget.
void Tap(engine::Transform* t) {
    // The widget's position serves directly as the pointer position, because the canvas reference
    // size equals the device size (720 x 1280) and one canvas unit is one pixel. The transform
    // must not be null.
    const engine::Vector3 p = t->position();
    // The click is set for the next frame, since the current one has already run. The four frames
    // after it let the press and release go through before the caller continues.
    engine::ScriptedInput::Get().Click(engine::When::Frame(engine::Time::frameCount() + 1), {p.x, p.y});
    Frames(4);
}

// Looks at direct children of the popup layer and returns the first race panel, or null. Call it
// again after a panel has been closed or opened: an earlier pointer may belong to a panel that is
// gone.
game::VenomRacePanel* CurrentPanel() {
    for (engine::Transform* t : g_pop->children())
        if (auto* p = t->gameObject()->GetComponent<game::VenomRacePanel>()) return p;
    return nullptr;
}

game::VenomRaceManager& Race() { return game::VenomRaceManager::Instance(); }

std::string StateLine() {
    const auto& s = Race().State();
    // Reads the manager's state at the time of the call. The coin count is 0 when the item manager
    // has no data for the item, so the line can be printed at any stage of the run.
    return "stage " + std::to_string(s.currentLevel) + ", joined " + (s.isJoin ? "yes" : "no") + ", ended " +
           (s.isEnd ? "yes" : "no") + ", finishers " + std::to_string(s.lastWinPersonCount) + ", coins " +
           std::to_string(game::ItemManager::Instance().GetItemData(88888)
                              ? game::ItemManager::Instance().GetItemData(88888)->Num
                              : 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) g_out = argv[1];
    std::filesystem::create_directories(g_out);
    engine::MainThread::BindToCurrentThread();
    // The process id keeps two runs at the same time out of each other's settings, and each run
    // starts without saved race progress. The folder is deleted at the end.
    const auto dir = std::filesystem::temp_directory_path() / ("bubble-racedemo-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Settings::Open((dir / "settings.sqlite").string());
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    // Reports a connection whatever the machine's own network state is; the server runs on the
    // loopback.
    engine::NetworkReachability::SetOverride(true);
    engine::InstallSdlGraphics();
    g_device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
    engine::RenderSystem::Get().SetDevice(g_device.get());
    game::RegisterGameComponents();
    engine::Localization::LoadTables("Texts");
    engine::Localization::SetCurrentLanguage("English");

    support::FakeGameServer server;
    game::GameServiceConfig config;
    config.isDebug = true;
    game::GameServiceConfig::SetCurrent(config);
    game::JsonValueTypeRegistry::RegisterAll();
    game::ConfigRegistry::LoadAllConfigs();
    game::UserPrefsData::Instance().SetUserId("demo-player");
    // The addresses come from the local server's config, which must therefore exist before this
    // call and outlive the requests.
    game::HttpService::Instance().SetHttpConfig(server.Config(), game::ServerEnvironment::productionEnvironment);
    game::HttpService::Instance().OnInit();
    Settle();
    game::PlayerDataHub::LoadPassedLevels();
    // Level 40 lies within the activity's openLevel range "10-99999" set below, so the race is
    // open to this player.
    game::PlayerDataHub::MarkLevelsPassedUpTo(40);
    game::EnergyManager::Instance().InitEnergy(true);
    game::ItemManager::Instance().InitItem();

    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    engine::GameObject* canvasGo = engine::GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<engine::Canvas>()->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    canvasGo->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* ui = engine::GameObject::CreateUI("GameUI");
    ui->transform()->SetParent(canvasGo->transform(), false);
    // Anchors from corner to corner with a zero size delta make the object fill its parent. PopPnl
    // below is set up the same way, so the popup layer covers the whole canvas.
    ui->rectTransform()->SetAnchors({0, 0}, {1, 1});
    ui->rectTransform()->SetSizeDelta({0, 0});
    engine::GameObject* popGo = engine::GameObject::CreateUI("PopPnl");
    popGo->transform()->SetParent(ui->transform(), false);
    popGo->rectTransform()->SetAnchors({0, 0}, {1, 1});
    popGo->rectTransform()->SetSizeDelta({0, 0});
    ui->AddComponent<game::PanelMgr>();
    g_pop = popGo->transform();
    // Game code that opens panels through UILayers thus uses the same layer that this demo
    // searches.
    game::UILayers::s_popPanel = g_pop;

    // The race package from its sources (the package system's simulated mode).
    engine::AssetPackages::Initialize();
    engine::InitializeParameters params;
    params.playMode = engine::EPlayMode::EditorSimulateMode;
    auto op = engine::AssetPackages::CreatePackage("VenomRace")->InitializeAsync(std::move(params));
    // Initialization moves on with the frames, so they are run until it is done, at most 20 of
    // them (a third of a second).
    for (int i = 0; i < 20 && !op->IsDone(); ++i) Frames(1);
    Say(std::string("package VenomRace: ") + (op->Status == engine::EOperationStatus::Succeed ? "ready" : op->Error));

    // Read once and used for both activities: each runs from an hour ago to five days (432,000 s)
    // ahead, so it is open for the whole run.
    const int64_t now = engine::Clock::UtcNowSeconds();
    server.SetActivityData(R"({"VenomRace":{"activityId":3,"startTime":)" + std::to_string(now - 3600) +
                           R"(,"endTime":)" + std::to_string(now + 5 * 86400) +
                           R"(,"openLevel":"10-99999","challengeTime":1440,"hotUpdateAssetVersion":"1"}})");
    // The manager is set up before the refresh, so that it is there when the activity data comes
    // in.
    game::VenomRaceManager::Instance().OnSingletonInit();
    game::RequestActivityManager::Instance().RefreshAllActivity();
    Settle();
    Race().HotUpdateIsReady = true;  // the package above
    Say("after the activity fetch: " + StateLine() + ", entry visible " +
        (Race().IsEntranceVisible(true) ? "yes" : "no"));

    // The home page is not built: the entry button stands on the popup layer.
    engine::GameObject* button = game::VenomRaceHome::ShowEntryButton(g_pop);
    if (!button) {
        Say("no entry button");
        return 1;
    }
    // Anchored to the middle of the right edge, which is (720, 640) on this canvas; the offset of
    // (-90, 200) puts the button at (630, 840), counted from the lower left.
    button->rectTransform()->SetAnchors({1, 0.5f}, {1, 0.5f});
    button->rectTransform()->SetAnchoredPosition({-90, 200});
    Frames(3);
    Say("a tap on the entry button");
    Tap(button->transform()->Find("background"));
    Seconds(0.6f);
    Shot("race-launcher.png");
    auto* launcher = []() -> game::VenomRaceLauncherPanel* {
        for (engine::Transform* t : g_pop->children())
            if (auto* l = t->gameObject()->GetComponent<game::VenomRaceLauncherPanel>()) return l;
        return nullptr;
    }();
    if (!launcher) return 1;
    Say("a tap on play");
    Tap(launcher->Btn_Play->transform());
    // Two seconds catch the count while it runs; three more bring it to its end, which the next
    // tap needs.
    Seconds(2.0f);
    Shot("race-signup.png");
    Seconds(3.0f);
    Shot("race-signup-done.png");
    game::VenomRacePanel* panel = CurrentPanel();
    Say("a tap after the count");
    Tap(panel->venomRaceSignUp->Go_SignUp->transform());
    Seconds(1.0f);
    Say("signed up: " + StateLine());
    Shot("race-track-0.png");
    // Closes the track, so that the win below opens a panel of its own.
    Tap(engine::GameObject::Find("VenomRacePanel")->transform()->Find("Frame/Close"));
    Seconds(1.0f);

    Say("the next level: started, then won (the win panel's call)");
    // The start hooks run before the result is reported, in the order of a level really played.
    game::LiveEventHooks::Run(game::LiveEventHooks::onMainLineLevelStart);
    Race().OnMainLineLevelWon(g_pop, true, [] { Say("the win panel goes on"); });
    // 0.85 s are 51 frames, and Shot adds one, so the picture shows about 0.87 s after the win.
    // Changing the panel's timing means changing this sum.
    Seconds(0.5f + 0.35f);
    Shot("race-jump.png");
    Seconds(4.0f);
    Say("after the win: " + StateLine());
    Shot("race-track-1.png");
    panel = CurrentPanel();
    if (panel && panel->Go_ClickClose) Tap(panel->Go_ClickClose->transform());
    Seconds(1.0f);

    Say("a finisher at stage 6 (4 finishers) wins the next level");
    // State() is edited in place to skip the levels between. Stage 6 is one short of 7/7, so the
    // next win finishes the race. The per-stage counts are worked out again from the same 4
    // finishers, so that the two fields agree, and the state is saved once all three are set.
    Race().State().currentLevel = 6;
    Race().State().lastWinPersonCount = 4;
    Race().State().perTurnWinPersonCount = game::VenomRaceManager::StageCounts(4, 92);
    Race().SaveRaceData();
    game::LiveEventHooks::Run(game::LiveEventHooks::onMainLineLevelStart);
    Race().OnMainLineLevelWon(g_pop, true, nullptr);
    Seconds(0.5f + 1.7f + 0.4f);
    Shot("race-stone-break.png");
    Seconds(2.5f);
    Say("at the finish: " + StateLine());
    Shot("race-win.png");
    panel = CurrentPanel();
    Say("two taps on the win view");
    Tap(panel->venomRaceWin->transform());
    // Comes just four frames after the first tap, while the first claim is still being handled.
    Tap(panel->venomRaceWin->transform());
    Seconds(1.5f);
    Shot("race-claim.png");
    // Invokes the button's handler directly instead of tapping it; with no popup open the step is
    // skipped.
    if (auto* popup = game::RewardClaimPanel::Current()) popup->ExBtn_Claim->onClick().Invoke();
    Seconds(4.0f);
    Say("after the claim: " + StateLine() + ", entry visible " + (Race().IsEntranceVisible(true) ? "yes" : "no"));

    Say("a newer activity, a new race joined, a level lost");
    // Differs from the first activity just in its id, 4 instead of 3, which marks it as a new
    // race.
    server.SetActivityData(R"({"VenomRace":{"activityId":4,"startTime":)" + std::to_string(now - 3600) +
                           R"(,"endTime":)" + std::to_string(now + 5 * 86400) +
                           R"(,"openLevel":"10-99999","challengeTime":1440,"hotUpdateAssetVersion":"1"}})");
    game::RequestActivityManager::Instance().RefreshAllActivity();
    Settle();
    // Joins by a direct call, without the launcher and the count. The refresh above must have
    // settled first, so that the sign-up goes to the new activity.
    Race().SignUp();
    Race().State().currentLevel = 2;
    Race().SaveRaceData();
    game::LiveEventHooks::Run(game::LiveEventHooks::onMainLineLevelStart);
    // The level was started but no win is reported before the panel opens, and this is how the
    // loss comes about.
    Race().OpenRacePanel(g_pop, [] { Say("the fail panel goes on"); });
    Seconds(0.5f + 1.0f);
    Shot("race-eliminated.png");
    Seconds(3.0f);
    Say("after the loss: " + StateLine());
    Shot("race-failed.png");
    panel = CurrentPanel();
    if (panel) Tap(panel->venomRacePage->transform());
    Seconds(1.0f);

    // The order matters: the engine drops its objects while the device still exists, the render
    // system lets go of its pointer, and then the device is freed. The settings are closed before
    // their folder is removed.
    engine::Engine::Reset();
    engine::RenderSystem::Get().SetDevice(nullptr);
    g_device.reset();
    engine::Settings::DiscardForTests();
    std::error_code ec;
    // The error_code overload does not throw, so a folder that can't be deleted doesn't change the
    // exit code.
    std::filesystem::remove_all(dir, ec);
    return 0;
}
