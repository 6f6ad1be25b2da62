/*
 * Feeds texts to the JSON parser and compares the dump or the refusal, then looks up keys with
 * Find and a position hint shared between calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/framework/JsonNode.h"
#include "game/framework/JsonValueTypeRegistry.h"

using game::JsonNode;
using game::JsonReadError;

// The dump shows how a text was understood: a leading byte order mark and spaces vanish, -0
// becomes the integer 0, 1E2 becomes a double written with .0, and duplicate keys are both kept in
// order.
TEST(JsonNode, ParsesStrictJson) {
    struct Case {
        std::string text;
        std::string dump;
    } cases[] = {
        {"\xEF\xBB\xBF {\"a\" : [1, -2, 3.5, true, null]}", R"({"a":[1,-2,3.5,true,null]})"},
        {R"("\u91D1\uD83D\uDE00\n\/")", "\"\xE9\x87\x91\xF0\x9F\x98\x80\\n/\""},
        {R"("\uD83D")", "\"\xEF\xBF\xBD\""},  // a lone surrogate is not a character
        {"18446744073709551615", "18446744073709551615"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"18446744073709551616", "18446744073709551616.0"},  // past 64 bits: a double
        {"1E2", "100.0"},
        {"-0", "0"},
        {R"({"a":1,"a":2})", R"({"a":1,"a":2})"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonNode::Parse(c.text).Dump(), c.dump) << c.text;

    const char* bad[] = {"",         "{",       "[1,]", "{\"a\":1,}", "01",    "1.",      ".5",    "+1",         "1e",
                         "\"a\nb\"", "\"\\x\"", "tru",  "nul",        "[1] 2", "{'a':1}", "1e999", "\"\\u12G4\""};
    for (const char* t : bad) EXPECT_THROW(JsonNode::Parse(t), JsonReadError) << t;

    // Corrupt text nested very deep is refused instead of exhausting the stack.
    EXPECT_THROW(JsonNode::Parse(std::string(100000, '[')), JsonReadError);
    // Depth 300 must still parse, so the nesting limit has to lie between that and the 100000
    // refused above.
    EXPECT_NO_THROW(JsonNode::Parse(std::string(300, '[') + std::string(300, ']')));
}

TEST(JsonNode, FindWalksForwardFromTheHint) {
    JsonNode n = JsonNode::Parse(R"({"a":1,"b":2,"c":3})");
    size_t hint = 0;
    EXPECT_EQ(n.Find("a", hint)->AsUInt(), 1u);
    EXPECT_EQ(n.Find("c", hint)->AsUInt(), 3u);
    EXPECT_EQ(n.Find("b", hint)->AsUInt(), 2u);  // wraps around
    // A missing key ends the search after one round with nullptr, and so does a lookup in an
    // array.
    EXPECT_EQ(n.Find("z", hint), nullptr);
    EXPECT_EQ(JsonNode::Parse("[1]").Find("a"), nullptr);
}
