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

    // The same through the server client's own JSON values; non-objects store empty text.
    RemoteConfigCache::SetConfigValue("appConfig", nlohmann::json::parse(R"({"appConfig":{"ad":true}})"));
    EXPECT_EQ(RemoteConfigCache::GetConfigText("appConfig"), R"({"ad":true})");
    RemoteConfigCache::SetConfigValue("appConfig", nlohmann::json("text"));
    EXPECT_EQ(RemoteConfigCache::GetConfigText("appConfig"), "");
    RemoteConfigCache::SetConfigValue("appConfig", JsonNode::Parse("[1]"));
    EXPECT_EQ(RemoteConfigCache::GetConfigText("appConfig"), "");
}

TEST_F(RemoteConfigCacheTest, WithdrawnTablesAreEmptiedAndForgotten) {
    RemoteConfigCache::SetConfigValue("RankConfig", JsonNode::Parse(R"({"RankConfig":[1]})"));
    RemoteConfigCache::UpdateDataVersions({{"RankConfig", 1}, {"PiggyBank", 2}}, {});
    RemoteConfigCache::UpdateDataVersions({}, {"RankConfig"});
    EXPECT_EQ(RemoteConfigCache::GetConfigText("RankConfig"), "");
    EXPECT_EQ(RemoteConfigCache::ConfigMap().count("RankConfig"), 0u);
    EXPECT_EQ(engine::Settings::GetString("grelby/rmt_RankConfig", "x"), "");
    EXPECT_EQ(RemoteConfigCache::LoadDataVersions(), (std::map<std::string, int>{{"PiggyBank", 2}}));

    // Nothing known withdrawn and nothing changed: the versions are not rewritten.
    engine::Settings::Save();
    RemoteConfigCache::UpdateDataVersions({}, {"Unknown"});
    EXPECT_FALSE(engine::Settings::HasUnsavedChanges());
}

TEST_F(RemoteConfigCacheTest, UnreadableVersionsAreResetWithAWarning) {
    LocalSaveStore::Instance().Set("rmt_dataVersion", R"({"GlobalConfig":"3"})");
    LocalSaveStore::Instance().Set("rmt_GlobalConfig", "{}");
    RemoteConfigCache::LoadConfigMap();
    EXPECT_TRUE(RemoteConfigCache::ConfigMap().empty());
    EXPECT_EQ(LocalSaveStore::Instance().Get("rmt_dataVersion", "x"), "");
    EXPECT_TRUE(Logged("rmt_dataVersion"));
}
