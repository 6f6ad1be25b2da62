/*
 * Checks the exact text and type of the lines LogTools writes, the flags that let DebugLog and
 * ConfigDebugLog write at all, and the record behind SdkConfigAccessor. A recorder collects the
 * lines, and ExpectOnly demands exactly one, so table-driven tests clear it before each case. The
 * classes under test keep static state, so the fixture resets them before and after every test. It
 * also pins the frame count to 1532, the number seen in the expected prefixes.
 */
#include "game/framework/LogTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/framework/BusTestSupport.h"
#include "game/framework/ConfigDebugLog.h"
#include "game/framework/DebugLog.h"
#include "game/framework/SdkConfigAccessor.h"
#include "game/startup/GameService.h"

namespace game {
namespace {

using engine::LogType;
using Line = game::testing::LogRecorder::Line;

class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogTools::ResetForTests();
        GameService::ResetForTests();
        SdkConfigAccessor::ResetForTests();
        // The frame count belongs to the engine and outlives the test, so it is saved here and put
        // back in TearDown.
        m_savedFrame = engine::Time::State().frameCount;
        engine::Time::State().frameCount = 1532;
    }
    void TearDown() override {
        engine::Time::State().frameCount = m_savedFrame;
        LogTools::ResetForTests();
        GameService::ResetForTests();
        SdkConfigAccessor::ResetForTests();
    }
    std::vector<Line> Lines() { return rec.lines(); }
    // As a member it is built before SetUp and destroyed after TearDown, so it is there for the
    // whole test.
    game::testing::LogRecorder rec;

private:
    int64_t m_savedFrame = 0;
};

void ExpectOnly(const std::vector<Line>& lines, LogType type, const std::string& text) {
    // A failed ASSERT leaves only this helper. That keeps lines[0] from being read on an empty
    // list, but the calling test goes on.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, type);
    EXPECT_EQ(lines[0].text, text);
}

TEST_F(LoggingTest, LineFormatsOfEveryVariant) {
    struct Case {
        const char* name;
        std::function<void()> write;
        LogType type;
        std::string text;
    };
    // Spaces are part of the format. A null part prints nothing but keeps its separator, so "Tag"
    // and 2.5 end up two spaces apart. Channels are scaled to 255 and rounded: 0.5 gives 127.5 and
    // so 80 in hex, 0.25 gives 63.75 and so 40. A colour counts as absent only when all four
    // channels are about zero, so black with alpha 1 still gets its tag.
    const std::vector<Case> cases = {
        {"green", [] { LogTools::LogGreen("Http", "a", 3); }, LogType::Log,
         "<color=#00FF00> [1532] Http a 3   </color>"},
        {"plain, no parts", [] { LogTools::Log("Tag"); }, LogType::Log, "[1532] Tag  "},
        {"plain with a none part", [] { LogTools::Log("Tag", nullptr, 2.5f, true); }, LogType::Log,
         "[1532] Tag  2.5 True  "},
        {"cyan", [] { LogTools::LogCyan("T", "x"); }, LogType::Log, "<color=#00FFFF> [1532] T x   </color>"},
        {"magenta", [] { LogTools::LogMagenta("T", "x"); }, LogType::Log, "<color=#FF00FF> [1532] T x   </color>"},
        {"yellow", [] { LogTools::LogYellow("T", "x"); }, LogType::Log, "<color=#FFEB04> [1532] T x   </color>"},
        {"given colour, alpha ignored", [] { LogTools::Log(0.5f, 0.25f, 0.0f, 0.3f, "T", 1); }, LogType::Log,
         "<color=#804000> [1532] T 1   </color>"},
        {"black with alpha is a colour", [] { LogTools::Log(0, 0, 0, 1, "T"); }, LogType::Log,
         "<color=#000000> [1532] T   </color>"},
        {"tiny colour counts as none", [] { LogTools::Log(1e-6f, 0, 0, 0, "T"); }, LogType::Log, "[1532] T  "},
        {"error", [] { LogTools::LogError("Net", "fail", 404); }, LogType::Error, "[1532] Net fail 404  "},
        {"coloured error", [] { LogTools::LogError(1, 0, 0, 1, "Net", "fail"); }, LogType::Error,
         "<color=#FF0000> [1532]  Net fail   </color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        c.write();
        ExpectOnly(Lines(), c.type, c.text);
    }
}

TEST_F(LoggingTest, WarningReusesThePrefixOfTheLastLine) {
    LogTools::LogWarning("W", "first");
    LogTools::Log("T");
    // A warning does not build a prefix of its own. The first one, after a reset, has none, and
    // this later one still shows the 1532 left by Log although the frame is now 1600.
    engine::Time::State().frameCount = 1600;
    LogTools::LogWarning("W", "next");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].type, LogType::Warning);
    EXPECT_EQ(lines[0].text, " W first  ");
    EXPECT_EQ(lines[2].type, LogType::Warning);
    EXPECT_EQ(lines[2].text, "[1532] W next  ");
}

