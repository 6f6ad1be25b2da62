/*
 * Exercises template helpers that read untyped arguments, parse list models from JSON and look up
 * elements, and that answer bad input with a default or an empty result. The small models name
 * their fields through a Fields template, which is how the parser fills them. Capture collects log
 * lines, so that the tests can tell a silent fallback from a logged one.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "game/framework/TransformUIHelper.h"

using game::TransformUIHelper;

namespace {
struct Row {
    int id = 0;
    template <class V>
    void Fields(V& v) { v("id", id); }
};
struct Table {
    std::vector<Row> ValueList;
    template <class V>
    void Fields(V& v) { v("ValueList", ValueList); }
};
// Clears old lines on entry, so Lines holds only what was logged during its life. The destructor
// switches capturing off even when an ASSERT leaves the test early.
struct Capture {
    Capture() {
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
    }
    ~Capture() { engine::Log::SetCapture(false); }
    std::vector<std::string> Lines() const { return engine::Log::Captured(); }
};
}  // namespace

TEST(TransformUIHelper, GetArgByPosition) {
    std::vector<std::any> args{std::any(3), std::any(true)};
    // Missing arguments, whether the list is null or too short, take the default without a log
    // line.
    EXPECT_EQ(TransformUIHelper::GetArg<int>(nullptr, 0, 7), 7);
    EXPECT_EQ(TransformUIHelper::GetArg<int>(std::vector<std::any>{std::any(1)}, 1, 7), 7);
    EXPECT_EQ(TransformUIHelper::GetArg<int>(args, 0, 7), 3);
    EXPECT_EQ(TransformUIHelper::GetArg<bool>(args, 2, false), false);
    // An argument that is present but empty counts as a null pointer, so the default "d" is not
    // used.
    EXPECT_EQ(TransformUIHelper::GetArg<const char*>(std::vector<std::any>{std::any()}, 0, "d"), nullptr);

    Capture cap;
    EXPECT_EQ(TransformUIHelper::GetArg<int>(args, 1, 9), 9);  // a bool is not an int
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_NE(cap.Lines()[0].find("GetArg: argument 1 is bool, not int"), std::string::npos) << cap.Lines()[0];
}

TEST(TransformUIHelper, ParseListConfig) {
    Capture cap;
    auto listed = TransformUIHelper::ParseListConfig<std::vector<Row>>(R"({"ValueList":[{"id":4},{"id":5}]})", "ValueList");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->size(), 2u);
    // Without the member, the whole text is the model.
    auto whole = TransformUIHelper::ParseListConfig<Table>(R"({"ValueList":[{"id":1}]})", "Missing");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->ValueList.at(0).id, 1);
    auto single = TransformUIHelper::ParseListConfig<Row>(R"({"id":8})", "");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->id, 8);
    // Empty text gives no model and logs nothing, unlike the broken text below.
    EXPECT_FALSE(TransformUIHelper::ParseListConfig<Row>("", "ValueList"));
    EXPECT_TRUE(cap.Lines().empty());

    EXPECT_FALSE(TransformUIHelper::ParseListConfig<Row>("{bad", "ValueList"));
    // An object lacking the member is parsed whole, but a bare array is refused and logged.
    EXPECT_FALSE(TransformUIHelper::ParseListConfig<std::vector<Row>>(R"([{"id":1}])", "ValueList"));  // bare array
    auto lines = cap.Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& l : lines) EXPECT_NE(l.find("Init List Config From String Error："), std::string::npos) << l;
}

TEST(TransformUIHelper, LookupsWithDefaults) {
    std::map<int, std::string> m{{1, "a"}};
    EXPECT_EQ(TransformUIHelper::GetValueOrDefault(m, 1), "a");
    EXPECT_EQ(TransformUIHelper::GetValueOrDefault(m, 2), "");
    std::vector<int> list{4, 5};
    EXPECT_EQ(TransformUIHelper::ElementAtOrDefault(list, 1), 5);
    EXPECT_EQ(TransformUIHelper::ElementAtOrDefault(list, 2), 0);
    EXPECT_EQ(TransformUIHelper::ElementAtOrDefault<int>(nullptr, 0), 0);
    // With nothing to choose from, the result is the item type's default value, 0 for int.
    EXPECT_EQ(TransformUIHelper::RandomItem(std::vector<int>{}), 0);
    EXPECT_EQ(TransformUIHelper::RandomItem(std::vector<int>{6}), 6);
}
