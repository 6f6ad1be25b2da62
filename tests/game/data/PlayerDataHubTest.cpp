// The hub's core: the refresh and the first login of the day, the common
// flags, the settings and the language.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Sprite.h"
#include "game/framework/DebugLog.h"

using engine::Clock;
using game::LanguageType;
using game::PlayerDataHub;

namespace {

// A zone one hour east of UTC with summer time (two hours) from March to October 2026.
class SummerTimeClock : public engine::WallClock {
public:
    static constexpr int64_t kSummerStart = 1774746000;  // 2026-03-29 01:00 UTC
    static constexpr int64_t kSummerEnd = 1792890000;    // 2026-10-25 01:00 UTC
    // Whole seconds go in and milliseconds are kept, because the clock interface answers in
    // milliseconds.
    explicit SummerTimeClock(int64_t utcSeconds) : m_ms(utcSeconds * 1000) {}
    int64_t UtcNowMilliseconds() const override { return m_ms; }
    // The offset follows the time passed in, not the clock's own time. The start is inclusive and
    // the end exclusive: utc equal to kSummerStart gives 7200, utc equal to kSummerEnd gives 3600
    // again. Asked about 1970 it answers 3600 even while the clock stands in May, which is what
    // the summer-time test relies on.
    int LocalOffsetSeconds(int64_t utc) const override { return utc >= kSummerStart && utc < kSummerEnd ? 7200 : 3600; }
    void SetSeconds(int64_t s) { m_ms = s * 1000; }

private:
    int64_t m_ms;
};

// The localization state is shared by the whole process, so it is reset on both sides of a test.
// The base fixture is set up first and torn down last, so this class's own steps run while the hub
// environment is in place.
class HubCoreTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        engine::Localization::ResetForTests();
    }
    void TearDown() override {
        engine::Localization::ResetForTests();
        HubTest::TearDown();
    }
    // A missing key reads as an empty string, so a comparison with a non-empty text also proves
    // that the key was written.
    static std::string Stored(const char* key) { return game::LocalSaveStore::Instance().Get(key, std::string()); }
    // Every argument list of an event, as text.
    std::vector<std::string>& Listen(const char* eventName) {
        auto& seen = m_seen.emplace_back();
        game::GameEventBus::Instance().AddListener(eventName, [&seen](game::EventArgs& args) {
            // The size is checked before the type, so an event without arguments never has its
            // argument 0 inspected. An argument list of another shape is recorded as "?" instead
            // of being dropped, so it still breaks the comparison with the expected list.
            if (args.size() == 1 && args.Is<bool>(0)) seen.push_back(args.Get<bool>(0) ? "true" : "false");
            else if (args.size() == 1 && args.Is<LanguageType>(0))
                seen.push_back(std::to_string(static_cast<int>(args.Get<LanguageType>(0))));
            else seen.push_back("?");
        });
        return seen;
    }

private:
    std::vector<std::vector<std::string>> m_seen;
};

// The listener has to be in place before the first refresh, since the events are compared as a
// whole list at the end. Both refreshes announce "NextDay"; the argument tells whether it was the
// first login of the day.
TEST_F(HubCoreTest, FreshInstallStartsInLevelOneAndTheSecondRefreshOfTheDayIsNoFirstLogin) {
    auto& nextDay = Listen("NextDay");
    PlayerDataHub::RefreshForNewDay();
    EXPECT_TRUE(PlayerDataHub::IsDirectEnterGame());
    EXPECT_FALSE(PlayerDataHub::IsAdsRemoved());
    EXPECT_EQ(Stored(PlayerDataHub::LastLoginDataKey), "1767225600");
    // Every record is there after the refresh, fresh where the store had none.
    EXPECT_TRUE(PlayerDataHub::m_PassedLevelDataList && PlayerDataHub::m_PassedLevelDataList->empty());
    // These records are public pointers or optionals that other tests dereference, so the refresh
    // must fill each one even when the store holds nothing for it.
    EXPECT_TRUE(PlayerDataHub::m_SettingData && PlayerDataHub::m_AllRankData && PlayerDataHub::m_SkillData &&
                PlayerDataHub::m_GuidancedIDList && PlayerDataHub::m_VoteData && PlayerDataHub::m_listCloudLevelData);

    PlayerDataHub::UpdateDirectEnterGame(true);  // changes nothing
    EXPECT_TRUE(PlayerDataHub::IsDirectEnterGame());
    PlayerDataHub::UpdateDirectEnterGame(false);
    // Clearing the flag writes the record at once, with both common flags in the one text.
    EXPECT_EQ(Stored(PlayerDataHub::CommonDataKey), R"({"bRemovedAd":false,"bDirectEnterGame":false})");

    clock->Advance(3600);
    // Dropping the hub's memory but not the store stands for a restart. The direct-enter flag read
    // as false afterwards can therefore only come from the saved text.
    PlayerDataHub::ResetForTests();
    PlayerDataHub::RefreshForNewDay();
    EXPECT_FALSE(PlayerDataHub::IsDirectEnterGame());
    EXPECT_EQ(Stored(PlayerDataHub::LastLoginDataKey), "1767225600");  // nothing written
    EXPECT_EQ(nextDay, (std::vector<std::string>{"true", "false"}));
}

