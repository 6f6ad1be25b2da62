/*
 * Drives the table cache through a fixture whose settings outlive a simulated restart, checking
 * both the texts in memory and what lands under the rmt_ keys of the save store. Tables enter
 * through SetConfigValue or SetConfigMember, UpdateDataVersions records which of them have a
 * version, and LoadConfigMap refills memory from the store by those versions. The order matters: a
 * table that was set but not versioned does not come back after Restart. The last test shrinks the
 * limits and checks them both when a table is stored and, through DropOversized, on what the store
 * already holds.
 */
#include <gtest/gtest.h>

#include "game/framework/LocalSaveStore.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/support/StoredSettingsFixture.h"

using game::JsonNode;
using game::LocalSaveStore;
using game::RemoteConfigCache;

class RemoteConfigCacheTest : public StoredSettingsFixture {
protected:
    // A restart: the in-memory texts are gone and refilled from the store.
    void Restart() {
        // The memory is cleared before the load, so a text found afterwards can only have come
        // from the store.
        Reopen();
        RemoteConfigCache::ResetForTests();
        RemoteConfigCache::LoadConfigMap();
    }
};

TEST_F(RemoteConfigCacheTest, VersionedTablesSurviveARestart) {
    auto reply = JsonNode::Parse(R"({"GlobalConfig":{"ValueList":[{"id":1}]},"Turntable":{"a":"\u91D1"}})");
    RemoteConfigCache::SetConfigValue("GlobalConfig", reply);
    RemoteConfigCache::SetConfigValue("Turntable", reply);
    RemoteConfigCache::UpdateDataVersions({{"GlobalConfig", 3}}, {});
    EXPECT_EQ(RemoteConfigCache::GetConfigText("GlobalConfig"), R"({"ValueList":[{"id":1}]})");
    EXPECT_EQ(RemoteConfigCache::GetConfigText("Turntable"), "{\"a\":\"\xE9\x87\x91\"}");
    EXPECT_EQ(LocalSaveStore::Instance().Get("rmt_dataVersion", ""), R"({"GlobalConfig":3})");
    EXPECT_EQ(engine::Settings::GetString("grelby/rmt_GlobalConfig"), R"({"ValueList":[{"id":1}]})");

    Restart();
    EXPECT_EQ(RemoteConfigCache::GetConfigText("GlobalConfig"), R"({"ValueList":[{"id":1}]})");
    EXPECT_EQ(RemoteConfigCache::GetConfigText("Turntable"), "");  // never versioned

    RemoteConfigCache::SetUseLocalConfigOnly(true);
    EXPECT_EQ(RemoteConfigCache::GetConfigText("GlobalConfig"), "");
    RemoteConfigCache::SetUseLocalConfigOnly(false);

    // Non-objects store empty text.
    RemoteConfigCache::SetConfigValue("appConfig", JsonNode::Parse(R"({"appConfig":{"ad":true}})"));
    EXPECT_EQ(RemoteConfigCache::GetConfigText("appConfig"), R"({"ad":true})");
    // A string has no members to pick from, so the text stored just before is replaced by an empty
    // one instead of being kept.
    RemoteConfigCache::SetConfigValue("appConfig", JsonNode::Parse(R"("text")"));
    EXPECT_EQ(RemoteConfigCache::GetConfigText("appConfig"), "");
    RemoteConfigCache::SetConfigValue("appConfig", JsonNode::Parse("[1]"));
    EXPECT_EQ(RemoteConfigCache::GetConfigText("appConfig"), "");
}

TEST_F(RemoteConfigCacheTest, WithdrawnTablesAreEmptiedAndForgotten) {
    RemoteConfigCache::SetConfigValue("RankConfig", JsonNode::Parse(R"({"RankConfig":[1]})"));
    // PiggyBank gets a version without having a text, and keeps it when RankConfig is withdrawn.
    RemoteConfigCache::UpdateDataVersions({{"RankConfig", 1}, {"PiggyBank", 2}}, {});
    RemoteConfigCache::UpdateDataVersions({}, {"RankConfig"});
    EXPECT_EQ(RemoteConfigCache::GetConfigText("RankConfig"), "");
    EXPECT_EQ(RemoteConfigCache::ConfigMap().count("RankConfig"), 0u);
    // The default "x" tells an emptied key from a missing one: the key is still there and holds
    // empty text.
    EXPECT_EQ(engine::Settings::GetString("grelby/rmt_RankConfig", "x"), "");
    EXPECT_EQ(RemoteConfigCache::LoadDataVersions(), (std::map<std::string, int>{{"PiggyBank", 2}}));

    // Nothing known withdrawn and nothing changed: the versions are not rewritten.
    engine::Settings::Save();
    // Save has just cleared the unsaved state, so a write made by this call would show up in
    // HasUnsavedChanges.
    RemoteConfigCache::UpdateDataVersions({}, {"Unknown"});
    EXPECT_FALSE(engine::Settings::HasUnsavedChanges());
}

