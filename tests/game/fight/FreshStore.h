#pragma once
// Stored settings of their own for a fight-layer test, so items and grants
// bought in one run are not found by the next.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/storage/Settings.h"
#include "game/framework/LocalSaveStore.h"

namespace game::testing {

class FreshStore {
public:
    void Open() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("bubble-fight-store-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        LocalSaveStore::ResetForTests();
        ASSERT_TRUE(engine::Settings::Open((m_dir / "settings.sqlite").string()));
    }
    void Close() {
        LocalSaveStore::ResetForTests();
        engine::Settings::Close();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::filesystem::path m_dir;
};

}  // namespace game::testing
