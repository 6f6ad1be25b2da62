/*
 * Checks how conversion data is parsed, stored and compared with the record held before. Tests
 * deliver JSON texts to the handler singleton, which keeps the raw text in the user preferences,
 * takes the fields from it and raises a callback when the delivery counts as a change. Resetting
 * the singleton while the settings stay in place stands for a process restart. The fixture forces
 * a debug build, since the handler's log lines are expected there; the last test switches to
 * release to check that they stop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/analytics/AttributionDataHandler.h"
#include "game/framework/BuildSettings.h"
#include "game/framework/UserPrefsData.h"
#include "game/support/StoredSettingsFixture.h"

namespace {

using game::AttributionDataHandler;
using game::ConversionInfo;

class AttributionTest : public StoredSettingsFixture {
protected:
    void SetUp() override {
        StoredSettingsFixture::SetUp();
        AttributionDataHandler::ResetForTests();
        game::BuildSettings::SetDebugBuildForTests(true);
    }
    void TearDown() override {
        AttributionDataHandler::ResetForTests();
        game::BuildSettings::SetDebugBuildForTests(std::nullopt);
        StoredSettingsFixture::TearDown();
    }
    static size_t LinesWith(const std::string& text) {
        size_t n = 0;
        for (const auto& line : engine::Log::Captured()) n += line.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(AttributionTest, ConversionDataParsesToItsSevenFields) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        ConversionInfo expected;
    };
    // The first three inputs give no JSON object and are expected to equal a default record. A
    // readable object without the keys differs in its last field, which becomes "false". Values
    // that are not text are taken in their JSON form, so the number 42 becomes "42" and the
    // literal true becomes "true".
    const Case cases[] = {
        {"absent", std::nullopt, {}},
        {"not JSON", std::string("{af_status"), {}},
        {"not an object", std::string("[1,2]"), {}},
        {"an object without the keys", std::string("{\"x\":1}"), {"", "", "", "", "", "", "false"}},
        {"every key, non-text values in JSON form",
         std::string(R"({"af_status":"Non-organic","af_channel":"ch","af_siteid":"s1","campaign_id":42,)"
                     R"("campaign":"spring","media_source":"net_int","is_first_launch":true})"),
         {"Non-organic", "ch", "s1", "42", "spring", "net_int", "true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttributionDataHandler::ParseConversionData(c.text), c.expected);
    }
}

TEST_F(AttributionTest, DeliveriesAreStoredAndDecideWhetherTheRecordChanged) {
    auto& h = AttributionDataHandler::Instance();
    EXPECT_TRUE(h.IsFirstLaunch());  // nothing stored yet
    int raised = 0;
    h.AttributionInfoUpdated = [&] { ++raised; };

    struct Step {
        std::optional<std::string> text;
        bool needUpdate;
    };
    const std::string first = R"({"af_status":"Organic","af_channel":"c","is_first_launch":"false"})";
    // The steps run against one handler, so each is judged by the record its predecessor left. The
    // fourth differs from the third in its launch value and still expects no update: that field
    // asks for one when it is "true", not when it merely changes. The fifth moves the channel from
    // "c" to "d".
    const Step steps[] = {
        {first, true},  // the status changed from empty
        {first, false},
        {std::string(R"({"af_status":"Organic","af_channel":"c","is_first_launch":"true"})"), true},
        {std::string(R"({"af_status":"Organic","af_channel":"c","is_first_launch":"True"})"), false},  // exact "true"
        {std::string(R"({"af_status":"Organic","af_channel":"d","is_first_launch":"false"})"), true},
    };
    int expectedRaised = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        h.OnConversionDataReceived(steps[i].text);
        EXPECT_EQ(h.NeedUpdate(), steps[i].needUpdate);
        // The bool counts as 0 or 1, so the expected total runs 1, 1, 2, 2, 3: the callback fires
        // in the same deliveries in which NeedUpdate is true.
        expectedRaised += steps[i].needUpdate;
        EXPECT_EQ(raised, expectedRaised);
        EXPECT_EQ(game::UserPrefsData::Instance().GetAttributionData(), *steps[i].text);
    }
    // Unreadable data is stored raw all the same; an absent text stores nothing.
    h.OnConversionDataReceived(std::string("not json"));
    EXPECT_EQ(game::UserPrefsData::Instance().GetAttributionData(), "not json");
    // The raw text was kept although it could not be parsed, and the category of the earlier
    // delivery is gone rather than left standing.
    EXPECT_EQ(h.GetUserCategory(), "");
    h.OnConversionDataReceived(std::nullopt);
    EXPECT_EQ(game::UserPrefsData::Instance().GetAttributionData(), "not json");

    // A new process reads the stored text back.
    h.OnConversionDataReceived(first);
    // `h` refers to the instance dropped here, so the checks below fetch a new one. It reads
    // `first` back, whose launch value is "false"; with nothing stored the answer was true.
    AttributionDataHandler::ResetForTests();
    EXPECT_EQ(AttributionDataHandler::Instance().GetUserCategory(), "Organic");
    EXPECT_FALSE(AttributionDataHandler::Instance().IsFirstLaunch());
}

TEST_F(AttributionTest, TheConversionTextNeverReachesTheLogAndReleaseBuildsSayNothing) {
    const std::string text = R"({"af_status":"Non-organic","campaign":"secret-campaign-x","media_source":"m"})";
    AttributionDataHandler::Instance().OnConversionDataReceived(text);
    EXPECT_EQ(LinesWith("secret-campaign-x"), 0u);
    // The log may name the keys of a delivery, but not their values.
    EXPECT_EQ(LinesWith("keys: af_status, campaign, media_source"), 1u);

    // The debug lines from above would spoil the zero counts below, so they are cleared before the
    // build kind changes.
    engine::Log::ClearCaptured();
    game::BuildSettings::SetDebugBuildForTests(false);
    AttributionDataHandler::Instance().OnConversionDataReceived(text);
    // Dropping and recreating the handler also runs the load of the stored text, so that path is
    // checked for silence along with the delivery.
    AttributionDataHandler::ResetForTests();
    AttributionDataHandler::Instance();
    EXPECT_EQ(LinesWith("attribution"), 0u);
    EXPECT_EQ(LinesWith("Conversion Data"), 0u);
}

}  // namespace
