/*
 * Checks that JsonListWrapper turns lists into bare JSON array text and back, with an empty
 * std::optional standing for null, and that unreadable text is logged and yields no value.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/JsonListWrapper.h"

using game::JsonListWrapper;

namespace {
struct Offer {
    std::string Name;
    int Coins = 0;
    // The order of these calls is also the key order in the expected text below.
    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("Coins", Coins);
    }
    bool operator==(const Offer&) const = default;
};
}  // namespace

TEST(JsonListWrapper, BareArrayTextBothWays) {
    EXPECT_EQ(JsonListWrapper::ToJsonArray(std::vector<int>{10, 20}), "[10,20]");
    EXPECT_EQ(JsonListWrapper::ToJsonArray(std::vector<int>{}), "[]");
    // An absent list and an empty one stay distinct: null here, [] above.
    EXPECT_EQ(JsonListWrapper::ToJsonArray(std::optional<std::vector<int>>{}), "null");
    EXPECT_FALSE(JsonListWrapper::FromJsonArray<int>("null").has_value());
    EXPECT_EQ(JsonListWrapper::FromJsonArray<int>("[10,20]"), (std::vector<int>{10, 20}));

    // Only the wrapper's own ':' and '}' are cut.
    std::vector<Offer> offers{{"a:b}", 5}, {"}{:", 7}};
    // The names hold the very characters the wrapper's text is cut at, so a cut in the wrong place
    // would damage them.
    std::string text = JsonListWrapper::ToJsonArray(offers);
    EXPECT_EQ(text, R"([{"Name":"a:b}","Coins":5},{"Name":"}{:","Coins":7}])");
    EXPECT_EQ(JsonListWrapper::FromJsonArray<Offer>(text), offers);
}

TEST(JsonListWrapper, UnreadableTextIsLoggedAndGivesNothing) {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    EXPECT_FALSE(JsonListWrapper::FromJsonArray<int>("[1,").has_value());
    EXPECT_FALSE(JsonListWrapper::FromJsonArray<int>(R"(["x"])").has_value());
    auto lines = engine::Log::Captured();
    engine::Log::SetCapture(false);
    // Each failed call logs one line, and the second names the index of the bad element.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("JsonListWrapper.FromJsonArray: list[0]: expected an integer"), std::string::npos)
        << lines[1];
}
