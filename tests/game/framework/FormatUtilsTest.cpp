/*
 * Pins down the text formats and fallback rules of FormatUtils with tables of inputs and expected
 * results. The duration formatters differ in their unit and in how they treat zero parts, while
 * the parsers return the caller's default for text they cannot read in full. The last cases cover
 * splitting, joining and converting values, and sampling points on a quadratic curve.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "game/framework/FormatUtils.h"

using game::FormatUtils;

TEST(FormatUtils, DurationTexts) {
    struct Case {
        int value;
        const char* want;
    };
    // Below 3600 the form is mm:ss, below 86400 hh:mm:ss, and from one day on days and hours only.
    // The last entry is 2 days, 5 hours and 7 seconds, and the 7 seconds are dropped.
    const Case durations[] = {{0, "00:00"},        {59, "00:59"},
                              {600, "10:00"},      {3599, "59:59"},
                              {3600, "01:00:00"},  {36000, "10:00:00"},
                              {86399, "23:59:59"}, {86400, "1d 0h"},
                              {90000, "1d 1h"},    {2 * 86400 + 5 * 3600 + 7, "2d 5h"}};
    for (const auto& c : durations) {
        EXPECT_EQ(FormatUtils::FormatDuration(c.value), c.want) << c.value;
        EXPECT_EQ(FormatUtils::FormatSecondsText(c.value), c.want) << c.value;
    }
    // The input is in minutes: 1590 = 1440 + 2 * 60 + 30 gives 1d2h30m. Zero parts are left out,
    // except that 0 itself gives 0m, and exactly 60 is still written as 60m.
    const Case minutes[] = {{0, "0m"},    {60, "60m"},    {61, "1h1m"},   {120, "2h"},      {1439, "23h59m"},
                            {1440, "1d"}, {1441, "1d1m"}, {1500, "1d1h"}, {1590, "1d2h30m"}};
    for (const auto& c : minutes) EXPECT_EQ(FormatUtils::FormatMinutesShort(c.value), c.want) << c.value;
    // The input is in seconds: 7322 = 2 * 3600 + 2 * 60 + 2 loses its last 2 seconds, and anything
    // under a minute leaves an empty text.
    const Case hoursMinutes[] = {{59, ""}, {60, "1m"}, {3600, "1H"}, {3660, "1H1m"}, {7322, "2H2m"}};
    for (const auto& c : hoursMinutes) EXPECT_EQ(FormatUtils::FormatHoursMinutes(c.value), c.want) << c.value;
    const Case minutesSeconds[] = {{0, "0m0s"}, {65, "1m5s"}, {600, "10m0s"}};
    for (const auto& c : minutesSeconds) EXPECT_EQ(FormatUtils::FormatMinutesSeconds(c.value), c.want) << c.value;
    // 2147483647 seconds are 24855 full days plus 11647 seconds, which is 3 full hours.
    EXPECT_EQ(FormatUtils::FormatDuration(INT_MAX), "24855d 3h");
}

TEST(FormatUtils, ParsingFallsBackToTheDefault) {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    struct Case {
        const char* text;
        int def;
        int want;
    } cases[] = {{" 42 ", 0, 42}, {"-17", 0, -17}, {"+8", 0, 8},  {"4.2", 7, 7},        {"1,000", 7, 7},
                 {"", 3, 3},      {"+-5", 1, 1},   {"12a", 1, 1}, {"2147483648", 9, 9}, {"-2147483648", 0, INT_MIN}};
    // Outer spaces and one sign are accepted. Decimals, group separators, trailing letters and
    // values past the 32-bit range give the default: 2147483648 is one above INT_MAX, while
    // INT_MIN still fits.
    for (const auto& c : cases) EXPECT_EQ(FormatUtils::ParseIntOr(c.text, c.def), c.want) << c.text;
    EXPECT_EQ(FormatUtils::ParseIntOr(static_cast<const char*>(nullptr), 5), 5);
    EXPECT_EQ(FormatUtils::ParseLongOr("4294967296", 0), 4294967296LL);
    EXPECT_EQ(FormatUtils::ParseLongOr("9223372036854775808", -1), -1);
    EXPECT_EQ(FormatUtils::ParseLongOr("-9223372036854775808", 0), INT64_MIN);

    bool logged = false;
    for (const auto& line : engine::Log::Captured())
        logged |= line.find("\"4.2\" is not a 32-bit integer") != std::string::npos;
    EXPECT_TRUE(logged);
    engine::Log::SetCapture(false);
}

TEST(FormatUtils, ListsAndConversions) {
    EXPECT_EQ(FormatUtils::SplitToList<std::string>("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // An unreadable item becomes 0 and keeps its place, so positions still match the source text.
    EXPECT_EQ(FormatUtils::SplitToList<int>("1,x,3", ','), (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(FormatUtils::SplitToList<int>("", ',').empty());
    EXPECT_EQ(FormatUtils::JoinList(std::vector<int>{3, 4, 5}, ","), "3,4,5");
    // The empty first item leaves no separator behind, but the empty item after "a" does, hence
    // two commas and not three.
    EXPECT_EQ(FormatUtils::JoinList(std::vector<std::string>{"", "a", "", "b"}, ","), "a,,b");

    EXPECT_EQ(FormatUtils::ConvertOr<int>(std::string(" 12 "), -1), 12);
    EXPECT_EQ(FormatUtils::ConvertOr<int>(std::string("x"), -1), -1);
    EXPECT_EQ(FormatUtils::ConvertOr<bool>(std::string("True"), false), true);
    EXPECT_EQ(FormatUtils::ConvertOr<double>(std::string("0.25"), 0.0), 0.25);
    EXPECT_EQ(FormatUtils::ConvertOr<float>(std::string("1,5"), 2.0f), 2.0f);  // no culture decimal comma
    EXPECT_EQ(FormatUtils::ConvertOr<std::string>(std::string(""), std::string("d")), "d");
    EXPECT_EQ(FormatUtils::ConvertOr<int64_t>(7, int64_t{0}), 7);
    // 300 does not fit into 8 bits, so the default is returned instead of a wrapped value.
    EXPECT_EQ(FormatUtils::ConvertOr<uint8_t>(std::string("300"), uint8_t{1}), 1);
    EXPECT_EQ(FormatUtils::ConvertOr<int>(static_cast<const int*>(nullptr), 4), 4);
}

TEST(FormatUtils, BezierSamples) {
    const engine::Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0};
    auto one = FormatUtils::SampleCurvePoints(1, p0, p1, p2);
    ASSERT_EQ(one.size(), 1u);
    // Samples lie at t = (i + 1) / count, so a single one falls on the end point and the start
    // point is not included.
    EXPECT_EQ(one[0], p2);
    auto pts = FormatUtils::SampleCurvePoints(4, p0, p1, p2);
    ASSERT_EQ(pts.size(), 4u);
    // Index 1 of 4 is t = 2/4; there x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(pts[1].x, 1.0f);  // t = 0.5
    EXPECT_FLOAT_EQ(pts[1].y, 1.0f);
    EXPECT_EQ(pts[3], p2);
    EXPECT_TRUE(FormatUtils::SampleCurvePoints(0, p0, p1, p2).empty());
}
