#include <gtest/gtest.h>

#include "engine/core/Format.h"

using namespace engine;

TEST(Format, PlaceholdersAndSpecs) {
    struct Case {
        std::string got, want;
    };
    Case cases[] = {
        {Format("DispatchEvent Error, Event:{0}, Error:{1}, {2}", "Retry", "boom", 3),
         "DispatchEvent Error, Event:Retry, Error:boom, 3"},
        {Format("{0:D2}:{1:D2}", 5, 7), "05:07"},
        {Format("{0:F2}", 1.005), "1.00"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 2.0), "2"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{{{0}}}", 1), "{1}"},
        {Format("{3}", 1), "{3}"},
        {Format("{0:00}", 7), "07"},
    };
    for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, ParsingIsStrictAndLocaleFree) {
    EXPECT_EQ(ParseInt(" 42 "), 42);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_FALSE(ParseInt("4x").has_value());
    EXPECT_FALSE(ParseInt("").has_value());
    EXPECT_FALSE(ParseInt("99999999999").has_value());
    EXPECT_FLOAT_EQ(*ParseFloat("0.25"), 0.25f);
    EXPECT_FALSE(ParseFloat("0,25").has_value());
    EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Split("a,,b", ',', true), (std::vector<std::string>{"a", "b"}));
}