TEST_F(LoggingTest, GatesOfInfoLinesAndFramePrefix) {
    // The switch silences the coloured and plain info lines, while errors still come through.
    LogTools::isEnable = false;
    LogTools::LogCyan("T", "x");
    LogTools::Log("T");
    LogTools::LogError("E", "still");
    ExpectOnly(Lines(), LogType::Error, "[1532] E still  ");

    rec.clear();
    LogTools::isEnable = true;
    LogTools::isShowFrameNumber = false;
    LogTools::Log("T", "x");
    // Without the frame number the brackets go, but the space after them stays.
    ExpectOnly(Lines(), LogType::Log, " T x  ");
}

TEST_F(LoggingTest, DebugLogFollowsTheGameServiceDebugFlags) {
    struct Case {
        const char* name;
        bool loaded, flag;
        DebugLogLevel level;
        bool ifConfigOn;  // LogAtLevelIfConfigOn instead of LogAtLevel
        bool writes;
        LogType type;
    };
    const auto warn = DebugLogLevel::EM_DEBUGGER_WARNNING;
    // With no asset loaded, LogAtLevel writes and LogAtLevelIfConfigOn does not; with one loaded,
    // both follow its debug flag. An unknown level such as 5 writes nothing even where the flags
    // would let it through. The type in a row that writes nothing is never compared.
    const std::vector<Case> cases = {
        {"no asset: warning", false, false, warn, false, true, LogType::Warning},
        {"no asset: level 0 is info", false, false, DebugLogLevel::EM_DEBUGGER_LOG, false, true, LogType::Log},
        {"no asset: level 2 is error", false, false, DebugLogLevel::EM_DEBUGGER_ERROR, false, true, LogType::Error},
        {"asset, debug off", true, false, warn, false, false, LogType::Log},
        {"asset, debug on", true, true, warn, false, true, LogType::Warning},
        {"unknown level", false, false, static_cast<DebugLogLevel>(5), false, false, LogType::Log},
        {"config-on form, no asset", false, false, warn, true, false, LogType::Log},
        {"config-on form, asset with debug", true, true, warn, true, true, LogType::Warning},
        {"config-on form, asset without debug", true, false, warn, true, false, LogType::Log},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec.clear();
        GameService::SetDebugConfig(c.loaded, c.flag);
        if (c.ifConfigOn) DebugLog::LogAtLevelIfConfigOn("msg", c.level);
        else DebugLog::LogAtLevel("msg", c.level);
        if (c.writes) ExpectOnly(Lines(), c.type, "msg");
        else EXPECT_TRUE(Lines().empty());
    }
    rec.clear();
    // These settings silence LogAtLevel in the table above, but the plain Log ignores them.
    GameService::SetDebugConfig(true, false);
    DebugLog::Log("always");
    ExpectOnly(Lines(), LogType::Log, "always");
}

TEST_F(LoggingTest, ConfigDebugLogWritesOnlyInTrackingDebugMode) {
    ConfigDebugLog::Instance().Log("quiet");
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(SdkConfigAccessor::GetHoseDomainProduction().empty());
    SdkConfigAccessor::SetDebugMode(true);
    ConfigDebugLog::Instance().Log("loud");
    // Exactly one line also shows that the earlier message was dropped, not kept back until debug
    // mode came on.
    ExpectOnly(Lines(), LogType::Log, "loud");
}

// This test does not use the fixture, so it resets the static record itself at both ends.
TEST(SdkConfigAccessorTest, WholeRecordSetterFeedsEveryGetter) {
    SdkConfigAccessor::ResetForTests();
    SdkConfig c;
    c.in_debug_mode = true;
    // Every text differs, so a getter that returned a neighbouring field would be noticed.
    c.varnosil_hose_domain_development = "dev";
    c.varnosil_hose_domain_production = "prod";
    c.varnosil_hose_ad_event_route = "/ad";
    c.varnosil_hos_custom_event_route = "/custom";
    c.varnosil_app_name = "app";
    SdkConfigAccessor::SetConfig(c);
    EXPECT_TRUE(SdkConfigAccessor::GetInDebugMode());
    EXPECT_EQ(SdkConfigAccessor::GetHoseDomainDevelopment(), "dev");
    EXPECT_EQ(SdkConfigAccessor::GetHoseDomainProduction(), "prod");
    EXPECT_EQ(SdkConfigAccessor::GetHoseAdEventRoute(), "/ad");
    EXPECT_EQ(SdkConfigAccessor::GetHosCustomEventRoute(), "/custom");
    EXPECT_EQ(SdkConfigAccessor::GetAppName(), "app");
    SdkConfigAccessor::ResetForTests();
    EXPECT_FALSE(SdkConfigAccessor::GetInDebugMode());
}

}  // namespace
}  // namespace game