// The last login and the present are each turned into a local date and the dates are compared, not
// the time between them. Two minutes apart can be a new day (23:59 and 00:01 at offset 0), while
// the same two moments three hours east are 02:59 and 03:01 on the 10th. Five hours west, 23:00
// and 01:00 UTC become 18:00 and 20:00 on the 9th.
TEST_F(HubCoreTest, FirstLoginOfTheDayFollowsTheLocalCalendar) {
    struct Case {
        const char* name;
        std::string last;  // stored "LastLoginData"
        int64_t now;       // UTC seconds
        int offset;        // seconds east of UTC
        bool first;
    };
    const int64_t day = Clock::FromCivil(2026, 5, 10);  // midnight UTC
    const std::string lastBeforeMidnight = std::to_string(day - 60);
    const Case cases[] = {
        {"nothing stored", "", day, 0, true},
        {"a minute before and after UTC midnight", lastBeforeMidnight, day + 60, 0, true},
        {"the same minutes in a zone where both are the 10th", lastBeforeMidnight, day + 60, 3 * 3600, false},
        {"the same local day", std::to_string(day + 3600), day + 23 * 3600, 0, false},
        {"west of UTC the 9th ends later", std::to_string(day - 3600), day + 3600, -5 * 3600, false},
        {"not a number counts as 1970", "yesterday", day, 0, true},
    };
    // The rows share one store and one clock, so each sets the stored text, the time and the
    // offset afresh and does not depend on the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::LocalSaveStore::Instance().Set(PlayerDataHub::LastLoginDataKey, c.last);
        clock->SetSeconds(c.now);
        clock->SetOffset(c.offset);
        EXPECT_EQ(PlayerDataHub::CheckTodayFirstLogin(), c.first);
        // The check has a side effect: a first login stores the present time, so a second call on
        // the same day answers false. The stamp is in UTC seconds without the zone offset. When it
        // is not a first login the old text stays as it was.
        EXPECT_EQ(Stored(PlayerDataHub::LastLoginDataKey), c.first ? std::to_string(c.now) : c.last);
    }
}

TEST_F(HubCoreTest, FirstLoginAcrossMidnightInSummerTime) {
    // 23:30 and 00:30 summer time (UTC+2) on 9 and 10 May: two local days, though
    // with the zone's winter offset of 1970 both would read as the 9th.
    const int64_t last = Clock::FromCivil(2026, 5, 9, 21, 30);
    auto summer = std::make_shared<SummerTimeClock>(Clock::FromCivil(2026, 5, 9, 22, 30));
    // This replaces the fixture's clock. The test keeps its own pointer so that it can move the
    // time on later.
    Clock::Set(summer);
    game::LocalSaveStore::Instance().Set(PlayerDataHub::LastLoginDataKey, std::to_string(last));
    // With the May offset of 7200 the two moments fall on different dates; with 3600 they would be
    // 22:30 and 23:30 on the 9th and the answer would be false.
    EXPECT_TRUE(PlayerDataHub::CheckTodayFirstLogin());
    summer->SetSeconds(Clock::FromCivil(2026, 5, 10, 21, 59));  // 23:59 on the 10th
    // The comparison is now with the stamp stored by the call above, 00:30 on the 10th, not with
    // the one the test wrote.
    EXPECT_FALSE(PlayerDataHub::CheckTodayFirstLogin());
    summer->SetSeconds(Clock::FromCivil(2026, 5, 10, 22, 0));  // 00:00 on the 11th
    EXPECT_TRUE(PlayerDataHub::CheckTodayFirstLogin());
}

