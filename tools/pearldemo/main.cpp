// pearldemo: the pearl-rush screens headless against the loopback game server
// of the tests, in the software renderer at 720 x 1280, from the app's copy of
// the "PearlRush" package. The player is signed up in a group of 50 at rank 30.
// Writes, into the folder given (default: the working folder):
//   pearl-home.png          the home stand-in with the entry button (time left, rank 30)
//   pearl-dialog.png        the ranking dialog after a tap: step x1 lit, the pinned row
//   pearl-dialog-drag.png   after a scripted drag: row 30 in view, the pinned row gone
//   pearl-end-dialog.png    the run ended while the button was on screen: the dialog it opened
//   pearl-end-reward-rise.png  the reward popup rising from the rank's box
//   pearl-end-reward.png    the popup in place
//   pearl-home-after.png    the entry gone once the reward is collected
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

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
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/events/PearlRushButton.h"
#include "game/events/PearlRushHomeEntry.h"
#include "game/events/PearlRushManager.h"
#include "game/events/PearlRushPanel.h"
#include "game/events/ShippedPackage.h"
#include "game/framework/JsonValueTypeRegistry.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/UILayers.h"
#include "game/framework/UserPrefsData.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HttpService.h"
#include "support/FakeGameServer.h"

namespace {

std::filesystem::path g_out = ".";
// RenderSystem gets only the raw pointer, so the device is owned here for the whole run. Shot
// reads its pixels.
std::unique_ptr<engine::SdlRenderDevice> g_device;

// Flushed line by line, so the progress so far is visible even if a later step crashes.
void Say(const std::string& line) {
    std::printf("---- %s\n", line.c_str());
    std::fflush(stdout);
}
// Each frame counts as 1/60 s however long it really takes, so 60 frames are one game second. The
// wall clock is separate and moved by hand in main.
void Frames(int n) { engine::Engine::Get().RunFrames(n, 1.0f / 60); }
// Requests finish in real time while frames run as fast as they can, so each turn sleeps 2 ms to
// give the server a chance. The wait ends after 5 real seconds even if a request is still open;
// the last ten frames let the scene take in the answers.
void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(5000);
    while (engine::WebClient::InFlightCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Frames(10);
}
// Runs one more frame, then renders explicitly before reading the pixels back. A picture that
// cannot be written is only reported: the run goes on and the exit code stays the same.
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
// The canvas is a screen-space overlay, so the transform's position serves as the pointer
// position. The click is set for the next frame, and the four frames run here let it happen before
// the caller looks at the result. The transform must not be null.
void Tap(engine::Transform* t) {
    const engine::Vector3 p = t->position();
    engine::ScriptedInput::Get().Click(engine::When::Frame(engine::Time::frameCount() + 1), {p.x, p.y});
    Frames(4);
}
// Anchors at opposite corners with a zero size delta make the layer fill its parent, whatever size
// that has.
engine::GameObject* Layer(engine::Transform* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name);
    go->transform()->SetParent(parent, false);
    go->rectTransform()->SetAnchors({0, 0}, {1, 1});
    go->rectTransform()->SetSizeDelta({0, 0});
    return go;
}
// Looks only at the direct children of the popup layer, so main must set s_popPanel first. Null
// means no dialog is open, which the loops in main use as their test.
game::PearlRushPanel* OpenDialog() {
    for (engine::Transform* t : game::UILayers::s_popPanel->children())
        if (auto* p = t->gameObject()->GetComponent<game::PearlRushPanel>()) return p;
    return nullptr;
}