TEST_F(RemoteConfigCacheTest, UnreadableVersionsAreResetWithAWarning) {
    // The version is a string where a number is expected. The whole record is then refused, and
    // the stored rmt_GlobalConfig text is not loaded either.
    LocalSaveStore::Instance().Set("rmt_dataVersion", R"({"GlobalConfig":"3"})");
    LocalSaveStore::Instance().Set("rmt_GlobalConfig", "{}");
    RemoteConfigCache::LoadConfigMap();
    EXPECT_TRUE(RemoteConfigCache::ConfigMap().empty());
    EXPECT_EQ(LocalSaveStore::Instance().Get("rmt_dataVersion", "x"), "");
    EXPECT_TRUE(Logged("rmt_dataVersion"));
}

TEST_F(RemoteConfigCacheTest, NothingPastTheLimitsIsStoredAndOldStraysGo) {
    // At most 3 tables, 8 characters of key and 20 of text. The 16-character key and the text with
    // 25 digits break the last two.
    RemoteConfigCache::SetLimits({3, 8, 20});
    struct Case {
        const char* name;
        std::string key;
        std::string member;
        bool stored;
    } cases[] = {
        {"within the limits", "A", R"({"a":1})", true},
        {"a key too long", "ThisKeyIsTooLong", "1", false},
        {"a text too large", "B", R"("0123456789012345678901234")", false},
        {"the second table", "C", "2", true},
        {"the third table", "D", "3", true},
        {"a fourth table", "E", "4", false},
        {"a known table again", "A", "5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows build on each other: refused tables take no place, so C and D still fit beside
        // A. E would be the fourth, while A passes again because it replaces a known table.
        EXPECT_EQ(RemoteConfigCache::SetConfigMember(c.key, JsonNode::Parse(c.member)), c.stored);
        EXPECT_EQ(LocalSaveStore::Instance().HasKey("rmt_" + c.key), c.stored || c.key == "A");
    }
    RemoteConfigCache::UpdateDataVersions({{"A", 1}, {"C", 1}, {"D", 1}, {"E", 1}, {"ThisKeyIsTooLong", 1}}, {});
    // Tables that were refused get no version either.
    EXPECT_EQ(RemoteConfigCache::LoadDataVersions(), (std::map<std::string, int>{{"A", 1}, {"C", 1}, {"D", 1}}));

    // What an older build left: a huge name and a huge text, versioned or not.
    LocalSaveStore::Instance().Set("rmt_" + std::string(1000, 'k'), "1");
    // Writing to the store directly goes round the limits that SetConfigMember applies.
    LocalSaveStore::Instance().Set("rmt_C", std::string(100, 'x'));
    LocalSaveStore::Instance().Set("rmt_Stray", std::string(100, 'y'));
    // The three are the long name, whose text is short, and the two 100-character texts. C loses
    // its version along with its text.
    EXPECT_EQ(RemoteConfigCache::DropOversized(), 3);
    EXPECT_FALSE(LocalSaveStore::Instance().HasKey("rmt_" + std::string(1000, 'k')));
    EXPECT_FALSE(LocalSaveStore::Instance().HasKey("rmt_C"));
    EXPECT_FALSE(LocalSaveStore::Instance().HasKey("rmt_Stray"));
    EXPECT_EQ(RemoteConfigCache::LoadDataVersions(), (std::map<std::string, int>{{"A", 1}, {"D", 1}}));
    EXPECT_EQ(RemoteConfigCache::GetConfigText("A"), "5");
    EXPECT_EQ(RemoteConfigCache::DropOversized(), 0);
}