TEST_F(HubCoreTest, RemovedAdsStaySetAndSettingsAreSavedAtOnce) {
    PlayerDataHub::RefreshForNewDay();
    PlayerDataHub::SetRemovedAd(true);
    // Removing ads is one-way: once the flag is true, passing false has no effect in memory or in
    // the store.
    PlayerDataHub::SetRemovedAd(false);
    EXPECT_TRUE(PlayerDataHub::IsAdsRemoved());
    EXPECT_EQ(Stored(PlayerDataHub::CommonDataKey), R"({"bRemovedAd":true,"bDirectEnterGame":true})");

    PlayerDataHub::SetSoundMuted(true);
    PlayerDataHub::SetMusicMuted(true);
    PlayerDataHub::SetMusicMuted(false);
    // Each setter saves the whole settings record, so members the player has not touched appear
    // with their defaults, 100 for both volumes and 0 for the language.
    EXPECT_EQ(Stored(PlayerDataHub::SettingDataKey),
              R"({"bMuteSound":true,"bMuteMusic":false,"nSoundValue":100,"nMusicValue":100,"emLanguageType":0})");

    // The stored flag counts only in a build configured for debugging.
    game::DebugLog::SetDebugGate(true, true);
    // The gate is open here but the stored flag is still unset, which shows that the configuration
    // alone does not switch debug mode on.
    EXPECT_FALSE(PlayerDataHub::IsDebugMode());
    PlayerDataHub::SetDebugFlag(true);
    // The first argument says whether a configuration exists, the second whether it has debugging
    // on. The stored flag stays true through these steps, so the changing answers come from the
    // gate alone.
    game::DebugLog::SetDebugGate(true, false);
    EXPECT_FALSE(PlayerDataHub::IsDebugMode());
    game::DebugLog::SetDebugGate(false, false);
    EXPECT_FALSE(PlayerDataHub::IsDebugMode()) << "a missing configuration counts as off";
    game::DebugLog::SetDebugGate(true, true);
    EXPECT_TRUE(PlayerDataHub::IsDebugMode());
    game::DebugLog::SetDebugGate(false, false);
    EXPECT_FALSE(PlayerDataHub::IsDebugMode());

    // A new process reads what was saved.
    PlayerDataHub::ResetForTests();
    PlayerDataHub::RefreshForNewDay();
    EXPECT_TRUE(PlayerDataHub::IsAdsRemoved());
    EXPECT_TRUE(PlayerDataHub::IsSoundMuted());
    EXPECT_FALSE(PlayerDataHub::IsMusicMuted());
}

TEST_F(HubCoreTest, LanguageIsSelectedSavedAndAnnounced) {
    // Listening starts before the settings are loaded because loading announces the language too;
    // that is the "1" at the head of the expected list.
    auto& changes = Listen("LanguageChange");
    // The record holds one member; the other settings are left out of the text.
    game::LocalSaveStore::Instance().Set(PlayerDataHub::SettingDataKey, std::string(R"({"emLanguageType":1})"));
    PlayerDataHub::LoadSettings();  // the stored language is applied again
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Deutsch");

    PlayerDataHub::SetLanguage(LanguageType::Em_Chinese);
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Chinese");
    // A value outside the enumeration is stored and announced; the kit keeps its language.
    PlayerDataHub::SetLanguage(static_cast<LanguageType>(7));
    // The hub and the localization kit may disagree after this call: the hub reports 7 while the
    // kit stays on the last language it could select.
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Chinese");
    EXPECT_EQ(PlayerDataHub::GetLanguageType(), static_cast<LanguageType>(7));
    EXPECT_NE(Stored(PlayerDataHub::SettingDataKey).find("\"emLanguageType\":7"), std::string::npos);
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "4", "7"}));

    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(PlayerDataHub::GetLanguageIconPath(i), "Sprites/Atlas/SetingLanguageUI/Icon_" + std::to_string(i));
        EXPECT_TRUE(PlayerDataHub::GetLanguageIcon(i)) << i;
    }
}

// Two kinds of damage are covered: text that is not JSON at all, and valid JSON of the wrong
// shape, an object where a list is expected. Both end in default records, and the refresh carries
// on.
TEST_F(HubCoreTest, UnreadableRecordsComeBackFresh) {
    game::LocalSaveStore::Instance().Set(PlayerDataHub::CommonDataKey, std::string("{broken"));
    game::LocalSaveStore::Instance().Set(PlayerDataHub::GuidanceData, std::string(R"({"not":"a list"})"));
    PlayerDataHub::RefreshForNewDay();
    EXPECT_TRUE(PlayerDataHub::IsDirectEnterGame());
    // The pointer is asserted first because the next line dereferences it.
    ASSERT_TRUE(PlayerDataHub::m_GuidancedIDList);
    EXPECT_TRUE(PlayerDataHub::m_GuidancedIDList->empty());
    EXPECT_TRUE(Logged("LoadGuidanceData Error\uFF1A"));
    // The unreadable texts are kept aside.
    EXPECT_EQ(Stored("CommonData_corrupt"), "{broken");
    EXPECT_EQ(Stored("GuidanceData_corrupt"), R"({"not":"a list"})");
}

}  // namespace