// Entries are in rank order, with progress falling by 40 a rank: 2360 for rank 1, 1200 for rank
// 30, 400 for rank 50. The player sits at index 29 under the same id that main gives to
// UserPrefsData.
game::RaceGroupList Group() {
    game::RaceGroupList g;
    g.groupId = 7001;
    for (int i = 1; i <= 50; ++i) {
        game::RaceRankEntry e;
        e.userId = i == 30 ? "demo-player" : "bot-" + std::to_string(i);
        e.nickName = i == 30 ? "Me" : "Player " + std::to_string(i);
        e.headId = std::to_string(i % 16);
        e.passVip = i == 2 ? 1 : 0;
        e.progress = 2400 - i * 40;
        g.rankList.push_back(e);
    }
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) g_out = argv[1];
    std::filesystem::create_directories(g_out);
    engine::MainThread::BindToCurrentThread();
    // The process id in the name keeps runs at the same time from sharing settings and saves.
    const auto dir = std::filesystem::temp_directory_path() / ("bubble-pearldemo-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Settings::Open((dir / "settings.sqlite").string());
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    // The game takes the network as reachable whatever the machine's real state, as the server is
    // local.
    engine::NetworkReachability::SetOverride(true);
    // Kept in a variable because the end of the run is reached later by advancing this clock, not
    // by waiting.
    auto clock = std::make_shared<engine::FakeWallClock>();
    engine::Clock::Set(clock);
    engine::InstallSdlGraphics();
    // The same size as the scaler's reference resolution below, so layout units and pixels match
    // one to one.
    g_device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
    engine::RenderSystem::Get().SetDevice(g_device.get());
    game::RegisterGameComponents();
    engine::Localization::LoadTables("Texts");
    engine::Localization::SetCurrentLanguage("English");

    support::FakeGameServer server;
    game::GameServiceConfig::SetCurrent(game::GameServiceConfig{});  // no content host: the app's copy
    game::JsonValueTypeRegistry::RegisterAll();
    game::ConfigRegistry::LoadAllConfigs();
    game::UserPrefsData::Instance().SetUserId("demo-player");
    game::HttpService::Instance().SetHttpConfig(server.Config(), game::ServerEnvironment::productionEnvironment);
    // This ranking is served until the second Answer for the same path replaces it near the end.
    server.Answer("POST", support::FakeGameServer::kActivityUpload, 200,
                  "{\"code\":200,\"data\":" + game::SaveDataSerializer::ToJson(Group()) + "}");

    // The scene: a canvas with the home stand-in and the popup layer.
    engine::GameObject* c = engine::GameObject::CreateUI("Canvas");
    c->AddComponent<engine::Canvas>()->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = c->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    c->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* ui = Layer(c->transform(), "GameUI");
    engine::GameObject* home = Layer(ui->transform(), "HomeStandIn");
    home->AddComponent<engine::Image>()->SetColor({0.35f, 0.62f, 0.86f, 1});
    engine::GameObject* column = engine::GameObject::CreateUI("LeftColumn");
    column->transform()->SetParent(home->transform(), false);
    column->rectTransform()->SetAnchors({0, 1}, {0, 1});
    column->rectTransform()->SetAnchoredPosition({100, -260});
    column->rectTransform()->SetSizeDelta({140, 400});
    game::UILayers::s_popPanel = Layer(ui->transform(), "PopPnl")->transform();
    ui->AddComponent<game::PanelMgr>();
    game::EnergyManager::Instance().InitEnergy(true);
    game::ItemManager::Instance().InitItem();
    Say("stand-in: the home page is not built; this scene holds its left-side column");

    // The run: an hour in, about a day left, signed up.
    game::PlayerDataHub::LoadPassedLevels();
    // Level 20 lies inside the 10-500 given as openLevel below.
    game::PlayerDataHub::MarkLevelsPassedUpTo(20);
    auto& pearl = game::PearlRushManager::Instance();
    pearl.OnSingletonInit();
    const int64_t now = game::TimeFormatUtil::GetServerNowSeconds();
    game::PearlRushConfig config;
    config.activityId = 7;
    config.activityName = "pearl-7";
    config.startTime = now - 3600;
    // 90061 s is 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second.
    config.endTime = now + 90061;
    config.openLevel = "10-500";
    config.hotUpdateAssetVersion = "1";
    // The index is the rank less one: ranks 1 to 3 get two items, ranks 4 to 40 one, and ranks 41
    // to 50 an empty string. The player's move from rank 30 to rank 1 therefore changes the reward
    // from one item to two.
    for (int i = 0; i < 50; ++i) config.awards.push_back(i < 3 ? "88888,500;99999,2" : i < 40 ? "88888,50" : "");
    pearl.MergeActivityConfig(config);
    Say(std::string("run taken: ") + (pearl.Config().activityId == 7 ? "yes" : "no"));
    // Sign-up is written straight into the state, with the same group id that Group returns.
    pearl.State().groupId = 7001;
    pearl.State().level = "L1";
    pearl.CheckPackage();
    Frames(3);
    Say(std::string("package ready: ") + (pearl.HotUpdateIsReady ? "yes" : "no"));

    auto* button = game::PearlRushHomeEntry::RefreshModuleButton(column->transform());
    if (!button) {
        Say("the entry button did not load");
        return 1;
    }
    // The ranking has to arrive before the button's texts are read; the 70 frames after it are a
    // little over one game second.
    Settle();
    Frames(70);
    Say("button: time \"" + button->TimeText->text() + "\", rank \"" + button->Text_Multiple->text() + "\"");
    Shot("pearl-home.png");

    Tap(button->transform());
    Frames(30);
    game::PearlRushPanel* dialog = OpenDialog();
    if (!dialog) {
        Say("the tap opened no dialog");
        return 1;
    }
    // A small nudge raises the first scroll event, which shows the pinned row.
    engine::ScriptedInput::Get().Drag(engine::When::Frame(engine::Time::frameCount() + 1), {360, 400}, {360, 410}, 4);
    Frames(60);
    Say(std::string("dialog: rank ") + std::to_string(dialog->myRankingIndex) + ", pinned " +
        (dialog->Go_MyRushRankingItem->activeSelf() ? "shown" : "hidden"));
    Shot("pearl-dialog.png");
    // Short drags until row 30 has come fully into view.
    const float viewH = dialog->transform()->Find("Frame/Img_contentBg")->AsRect()->size().y;
    // A row is taken as 133 units tall, so row 30 ends at 3990. Content offset plus view height is
    // the lowest visible point: with a view of 900, the loop stops once the offset reaches 3090.
    // Each drag moves 120 units, and the 40 frames after it let the scrolling settle. After 40
    // drags the run goes on regardless.
    for (int i = 0; i < 40; ++i) {
        if (dialog->Sc_ContentRect->content()->anchoredPosition().y + viewH >= 133 * 30) break;
        engine::ScriptedInput::Get().Drag(engine::When::Frame(engine::Time::frameCount() + 1), {360, 300}, {360, 420},
                                          10);
        Frames(40);
    }
    Frames(30);
    Say(std::string("after the drag: content y ") +
        std::to_string(dialog->Sc_ContentRect->content()->anchoredPosition().y) + ", pinned " +
        (dialog->Go_MyRushRankingItem->activeSelf() ? "shown" : "hidden"));
    Shot("pearl-dialog-drag.png");
    // The dialog must be gone before the run ends: the loop below stops as soon as any dialog is
    // open and would take this one for the one the button opens.
    Tap(dialog->transform()->Find("Frame/Close"));
    Frames(60);

    // The run ends while the button is on screen: the final ranking puts the player first.
    auto final = Group();
    // Only the two places are exchanged. Each entry keeps its own progress, so the player comes
    // first with 1200.
    std::swap(final.rankList[0], final.rankList[29]);
    server.Answer("POST", support::FakeGameServer::kActivityUpload, 200,
                  "{\"code\":200,\"data\":" + game::SaveDataSerializer::ToJson(final) + "}");
    // The end is two seconds ahead, so the button still sees a running event first. Each turn
    // moves the wall clock by one second and then runs up to 62 frames, just over one game second,
    // for the button to notice; four turns pass the end with time to spare.
    pearl.Config().endTime = game::TimeFormatUtil::GetServerNowSeconds() + 2;
    for (int i = 0; i < 4 && !OpenDialog(); ++i) {
        clock->Advance(1);
        for (int f = 0; f < 62 && !OpenDialog(); ++f) Frames(1);
    }
    // Fetched anew, as the old pointer belonged to the closed dialog and the loop may also have
    // ended without one.
    dialog = OpenDialog();
    Say("end actions of the button: " + std::to_string(button->EndActions()));
    Say(std::string("the button opened the dialog: ") + (dialog ? "yes" : "no"));
    if (!dialog) return 1;
    // The final ranking comes over the loopback connection in real time, hence the sleep in each
    // turn. At 1 ms or more a turn the wait is bounded at 3000 turns, and both the answer and the
    // list must be there before the picture.
    for (int i = 0; i < 3000 && (dialog->IsWaitingForRanking() || !dialog->m_Loopscroll); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames(10);
    Shot("pearl-end-dialog.png");
    // Waits for the claim itself rather than a fixed time, so the eight frames that follow count
    // from the popup's start and catch it still rising. The 80 frames further down let it come to
    // rest.
    for (int i = 0; i < 200 && !dialog->LastClaim(); ++i) Frames(1);
    Frames(8);
    Shot("pearl-end-reward-rise.png");
    if (dialog->LastClaim())
        Say("reward popup: box " + dialog->LastClaim()->boxName + ", items " +
            std::to_string(dialog->LastClaim()->items.size()) +
            ", from the box: " + (dialog->LastClaim()->fromBox ? "yes" : "no"));
    Frames(80);
    Shot("pearl-end-reward.png");
    // Open requests get their chance to finish before the popup and the dialog are destroyed.
    Settle();
    if (auto* popup = game::RewardClaimPanel::Current()) engine::Destroy(popup->gameObject());
    // The assignment is meant: the dialog is looked up again, and null skips the destroy if it has
    // already closed.
    if ((dialog = OpenDialog())) engine::Destroy(dialog->gameObject());
    Frames(5);
    // The refresh should now hide the entry. Its return value is ignored, and the pointer from the
    // first call is read below, which relies on that button still existing.
    game::PearlRushHomeEntry::RefreshModuleButton(column->transform());
    Frames(5);
    Say(std::string("collected: ") + (pearl.State().isGet ? "yes" : "no") + ", entry " +
        (button->gameObject()->activeSelf() ? "shown" : "gone"));
    Shot("pearl-home-after.png");
    return 0;
}
