/*
 * Checks the key and value store over engine::Settings and the typed user record kept in it.
 * Values written through one layer are often read back through the other, so the key format and
 * the stored type are checked along with the round trip. Simulated time drives the saving, and
 * Crash and Reopen show what is still there afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/storage/Settings.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/UserPrefsData.h"
#include "game/support/StoredSettingsFixture.h"

using game::PrefsStore;
using game::UserPrefsData;

class PrefsStoreTest : public StoredSettingsFixture {};

TEST_F(PrefsStoreTest, KeysArePrefixSlashKey) {
    auto& prefs = PrefsStore::Instance();
    prefs.Set("version_code", 12);
    prefs.Set("user_id", "u1", "p");
    EXPECT_EQ(engine::Settings::GetInt("/version_code"), 12);
    EXPECT_EQ(engine::Settings::GetString("p/user_id"), "u1");
    // Without a prefix the key is "/user_id", which is not the "p/user_id" written above.
    EXPECT_FALSE(prefs.HasKey("user_id"));
    EXPECT_EQ(prefs.Get("user_id", "", "p"), "u1");
    prefs.Set("FightDebugHide", true);
    EXPECT_EQ(engine::Settings::GetInt("/FightDebugHide"), 1);
    // A bool is stored as the integer 1, and a stored 2 does not read as true.
    engine::Settings::SetInt("/FightDebugHide", 2);
    EXPECT_FALSE(prefs.Get("FightDebugHide", false));
}

TEST_F(PrefsStoreTest, UnsupportedKindsAreLogged) {
    auto& prefs = PrefsStore::Instance();
    // A type the store cannot hold gives back the caller's default and logs the type's name.
    EXPECT_EQ(prefs.Get("pos", engine::Vector2{1, 2}), (engine::Vector2{1, 2}));
    EXPECT_TRUE(Logged("Vector2__ PlayPrefs中没有此数据类型，请检查"));
    prefs.Set("pos", engine::Vector2{3, 4});
    EXPECT_TRUE(Logged("Vector2___ PlayPrefs 不兼容此类型"));
    EXPECT_FALSE(prefs.HasKey("pos"));
}

TEST_F(PrefsStoreTest, PerFrameSaveFlushesTheSecondOfTwoQuickWrites) {
    auto& prefs = PrefsStore::Instance();
    Run(1.5f);
    prefs.Set("k_repoAd", 1);  // flushes: more than a second since start
    EXPECT_FALSE(engine::Settings::HasUnsavedChanges());
    Run(0.2f);
    // Only 0.2 s after the last flush, so the value is set but not yet saved.
    prefs.Set("k_repoAd", 2);
    EXPECT_TRUE(engine::Settings::HasUnsavedChanges());
    // Twelve steps of 0.1 s carry the time past one second since the flush, so an unforced save
    // goes through.
    for (int frame = 0; frame < 12; ++frame) {  // the outside-services manager's per-frame call
        Run(0.1f);
        prefs.Save(false);
    }
    EXPECT_FALSE(engine::Settings::HasUnsavedChanges());
    Crash();
    EXPECT_EQ(prefs.Get("k_repoAd", 0), 2);
}

TEST_F(PrefsStoreTest, UserPrefsDataDefaultsAndInstallTime) {
    auto& user = UserPrefsData::Instance();
    EXPECT_EQ(user.GetUserId(), "");
    EXPECT_EQ(user.GetReportWatchAD(), 0);
    EXPECT_FALSE(user.GetReportTrackerFirstDayVideo());
    EXPECT_EQ(user.GetFirstInstallTime(), 0);

    user.SetUserId("12345");
    user.SetFirstInstallTime(1767225600);
    user.SetReportFirstDayVideo(true);
    user.SetOpenTimes(user.GetOpenTimes() + 1);
    Reopen();
    EXPECT_EQ(engine::Settings::GetString("/user_id"), "12345");
    EXPECT_EQ(engine::Settings::GetString("/key_first_install_time"), "1767225600");
    EXPECT_EQ(user.GetFirstInstallTime(), 1767225600);
    EXPECT_TRUE(user.GetReportFirstDayVideo());
    EXPECT_EQ(engine::Settings::GetInt("/Open_Times"), 1);

    // Text that is no number reads as 0, the same as a time never set; only the log tells them
    // apart.
    engine::Settings::SetString("/key_first_install_time", "soon");
    EXPECT_EQ(user.GetFirstInstallTime(), 0);
    EXPECT_TRUE(Logged("first install time \"soon\" is not a number"));
}
