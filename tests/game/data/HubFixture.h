#pragma once
// The player data hub on a fresh data folder: stored settings, a stopped wall
// clock, a fixed device (version code 10203), the game's built-in tables and
// levels, the client pointed at a fake game server, and every hub record empty.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/analytics/TallomereEventTrack.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/data/TaskDataManager.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/HomePopupSequencer.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/startup/GameController.h"
#include "game/startup/GameServerApi.h"
#include "game/startup/GameServerFixture.h"
#include "game/startup/LaunchStandIns.h"
#include "game/support/RecordingTracker.h"
#include "platform/Services.h"

class HubTest : public GameServerTest {
protected:
    void SetUp() override {
        GameServerTest::SetUp();
        ResetHub();
        m_savedDataPath = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(m_dir.string());
        engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
        engine::Resources::ResetForTests();
        clock = std::make_shared<engine::FakeWallClock>();
        engine::Clock::Set(clock);
        game::GameServiceConfig::SetCurrent(game::GameServiceConfig{});
        Http();
        game::UserPrefsData::Instance().SetUserId("u-1");
        game::UserPrefsData::Instance().SetGroupId("1");
        game::ConfigRegistry::LoadAllConfigs();
        platform::Services::ResetForTests();
        game::ProgressionAnalytics::Initialize();
        analytics = RecordingTracker::Attach();
    }
    void TearDown() override {
        ResetHub();
        platform::Services::ResetForTests();
        engine::Clock::Set(nullptr);
        engine::Application::SetPersistentDataPath(m_savedDataPath);
        GameServerTest::TearDown();
    }
    static void ResetHub() {
        game::PlayerDataHub::ResetForTests();
        game::TaskDataManager::ResetForTests();
        game::HomePopupSequencer::m_nTotalPopWindow = 0;
        game::HomePopupSequencer::nMaxPopWinwodCount = 1;
        game::GameServerApi::ResetForTests();
        game::GameEventBus::ResetForTests();
        game::LevelManager::ResetForTests();
        game::GameController::ResetForTests();
        game::standin::ResetForTests();
        game::EventLogSender::ResetForTests();
        game::TallomereEventTrack::ResetForTests();
        game::TimeFormatUtil::serverTimestamp = 0;
    }
    // The analytics hub's named events as the event sender passed them on ("name=value").
    const std::vector<std::string>& Analytics() const { return *analytics; }
    std::shared_ptr<std::vector<std::string>> analytics;

    // The design events the progression analytics service received, oldest first.
    static std::vector<std::string> DesignEvents() {
        return platform::Services::LocalProgression()->journal().Names("DesignEvent");
    }

    // Stores a table as if the server had delivered it.
    static void SetRemoteTable(const std::string& key, const std::string& json) {
        auto tree = game::SaveDataSerializer::ParseTree("{\"" + key + "\":" + json + "}");
        game::RemoteConfigCache::SetConfigValue(key, *tree);
    }
    // A small level text: `rows` rows of colour balls and the given moves.
    static std::string LevelText(int number, int moves, int difficulty = 0,
                                 game::LevelMode mode = game::LevelMode::ClearAll) {
        game::LevelInfo level;
        level.LevelNumber = number;
        level.Mode = mode;
        level.Difficult = difficulty;
        level.Columns = 3;
        level.Rows = 1;
        level.ActionNumber = moves;
        level.TileRows.push_back(
            game::LevelRow{{game::TileInfo(game::BallType::BaseColor, 1, game::BallCoverType::None),
                            game::TileInfo(game::BallType::BaseColor, 2, game::BallCoverType::None),
                            game::TileInfo(game::BallType::BaseColor, 3, game::BallCoverType::None)}});
        return game::LevelFile::ToLevelText(level);
    }
    // An asset in a root in front of the game's own (reloaded on the next load).
    void WriteAsset(const std::string& path, const std::string& text) {
        const std::filesystem::path file = m_dir / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        engine::Resources::SetRoots({(m_dir / "assets").string(), BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
        engine::Resources::ResetForTests();
    }
    static void Frames(int n) { engine::Engine::Get().RunFrames(n, 0.02f); }
    static int LogCount(const std::string& part) {
        int n = 0;
        for (const auto& l : engine::Log::Captured())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

    // Every dispatch of the event from now on, its arguments read as A...
    template <class... A> std::vector<std::tuple<A...>>& Record(const char* eventName) {
        auto seen = std::make_shared<std::vector<std::tuple<A...>>>();
        m_records.push_back(seen);
        game::GameEventBus::Instance().AddListener(eventName, [raw = seen.get()](game::EventArgs& args) {
            raw->push_back(ReadArgs<A...>(args, std::index_sequence_for<A...>{}));
        });
        return *seen;
    }
    // Whole seconds of game time, the wall clock moving with them.
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(1);
            engine::Engine::Get().RunSeconds(1.0f, 0.25f);
        }
    }
    // Levels 1..n passed (and saved), as the GM tools do it.
    static void PassLevels(int n) {
        game::PlayerDataHub::LoadPassedLevels();
        game::PlayerDataHub::MarkLevelsPassedUpTo(n);
    }
    static std::string Stored(const char* key) { return game::LocalSaveStore::Instance().Get(key, std::string()); }

    std::shared_ptr<engine::FakeWallClock> clock;

private:
    template <class... A, size_t... I>
    static std::tuple<A...> ReadArgs(game::EventArgs& args, std::index_sequence<I...>) {
        return std::tuple<A...>(args.Get<A>(I)...);
    }

    std::string m_savedDataPath;
    std::vector<std::shared_ptr<void>> m_records;
};
