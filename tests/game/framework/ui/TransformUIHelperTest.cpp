/*
 * Checks the static helpers that UI code uses to read loosely typed arguments, parse list configs,
 * look up values with defaults, and search or change a transform tree. The first tests work on
 * plain values and need no scene; the later ones build small object trees in a fixture that resets
 * the engine before and after each test. Much of what is checked is how the helpers treat bad
 * input: some cases quietly give a default, others also log an error. Log capture is global state,
 * so a test that counts lines has to clear it first and switch it off at the end.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/ui/TransformUIHelper.h"

using game::TransformUIHelper;

namespace {
struct Row {
    // Fields hands each member to a visitor with its JSON key, so the key string has to match the
    // text that is parsed.
    int id = 0;
    template <class V> void Fields(V& v) { v("id", id); }
};
// Has the list as a member, so it can stand for the whole text where a bare vector of rows stands
// for just the list inside it.
struct Table {
    std::vector<Row> ValueList;
    template <class V> void Fields(V& v) { v("ValueList", ValueList); }
};
// Captures the log for the length of a scope. The destructor switches it off even when a failed
// ASSERT leaves the test early, so later tests do not inherit it.
struct Capture {
    Capture() {
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
    }
    ~Capture() { engine::Log::SetCapture(false); }
    std::vector<std::string> Lines() const { return engine::Log::Captured(); }
};
}  // namespace

// A null list or an index past the end gives the caller's default. An argument that is present but
// empty is different: read as a pointer it gives null, not the default "d".
TEST(TransformUIHelper, GetArgByPosition) {
    std::vector<std::any> args{std::any(3), std::any(true)};
    EXPECT_EQ(TransformUIHelper::GetArg<int>(nullptr, 0, 7), 7);
    EXPECT_EQ(TransformUIHelper::GetArg<int>(std::vector<std::any>{std::any(1)}, 1, 7), 7);
    EXPECT_EQ(TransformUIHelper::GetArg<int>(args, 0, 7), 3);
    EXPECT_EQ(TransformUIHelper::GetArg<bool>(args, 2, false), false);
    EXPECT_EQ(TransformUIHelper::GetArg<const char*>(std::vector<std::any>{std::any()}, 0, "d"), nullptr);

    // Capture starts here, so the single expected line belongs to the type mismatch, which returns
    // the default and also logs both type names.
    Capture cap;
    EXPECT_EQ(TransformUIHelper::GetArg<int>(args, 1, 9), 9);  // a bool is not an int
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_NE(cap.Lines()[0].find("GetArg: argument 1 is bool, not int"), std::string::npos) << cap.Lines()[0];
}

// The named member is parsed if the text has it; otherwise, or with an empty name, the whole text
// is read as the model.
TEST(TransformUIHelper, ParseListConfig) {
    Capture cap;
    auto listed =
        TransformUIHelper::ParseListConfig<std::vector<Row>>(R"({"ValueList":[{"id":4},{"id":5}]})", "ValueList");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->size(), 2u);
    // Without the member, the whole text is the model.
    auto whole = TransformUIHelper::ParseListConfig<Table>(R"({"ValueList":[{"id":1}]})", "Missing");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->ValueList.at(0).id, 1);
    auto single = TransformUIHelper::ParseListConfig<Row>(R"({"id":8})", "");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->id, 8);
    // Empty text gives no result but is not an error, so the log is still empty at this point.
    EXPECT_FALSE(TransformUIHelper::ParseListConfig<Row>("", "ValueList"));
    EXPECT_TRUE(cap.Lines().empty());

    EXPECT_FALSE(TransformUIHelper::ParseListConfig<Row>("{bad", "ValueList"));
    // A top-level array has no member to look in, so it fails even though the rows themselves are
    // well formed. Together with the broken text above, that makes two logged lines.
    EXPECT_FALSE(TransformUIHelper::ParseListConfig<std::vector<Row>>(R"([{"id":1}])", "ValueList"));  // bare array
    auto lines = cap.Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& l : lines) EXPECT_NE(l.find("Init List Config From String Error："), std::string::npos) << l;
}

// A missing key or index gives the type's empty value, here "" or 0, instead of throwing.
TEST(TransformUIHelper, LookupsWithDefaults) {
    std::map<int, std::string> m{{1, "a"}};
    EXPECT_EQ(TransformUIHelper::GetValueOrDefault(m, 1), "a");
    EXPECT_EQ(TransformUIHelper::GetValueOrDefault(m, 2), "");
    std::vector<int> list{4, 5};
    EXPECT_EQ(TransformUIHelper::ElementAtOrDefault(list, 1), 5);
    EXPECT_EQ(TransformUIHelper::ElementAtOrDefault(list, 2), 0);
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(TransformUIHelper::ElementAtOrDefault<int>(nullptr, 0), 0);
    EXPECT_EQ(TransformUIHelper::RandomItem(std::vector<int>{}), 0);
    // With one element the random choice has one possible outcome, so the test stays repeatable.
    EXPECT_EQ(TransformUIHelper::RandomItem(std::vector<int>{6}), 6);
}

namespace {
class TransformUIHelperScene : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
};
}  // namespace

TEST_F(TransformUIHelperScene, FindChildDeepPrefersDirectChildrenThenDepthFirst) {
    auto* root = engine::GameObject::Create("Root");
    auto* first = Child(root, "First");
    auto* second = Child(root, "Second");
    auto* deep = Child(Child(first, "Mid"), "B");
    Child(second, "B");
    // Root has no direct child B yet, so the search goes down First completely and finds
    // First/Mid/B before it reaches the shallower Second/B.
    EXPECT_EQ(TransformUIHelper::FindChildDeep(root->transform(), "B"), deep->transform());
    auto* direct = Child(root, "B");
    direct->SetActive(false);  // inactive children are found too
    EXPECT_EQ(TransformUIHelper::FindChildDeep(root->transform(), "B"), direct->transform());
    // The search covers what is below the start and does not match the start itself. The next line
    // shows that a path with a slash works as well as a plain name.
    EXPECT_EQ(TransformUIHelper::FindChildDeep(root->transform(), "Root"), nullptr);
    EXPECT_EQ(TransformUIHelper::FindChildDeep(first->transform(), "Mid/B"), deep->transform());
    EXPECT_EQ(TransformUIHelper::FindChildDeep(nullptr, "B"), nullptr);
}

TEST_F(TransformUIHelperScene, ChildrenShownHiddenAndLayered) {
    auto* root = engine::GameObject::Create("Root");
    std::vector<engine::GameObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(Child(root, "c" + std::to_string(i)));
    // Writes the children's own active flags as a string, so "110" means that the first two are
    // on.
    auto active = [&] {
        std::string s;
        for (auto* k : kids) s += k->activeSelf() ? '1' : '0';
        return s;
    };
    TransformUIHelper::ShowFirstChildren(root->transform(), 2);
    EXPECT_EQ(active(), "110");
    TransformUIHelper::ShowFirstChildren(root->transform(), 0);
    EXPECT_EQ(active(), "000");
    // A count larger than the number of children shows them all; the 9 is not an error.
    TransformUIHelper::ShowFirstChildren(root->transform(), 9);
    EXPECT_EQ(active(), "111");
    TransformUIHelper::SetChildrenActive(root->transform(), false);
    EXPECT_EQ(active(), "000");
    TransformUIHelper::SetChildrenActive(nullptr, true);

    auto* grandchild = Child(kids[1], "g");
    // The children were switched off above, so this also proves that the walk goes through
    // inactive objects.
    TransformUIHelper::SetLayerRecursively(root, 5);
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(grandchild->layer(), 5);  // under an inactive parent
    // The list used for the walk is shared, so it must be left empty: stale entries would
    // otherwise outlast the objects they point to.
    EXPECT_TRUE(TransformUIHelper::CachedTransforms().empty());

    TransformUIHelper::DestroyChildren(root->transform());
    // The count is 0 without a frame having run, so callers can refill the parent straight after
    // the call.
    EXPECT_EQ(root->transform()->childCount(), 0);
    TransformUIHelper::DestroyChildren(nullptr);
}

TEST_F(TransformUIHelperScene, SingleComponentSetters) {
    auto* parent = engine::GameObject::Create("P");
    // The parent is moved off the origin so that world and local setters give different numbers:
    // world y 200 under a parent at 20 leaves local y 180.
    parent->transform()->SetPosition({10, 20, 0});
    auto* go = Child(parent, "C");
    auto* t = go->transform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalScale({2, 3, 4});
    TransformUIHelper::SetLocalScaleX(t, 5);
    EXPECT_EQ(t->localScale(), (engine::Vector3{5, 3, 4}));
    TransformUIHelper::SetLocalScaleY(t, 6);
    EXPECT_EQ(t->localScale(), (engine::Vector3{5, 6, 4}));
    TransformUIHelper::SetUniformScale(t, 1.5f);
    EXPECT_EQ(t->localScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
    TransformUIHelper::SetLocalPositionX(t, -1);
    TransformUIHelper::AddLocalPositionY(t, 0.5f);
    // Each setter changes one component and keeps the others: y is 2 + 0.5 and z is still 3.
    EXPECT_EQ(t->localPosition(), (engine::Vector3{-1, 2.5f, 3}));
    TransformUIHelper::SetPositionX(t, 100);
    TransformUIHelper::SetPositionY(t, 200);
    EXPECT_FLOAT_EQ(t->position().x, 100);
    EXPECT_FLOAT_EQ(t->position().y, 200);
    EXPECT_FLOAT_EQ(t->localPosition().y, 180);

    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    // A null transform is reported with one log line, unlike the null parents passed to the child
    // helpers, where the tests only require that the call returns.
    TransformUIHelper::SetUniformScale(nullptr, 1);
    EXPECT_EQ(engine::Log::Captured().size(), 1u);
    engine::Log::SetCapture(false);
}
