/*
 * Gives each test its own settings database in a temporary directory and clears the stores and
 * engine around it. Reopen and Crash both open the same file again and differ in how the session
 * before it ends, so a test can compare what survives each.
 */
#pragma once
// A fresh stored-settings file per test, a stopped clock and fresh stores.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/UserPrefsData.h"

class StoredSettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("bubble-store-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_file = (m_dir / "settings.sqlite").string();
        // A failure here ends SetUp, and the test body is then skipped.
        ASSERT_TRUE(engine::Settings::Open(m_file));
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
    }
    void TearDown() override {
        engine::Log::SetCapture(false);
        ResetAll();
        std::error_code ec;
        // The error-code overload does not throw on file system errors, so a failed cleanup does
        // not fail the test.
        std::filesystem::remove_all(m_dir, ec);
    }

    static void ResetAll() {
        game::UserPrefsData::ResetForTests();
        game::LocalSaveStore::ResetForTests();
        game::PrefsStore::ResetForTests();
        game::RemoteConfigCache::ResetForTests();
        engine::Engine::Reset();
        engine::Application::ResetForTests();
        engine::Settings::DiscardForTests();
    }

    // Orderly close and open, as a restart after a normal exit.
    void Reopen() {
        engine::Settings::Close();
        ASSERT_TRUE(engine::Settings::Open(m_file));
    }
    // The process dies: whatever was not flushed is gone.
    void Crash() {
        // Only the settings are dropped and reopened; the store singletons are not reset here.
        engine::Settings::DiscardForTests();
        ASSERT_TRUE(engine::Settings::Open(m_file));
    }
    // Frames of 0.1 s of game time.
    static void Run(float seconds) { engine::Engine::Get().RunSeconds(seconds, 0.1f); }

    static bool Logged(const std::string& part) {
        for (const auto& l : engine::Log::Captured())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path m_dir;
    std::string m_file;
};
