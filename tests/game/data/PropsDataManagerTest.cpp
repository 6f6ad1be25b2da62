// The prop definitions and the player's prop counts under "player_props".
#include <gtest/gtest.h>

#include "game/data/HubFixture.h"
#include "game/data/PropsDataManager.h"

namespace {

// The manager is a singleton, so its definitions and counts would leak from one test into the next
// without a reset on both sides.
class PropsDataManagerTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        game::PropsDataManager::ResetForTests();
    }
    void TearDown() override {
        game::PropsDataManager::ResetForTests();
        HubTest::TearDown();
    }
    static game::PropsDataManager& Props() { return game::PropsDataManager::Instance(); }
};

TEST_F(PropsDataManagerTest, CountsComeFromTheStoreOnceModelsAreRegistered) {
    struct Case {
        const char* name;
        const char* stored;
        std::string json;
    };
    const Case cases[] = {
        {"nothing stored", "", "{}"},
        {"two counts", R"({"20001":3,"20004":1})", R"({"20001":3,"20004":1})"},
        {"unreadable", "{not json", "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset makes the manager take the counts from the store again for each row; otherwise
        // the first row's result could answer for the later ones.
        game::PropsDataManager::ResetForTests();
        game::LocalSaveStore::Instance().Set<std::string>(game::PropsDataManager::kSaveKey, c.stored);
        // Even with counts in the store the manager reports an empty object here, because they are
        // taken over when models are registered.
        EXPECT_EQ(Props().PlayerPropsJson(), "{}") << "unset before any registration";
        Props().RegisterProps({{20001, "line", false}});
        ASSERT_TRUE(Props().playerPropsDict);
        EXPECT_EQ(Props().PlayerPropsJson(), c.json);
    }
}

TEST_F(PropsDataManagerTest, ARepeatedIdKeepsTheFirstModel) {
    // The two entries differ in name and in the last member. The second is dropped with a log
    // message instead of overwriting the first or failing the whole registration.
    Props().RegisterProps({{20001, "first", false}, {20001, "second", true}});
    ASSERT_EQ(Props().propsDataDict.size(), 1u);
    EXPECT_EQ(Props().propsDataDict.at(20001).propsName, "first");
    EXPECT_GE(LogCount("registered twice"), 1);
}

}  // namespace
