/*
 * Gives launch tests a start-up environment that is rebuilt around each case. SetUp clears the
 * global state, picks a data folder for the case and opens the runtime on it, and TearDown clears
 * the state again and deletes the folder. Restart repeats the clear and open steps on the same
 * folder, so a test can check what survives from one launch to the next. The data folder and the
 * root list are the state carried across that restart. A derived fixture that overrides SetUp or
 * TearDown has to call these versions too.
 */
#pragma once
// A fresh runtime per case with the launch fixtures as the only asset root
// (tests/engine/fixtures/launch), the game's components registered and the
// start-up singletons forgotten.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/storage/Settings.h"
#include "game/GameComponents.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/PearlRushManager.h"
#include "game/events/RequestActivityManager.h"
#include "game/framework/ActionQueue.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/MainThreadDispatcher.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/SdkConfigAccess.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UILayers.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/startup/AndroidAssetQuery.h"
#include "game/startup/GameController.h"
#include "game/startup/GameServerApi.h"
#include "game/startup/GameService.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HotUpdateAssetsManager.h"
#include "game/startup/HttpService.h"
#include "game/startup/LaunchStandIns.h"
#include "platform/ads/AdService.h"

namespace game::testing {

inline std::string LaunchFixtureRoot() { return std::string(BUBBLE_TEST_DIR) + "/engine/fixtures/launch"; }

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running at the same time apart, and the suite and
        // case names separate cases within one process. Case Boots of suite LaunchTest in process
        // 4242 gets bubble-launch-4242-LaunchTest-Boots.
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("bubble-launch-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // A folder left by an earlier run with the same name would make a first launch look like a
        // later one.
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        // Has to be read before OpenRuntime points the path at the case's folder, as TearDown puts
        // this value back.
        m_savedDataPath = engine::Application::persistentDataPath();
        m_roots = {LaunchFixtureRoot()};
        OpenRuntime();
        // Capture starts after the runtime is open, so lines logged while opening it are not what
        // LogContains and LogCount search.
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
    }
    // The process ends after a normal exit and starts again on the same data folder.
    void Restart() {
        // Closing comes before ResetAll, which ends by discarding the settings; TearDown skips the
        // close because its data is deleted anyway. Captured log lines are not cleared here, so
        // counts run across both launches.
        engine::Settings::Close();
        ResetAll();
        OpenRuntime();
    }
    void UseRoots(std::vector<std::string> roots) {
        // The list is kept as well as applied, so a later Restart opens with these roots and not
        // the default fixture root.
        m_roots = std::move(roots);
        engine::Resources::SetRoots(m_roots);
    }
    void TearDown() override {
        ResetAll();
        engine::Log::SetCapture(false);
        engine::Application::SetPersistentDataPath(m_savedDataPath);
        std::error_code ec;
        // The error_code overload keeps a failed delete from throwing out of TearDown; the result
        // is ignored.
        std::filesystem::remove_all(m_dataDir, ec);
    }
    std::filesystem::path m_dataDir;
    // With the default step, Frames(50) advances by 50 x 0.02 = 1.0 in total.
    static void Frames(int n, float dt = 0.02f) { engine::Engine::Get().RunFrames(n, dt); }
    static void Frame(float dt = 0.02f) { engine::Engine::Get().Step(dt); }
    static bool LogContains(const std::string& part) {
        for (auto& l : engine::Log::Captured())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Counts matching lines, not occurrences: a line holding the text twice adds one.
    static int LogCount(const std::string& part) {
        int n = 0;
        for (auto& l : engine::Log::Captured())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

private:
    std::string m_savedDataPath;
    std::vector<std::string> m_roots;
    void OpenRuntime() {
        // The data path is set before the components are registered and the roots applied, so
        // nothing in those steps sees the previous path.
        engine::Application::SetPersistentDataPath(m_dataDir.string());
        engine::Settings::Open((m_dataDir / "settings.sqlite").string());
        RegisterGameComponents();
        engine::Resources::SetRoots(m_roots);
        engine::Resources::ResetForTests();
    }
    // Runs before the first open as well as after a case, so each reset here must cope with state
    // that was never set up. A new singleton that start-up touches needs its reset added here, or
    // its state leaks into the next case and through Restart.
    static void ResetAll() {
        PearlRushManager::ResetForTests();  // before the dispatcher it listens on
        engine::Engine::Reset();
        RequestActivityManager::ResetForTests();
        engine::Application::ResetForTests();
        PoolRegistry::ResetForTests();
        UILayers::ResetForTests();
        GameService::ResetForTests();
        GameServiceConfig::ResetForTests();
        HttpService::ResetForTests();
        HotUpdateAssetsManager::ResetForTests();
        engine::AssetPackages::ResetForTests();
        GameServerApi::ResetForTests();
        ConfigRegistry::ResetForTests();
        GameController::ResetForTests();
        GameEventBus::ResetForTests();
        UIEventDispatcher::ResetForTests();
        ActionQueue::ResetForTests();
        IEnumeratorHelper::ResetForTests();
        AndroidAssetQuery::ResetForTests();
        LevelManager::ResetForTests();
        PlayerDataHub::ResetForTests();
        LocalSaveStore::ResetForTests();
        standin::ResetForTests();
        engine::Screen::ResetForTests();
        DeviceInfo::ResetForTests();
        PrefsStore::ResetForTests();
        RemoteConfigCache::ResetForTests();
        AdMediationManager::ResetForTests();
        MainThreadDispatcher::ResetForTests();
        platform::AdServices::Reset();
        SdkConfigAccess::SetForTests(std::nullopt);
        // Removes a clock that a test may have installed, so it is not used after that test ends.
        engine::Clock::Set(nullptr);
        engine::Settings::DiscardForTests();
    }
};

}  // namespace game::testing
