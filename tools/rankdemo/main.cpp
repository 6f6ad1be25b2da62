// rankdemo: the leaderboards headless against the loopback game server of the
// tests, in the software renderer at 720 x 1280. The server holds a world list
// of 1,000 players without the player and a country list of 40 with them.
// Writes, into the folder given (default: the working folder):
//   rank-popup-world.png     the popup after the world download
//   rank-popup-country.png   after a scripted tap on the country tab
//   rank-page-world.png      the menu after "ChangeMainTab" 3
//   rank-page-drag.png       during a drag of its list (the jump buttons shown)
//   rank-loading.png         the popup's loading mask, the server stalled
//   rank-timeout.png         the tip 10 s later
// and prints the stored "RankData" lists' digest before and after drawing.
#include <unistd.h>

#include <cstdlib>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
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
#include "game/GameComponents.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/RankUIPanel.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/JsonValueTypeRegistry.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/ResMgr.h"
#include "game/framework/UserPrefsData.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HttpService.h"
#include "support/FakeGameServer.h"

namespace {

std::filesystem::path g_out = ".";
// Owned here and lent to RenderSystem as a raw pointer, which main clears before the device is
// freed.
std::unique_ptr<engine::SdlRenderDevice> g_device;

void Say(const std::string& line) {
    std::printf("---- %s\n", line.c_str());
    std::fflush(stdout);
}

void Frames(int n) { engine::Engine::Get().RunFrames(n, 1.0f / 60); }

// Runs frames until the condition holds or the real-time limit passes, and doesn't tell the caller
// which. The condition is tested first, so one that already holds costs no frame. Each pass sleeps
// at least 2 ms but counts as 1/60 s for the engine: a full 5,000 ms wait can run up to about
// 2,500 frames, over 40 s of engine time.
void Pump(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::Engine::Get().RunFrames(1, 1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
// Returns early only if the requests have already been sent: with none in flight yet, it runs just
// its 30 closing frames. Callers therefore run a few frames first.
void Settle() {
    Pump([] { return engine::WebClient::InFlightCount() == 0; }, 5000);
    Frames(30);
}

void Shot(const std::string& name) {
    // One more frame, so that changes made since the last one are in the picture.
    Frames(1);
    engine::RenderSystem::Get().RenderFrame();
    engine::PixelImage img;
    std::string error;
    const std::string file = (g_out / name).string();
    if (!g_device->ReadPixels(img) || !engine::ImageCodec::SavePng(img, file, error))
        Say("cannot write " + file + ": " + error);
    else Say("wrote " + file);
}

// Builds a server answer of n players, best first. The offset shifts ids, names and levels
// together, so an entry keeps its data wherever the list begins. With n = 0 the result is "[]".
// The player's id is inserted without escaping and must not contain quotes.
std::string ListJson(int n, int offset, bool withPlayer, const std::string& playerMid) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) {
        // The player takes the 12th place, so a list needs at least 12 entries to hold them.
        const bool me = withPlayer && i == 11;
        // Levels fall by 2 per place, which keeps the list sorted without ties: 3000 for the first
        // entry, 2978 for the player at i = 11 and 1002 for the last of 1,000. The stars are three
        // times the level, so they give the same order.
        const int level = 3000 - 2 * (i + offset);
        // The comma goes before each entry but the first. Head ids run through all 16 values from
        // 0 to 15 before repeating (0, 5, 10, 15, 4 and so on), and every ninth entry, from i = 4
        // on, has badge 3.
        out += std::string(i ? "," : "") + "{\"mid\":\"" + (me ? playerMid : "srv-" + std::to_string(i + offset)) +
               "\",\"nikeName\":\"" + (me ? "Me" : "Player " + std::to_string(i + offset + 1)) +
               "\",\"headId\":" + std::to_string((i * 5) % 16) + ",\"starAmount\":" + std::to_string(3 * level) +
               ",\"maxLevel\":" + std::to_string(level) + ",\"badge\":" + std::to_string(i % 9 == 4 ? 3 : 0) + "}";
    }
    return out + "]";
}

// A digest of the stored lists: sizes, the 1000th world entry and the own entry's rank.
void DumpRankData(const char* when) {
    // Needs InitRankData to have run, as the pointer is used unchecked. The sizes come from the
    // lists in memory, while the byte count and hash come from the saved text, so a change in
    // either shows. Equal hashes before and after drawing mean that drawing left the saved text as
    // it was. Compare them within one run only: std::hash need not give the same value in another.
    const auto& data = *game::PlayerDataHub::m_AllRankData;
    const std::string text = game::LocalSaveStore::Instance().Get(game::PlayerDataHub::RankDataKey, std::string());
    Say(std::string("RankData ") + when + ": world " + std::to_string(data.WorldRankPackModels.size()) +
        " (last: " + (data.WorldRankPackModels.empty() ? "-" : data.WorldRankPackModels.back().mid) + "), country " +
        std::to_string(data.LocalityRankPackModels.size()) + ", own RankNum " +
        std::to_string(data.m_RankData.RankNum) + ", stored text " + std::to_string(text.size()) + " bytes, hash " +
        std::to_string(std::hash<std::string>{}(text)));
}

engine::Transform* MakeCanvas() {
    engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Equal to the device size, so a canvas unit is a pixel and Tap can pass widget positions on
    // unchanged.
    scaler->referenceResolution = {720, 1280};
    go->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return go->transform();
}

// Puts a prefab under the canvas and stretches it over the whole area: anchors at opposite
// corners, both offsets zero. Returns null if the prefab can't be loaded.
engine::GameObject* Load(const char* path, engine::Transform* canvas) {
    engine::GameObject* go = game::ResMgr::Instance().Load<engine::GameObject>(path);
    if (!go) return nullptr;
    go->transform()->SetParent(canvas, false);
    auto* rt = go->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return go;
}

// A tap on the middle of a widget, in design units.
void Tap(engine::Transform* t) {
    const engine::Vector3 p = t->position();
    engine::ScriptedInput::Get().Click(engine::When::Frame(engine::Time::frameCount() + 1), {p.x, p.y});
    Frames(4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) g_out = argv[1];
    // Set before the game reads the country, and replacing any value already there, so the run
    // gives the same country on every machine.
    setenv("BUBBLE_COUNTRY", "DE", 1);  // the desktop device's country
    std::filesystem::create_directories(g_out);
    engine::MainThread::BindToCurrentThread();
    // A folder of its own for each process, so no rank data from an earlier run can take the place
    // of the downloads.
    const auto dir = std::filesystem::temp_directory_path() / ("bubble-rankdemo-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Settings::Open((dir / "settings.sqlite").string());
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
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
    game::HttpService::Instance().SetHttpConfig(server.Config(), game::ServerEnvironment::productionEnvironment);
    game::HttpService::Instance().OnInit();
    Settle();

    game::PlayerDataHub::LoadPassedLevels();
    game::PlayerDataHub::MarkLevelsPassedUpTo(40);
    // Has to come before the lists are built: the player's id is read from this data and written
    // into the country list, so that the game can find its own entry there.
    game::PlayerDataHub::InitRankData();
    game::PlayerDataHub::m_AllRankData->m_RankData.nikeName = "Me";
    const std::string mid = game::PlayerDataHub::m_AllRankData->m_RankData.mid;
    // Both lists must be in place before the popup opens, since that starts the download. The
    // country list is stored under the same code that the game reports for this device.
    server.SetWorldRank(ListJson(1000, 0, false, mid));
    server.SetCountryRank(game::DeviceInfo::GetCountryCode(), ListJson(40, 0, true, mid));
    Say("player " + mid + " in country \"" + game::DeviceInfo::GetCountryCode() + "\"");

    engine::Transform* canvas = MakeCanvas();
    Say("the popup opens (world due: a download)");
    engine::GameObject* popup = Load("Prefabs/Panel/RankUIPanel", canvas);
    // Gives the popup time to start its request; otherwise Settle could find nothing in flight and
    // return too soon.
    Frames(2);
    Settle();
    DumpRankData("after the downloads");
    auto* panel = popup->GetComponent<game::RankUIPanel>();
    Say("popup world rows: " + std::to_string(panel->m_listShowingRankPack.size()) +
        ", pinned shown: " + (panel->m_MyRankTrans->gameObject()->activeSelf() ? "yes" : "no"));
    Shot("rank-popup-world.png");
    Say("a jump to the end of the world list");
    // Calls the handler of the jump button directly; the 90 frames give the scroll 1.5 s to reach
    // the end.
    panel->OnDownButtonClick();
    Frames(90);
    Shot("rank-popup-world-end.png");
    Say("a tap on the country tab");
    // Goes through the input system, unlike the jump above, so the tab's hit area is exercised
    // too. The frames run by Tap let the country request start before Settle looks for it.
    Tap(panel->ExBtn_Country->transform());
    Settle();
    Say(std::string("popup type now ") + (panel->m_emRankType == game::RankType::Locality ? "country" : "world") +
        ", rows " + std::to_string(panel->m_listShowingRankPack.size()));
    DumpRankData("after the country download");
    Shot("rank-popup-country.png");
    // To be read against the digest before the shot: the same hash shows that drawing the rows
    // didn't alter the stored lists.
    DumpRankData("after the popup drew");
    // The panel pointer belongs to this popup and must not be used from here on, not even when
    // popup is assigned again below.
    engine::Destroy(popup);
    Frames(2);

    Say("the menu, then \"ChangeMainTab\" 3");
    engine::GameObject* menu = Load("Prefabs/Panel/MainMenuUIPanel", canvas);
    // Lets the menu start up before the event is sent, so that its listeners are in place.
    Frames(3);
    game::GameEventBus::Instance().Send("ChangeMainTab", int32_t{3});
    Frames(40);
    Shot("rank-page-world.png");
    Say("a drag up the page's list");
    // Moves the pointer 400 pixels up along the middle column of the 720-pixel screen, starting
    // with the next frame.
    engine::ScriptedInput::Get().Drag(engine::When::Frame(engine::Time::frameCount() + 1), {360, 500}, {360, 900}, 12);
    Frames(16);
    Shot("rank-page-drag.png");
    DumpRankData("after the page drew");
    engine::Destroy(menu);
    Frames(2);

    Say("the server stalls; the world list is due again");
    // A last download at time 0 is long past, so the next popup asks for the world list again
    // instead of showing the stored one.
    game::PlayerDataHub::m_AllRankData->succeedPullWorldRankTime = 0;
    // Switched before the popup loads; otherwise the answer could arrive and the loading mask
    // would be gone before the shot.
    server.loopback().SetMode(support::Misbehaviour::Stall);
    popup = Load("Prefabs/Panel/RankUIPanel", canvas);
    // A fixed number of frames instead of Settle, which would wait out its full 5 s on the stalled
    // request and run engine time past the loading state.
    Frames(30);
    Shot("rank-loading.png");
    Say("10 s later");
    // 600 frames of 1/60 s are 10 s of engine time, run without sleeping. With the 31 frames
    // before, the popup has been open for about 10.5 s when the tip is shot.
    Frames(600);
    Shot("rank-timeout.png");
    // Frees the held answers, then drops the requests still open, so that none is left in flight
    // when the engine is torn down.
    server.loopback().ReleaseStalls();
    engine::WebClient::AbortAll();
    Frames(2);
    DumpRankData("at the end");

    // The engine goes first, while the device its objects draw with still exists; the device is
    // freed once RenderSystem no longer points to it, and the settings are closed before their
    // folder is deleted.
    engine::Engine::Reset();
    engine::RenderSystem::Get().SetDevice(nullptr);
    g_device.reset();
    engine::Settings::DiscardForTests();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
