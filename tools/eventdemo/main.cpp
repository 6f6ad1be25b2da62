// eventdemo: the live events headless against the loopback game server of the
// tests. A player past the first run comes home (the event managers' set-up
// and the activity refresh), then wins the current main-line level twice, as
// the level flow calls the pearl rush (the level's start, then the win step).
// The game's log goes to the console.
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
#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebClient.h"
#include "engine/run/MainThread.h"
#include "engine/storage/Settings.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/LiveEvents.h"
#include "game/events/PearlRushManager.h"
#include "game/framework/GameMode.h"
#include "game/framework/JsonValueTypeRegistry.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"
#include "game/framework/UserPrefsData.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HttpService.h"
#include "support/FakeGameServer.h"

namespace {

// Runs frames until done() holds or the real-time limit passes. The condition is tested first, so
// no frame runs if it already holds. A timeout is not reported: the caller simply goes on. Each
// frame advances the game by 20 ms but sleeps only about 2 ms, so game time can run up to ten
// times faster than real time.
void Pump(const std::function<bool()>& done, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::Engine::Get().RunFrames(1, 0.02f);
        // Gives replies real time to arrive, which game time alone would not.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
// Waits up to five real seconds for the open requests, then runs half a second of game time.
// Requests started in that second part are not waited for.
void Settle() {
    Pump([] { return engine::WebClient::InFlightCount() == 0; }, 5000);
    engine::Engine::Get().RunSeconds(0.5f, 0.05f);  // the activity routine's two waits
}

void Say(const std::string& line) { std::printf("---- %s\n", line.c_str()); }

// What the level flow calls for one won main-line level.
void WinCurrentLevel() {
    // Read once, before the result is recorded, so the messages, the record and the pearl rush
    // check all speak of the same level.
    const int32_t level = game::PlayerDataHub::GetCurrentLevel();
    Say("level " + std::to_string(level) + " starts");
    game::PearlRushManager::Instance().OnMainLineLevelStart();
    Say("level " + std::to_string(level) + " won");
    game::PlayerDataHub::RecordLevelResult(level, 3, 1200);
    game::PearlRushManager::Instance().PearlRushCheck(level);
    Settle();
}

}  // namespace

int main() {
    engine::MainThread::BindToCurrentThread();
    const auto dir = std::filesystem::temp_directory_path() / ("bubble-eventdemo-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // A folder per process keeps the demo's data apart from other runs. The settings database lies
    // in it too and goes with it at the end.
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Settings::Open((dir / "settings.sqlite").string());
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    engine::NetworkReachability::SetOverride(true);

    support::FakeGameServer server;
    const int64_t now = engine::Clock::UtcNowSeconds();
    // The server's clock runs five seconds ahead of the local one. It is set in milliseconds,
    // while the activity times below are in seconds.
    server.SetTimestampMs((now + 5) * 1000);
    // The window opened an hour ago and closes in 6 * 86400 = 518400 seconds, so the activity is
    // running during the demo.
    server.SetActivityData(
        R"({"PearlRush":{"activityId":3001,"activityName":"PearlRush","startTime":)" + std::to_string(now - 3600) +
        R"(,"endTime":)" + std::to_string(now + 6 * 86400) +
        R"(,"forbiddenTime":0,"openLevel":"5-99999","hotUpdateAssetVersion":"1","groupingConfig":"default",)"
        R"("awards":["88888,500;10001,1","88888,300","88888,200"]}})");
    game::GameServiceConfig config;
    config.isDebug = true;
    game::GameServiceConfig::SetCurrent(config);
    game::JsonValueTypeRegistry::RegisterAll();
    game::ConfigRegistry::LoadAllConfigs();
    // The same id is used at the end to ask the server for the score, so the two must agree.
    game::UserPrefsData::Instance().SetUserId("demo-player");
    game::UserPrefsData::Instance().SetGroupId("1");
    game::HttpService::Instance().SetHttpConfig(server.Config(), game::ServerEnvironment::productionEnvironment);
    game::HttpService::Instance().OnInit();
    Settle();

    // Past the first run: twelve levels passed.
    game::PlayerDataHub::LoadPassedLevels();
    game::PlayerDataHub::MarkLevelsPassedUpTo(12);
    int refreshes = 0;
    // The listener holds a reference to the local counter, which therefore has to outlive every
    // frame that can raise the event.
    game::UIEventDispatcher::Instance().AddListener(
        game::UIEventIds::RefreshMainActivity, game::UIEventHandler([&refreshes](game::UIEventArgs&) {
            Say("RefreshMainActivity (120) #" + std::to_string(++refreshes));
        }));

    Say("home starts");
    game::LiveEvents::OnHomeStart();
    Settle();
    // Requests for the app config are left out of the listing.
    for (const auto& r : server.Requests())
        if (r.path != support::FakeGameServer::kAppConfig) Say("server got " + r.method + " " + r.path + " " + r.body);
    // Cleared here and after each win, so every listing shows only the requests of its own step.
    server.loopback().ClearRequests();
    game::PearlRushManager& pearl = game::PearlRushManager::Instance();
    Say("merged: activityId " + std::to_string(pearl.Config().activityId));

    for (int win = 0; win < 2; ++win) {
        WinCurrentLevel();
        for (const auto& r : server.Requests()) Say("server got " + r.method + " " + r.path + " " + r.body);
        server.loopback().ClearRequests();
    }
    // The score is read from the server's side, the rank from the game's own manager.
    Say("score on the server: " + std::to_string(server.ScoreOf("demo-player")) +
        ", rank in the group: " + std::to_string(pearl.GetMyRankIndex()));

    // Open requests are dropped before the engine is reset, and the settings are let go before the
    // folder with their database is deleted.
    engine::WebClient::AbortAll();
    engine::Engine::Reset();
    engine::Settings::DiscardForTests();
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw and the exit code stays 0.
    std::filesystem::remove_all(dir, ec);
    return 0;
}
