// Typed stored settings of the ad caps: each type by its default, without the
// locale, saved at once.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>

#include "game/shop/ads/MediationPrefs.h"
#include "game/support/StoredSettingsFixture.h"

using namespace game;

namespace {

using MediationPrefsTest = StoredSettingsFixture;

TEST_F(MediationPrefsTest, EachTypeGoesBackAsWrittenAndOthersAreIgnored) {
    // A comma decimal separator must not reach the stored texts.
    const char* had = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = had ? had : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    MediationPrefs::SetValue("i", std::any(int32_t{-7}));
    MediationPrefs::SetValue("b", std::any(true));
    MediationPrefs::SetValue("f", std::any(2.5f));
    MediationPrefs::SetValue("d", std::any(0.1));
    // This is 2^53 + 1, which a double cannot hold; a value stored by way of a double would come
    // back ending in 992.
    MediationPrefs::SetValue("l", std::any(int64_t{9007199254740993}));
    MediationPrefs::SetValue("s", std::any(std::string("12:30")));
    // No save is called here, so SetValue must have saved each value itself.
    EXPECT_FALSE(engine::Settings::HasUnsavedChanges());
    MediationPrefs::SetValue("other", std::any('x'));
    MediationPrefs::SetValue("none", std::any());
    EXPECT_FALSE(engine::Settings::HasKey("other"));
    EXPECT_FALSE(engine::Settings::HasKey("none"));

    EXPECT_EQ(MediationPrefs::GetValue<int32_t>("i", 0), -7);
    EXPECT_TRUE(MediationPrefs::GetValue<bool>("b", false));
    EXPECT_EQ(MediationPrefs::GetValue<float>("f", 0), 2.5f);
    EXPECT_EQ(MediationPrefs::GetValue<double>("d", 0), 0.1);
    // The stored text is the short form with a point, in spite of the comma locale.
    EXPECT_EQ(engine::Settings::GetString("d"), "0.1");
    EXPECT_EQ(MediationPrefs::GetValue<int64_t>("l", 0), 9007199254740993);
    EXPECT_EQ(MediationPrefs::GetValue<std::string>("s", ""), "12:30");
    EXPECT_EQ(MediationPrefs::GetValue<char>("other", 'q'), 'q');
    EXPECT_FALSE(MediationPrefs::GetValue("none", std::any()).has_value());

    // Only 1 reads as true; an unreadable number gives the default.
    engine::Settings::SetInt("b", 2);
    // The default is true, so false here proves that the 2 was read and not passed over as
    // missing.
    EXPECT_FALSE(MediationPrefs::GetValue<bool>("b", true));
    engine::Settings::SetString("d", "0,5");
    // The text is refused as a whole: reading only up to the comma would give 0, not the default
    // 3.
    EXPECT_EQ(MediationPrefs::GetValue<double>("d", 3.0), 3.0);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST_F(MediationPrefsTest, TheCapTextsReadEmptyUntilWritten) {
    MediationPrefs& p = MediationPrefs::Instance();
    EXPECT_EQ(p.VideoCapTime(), "");
    p.SetVideoCapTime("3");
    p.SetInterResetTime("2026-12-30");
    EXPECT_EQ(engine::Settings::GetString("video_cap_time"), "3");
    EXPECT_EQ(engine::Settings::GetString("inter_reset_time"), "2026-12-30");
    EXPECT_EQ(p.VideoCapTime(), "3");
    // Still empty after the interstitial reset time was written, so the two formats do not share a
    // key.
    EXPECT_EQ(p.VideoResetTime(), "");
    EXPECT_EQ(p.InterCapTime(), "");
}

}  // namespace
