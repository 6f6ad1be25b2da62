/*
 * Checks how the configuration tables are loaded and looked up. Each test writes built-in files
 * into a temporary assets folder, may place a server copy in the cache, runs a load and then reads
 * the models through ConfigRegistry. A usable server copy replaces the built-in table as a whole;
 * an unusable one falls back to it, and where both fail the models stay empty but can still be
 * read. Registry, resources and cache are shared static state, so the fixture resets them around
 * each test, and a file or cached copy has to be in place before its load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/EnergyData.h"
#include "game/framework/JsonValueTypeRegistry.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HttpConfig.h"
#include "game/support/StoredSettingsFixture.h"

using game::ConfigRegistry;
using game::RemoteConfigCache;

namespace {

// Two packs with the IDs 1 and 2, which is how the tests recognise that the built-in table was
// used.
constexpr const char* kBuiltInShop = R"({"ValueList":[
  {"GoogleItemId":"sku.a","ID":1,"PackType":1,"ItemGroup":[{"ItemID":88888,"ItemValue":100,"Source":"Unknown"}]},
  {"GoogleItemId":"sku.b","ID":2,"PackType":3}]})";

class ConfigRegistryTest : public StoredSettingsFixture {
protected:
    // The base fixture comes first because it provides m_dir, under which the assets folder is
    // made.
    void SetUp() override {
        StoredSettingsFixture::SetUp();
        ConfigRegistry::ResetForTests();
        m_root = m_dir / "assets";
        std::filesystem::create_directories(m_root / "Configs");
        engine::Resources::SetRoots({m_root.string()});
        engine::Resources::ResetForTests();
    }
    // The reverse of SetUp: registry and resources let go before the base fixture cleans up.
    void TearDown() override {
        ConfigRegistry::ResetForTests();
        engine::Resources::ResetForTests();
        StoredSettingsFixture::TearDown();
    }

    void BuiltIn(const std::string& file, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the resources are reset.
        std::ofstream(m_root / "Configs" / file) << text;
        // Forgets what was loaded before but keeps the roots, so the next load finds the new file.
        engine::Resources::ResetForTests();
    }
    // A table as the server left it in the cache: text under its store key and a version.
    static void Remote(const std::string& key, const std::string& text) {
        // The text is stored first, then its version, and only then is the map loaded from both.
        // The version stays 1 on repeated calls, so a new text has to take effect without a
        // version change.
        game::LocalSaveStore::Instance().Set(RemoteConfigCache::GetStoreKey(key), text);
        RemoteConfigCache::UpdateDataVersions({{key, 1}}, {});
        RemoteConfigCache::LoadConfigMap();
    }
    // The IDs in table order, so one comparison shows which table was loaded and that it was not
    // mixed with another.
    static std::vector<int> ShopIds() {
        std::vector<int> ids;
        for (const auto& p : *ConfigRegistry::GetShopModel()) ids.push_back(p.ID);
        return ids;
    }

    std::filesystem::path m_root;
};

TEST_F(ConfigRegistryTest, EveryBuiltInTableLoadsWithoutFailure) {
    // Swaps the temporary folder for the shipped assets, so this test fails when a real table is
    // broken.
    engine::Resources::SetRoots({BUBBLE_ASSETS_DIR});
    engine::Resources::ResetForTests();
    ConfigRegistry::LoadAllConfigs();
    for (const auto& line : engine::Log::Captured()) {
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
        // Without its first letter the word matches both "Error" and "error".
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
    }
    // Lower bounds only, so that rows can be added to the tables without touching the test.
    EXPECT_GE(ConfigRegistry::GetShopModel()->size(), 5u);
    EXPECT_GE(ConfigRegistry::GetSkillModel()->size(), 8u);
    EXPECT_GE(ConfigRegistry::GetGuidanceModel()->size(), 5u);
    EXPECT_GE(ConfigRegistry::GetLevelDiffModel()->size(), 10u);
    EXPECT_FALSE(ConfigRegistry::GetLevelChangeRules()->empty());
    EXPECT_GT(ConfigRegistry::GetGlobalConfig()->EnergyConfig.EnergyRecoveryGap, 0);
    // Every reward of every pack is a real grant.
    for (const auto& pack : *ConfigRegistry::GetShopModel()) {
        EXPECT_FALSE(pack.GoogleItemId.empty()) << pack.ID;
        for (const auto& item : pack.ItemGroup) EXPECT_GT(item.ItemValue, 0) << pack.ID;
    }

    // The shipped settings point at no server.
    const game::GameServiceConfig* service = game::GameServiceConfig::Reload();
    ASSERT_NE(service, nullptr);
    const auto http = game::HttpConfig::Load();
    ASSERT_TRUE(http);
    EXPECT_EQ(http->GetAddress(service->environment), "");
    EXPECT_FALSE(service->isDebug);
    // These settings came from the shipped assets and must not stay loaded for a later test.
    game::GameServiceConfig::ResetForTests();
}

TEST_F(ConfigRegistryTest, RemoteCopyWinsOverBuiltIn) {
    BuiltIn("ShopConfig.json", kBuiltInShop);
    Remote("ShopConfig", R"({"ValueList":[{"GoogleItemId":"sku.r","ID":900,"DayBuyCount":2}]})");
    ConfigRegistry::LoadShopConfig();
    EXPECT_EQ(ShopIds(), std::vector<int>{900});
    const auto pack = ConfigRegistry::GetShopPack(900);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->DayBuyCount, 2);
    EXPECT_EQ(pack->PackType, 2);  // absent: the remove-ads pack
    // The remote table replaces the built-in one and is not merged into it, so pack 1 is gone.
    EXPECT_FALSE(ConfigRegistry::GetShopPack(1));
}

TEST_F(ConfigRegistryTest, UnusableRemoteCopyFallsBackToBuiltIn) {
    BuiltIn("ShopConfig.json", kBuiltInShop);
    // `logged` separates two kinds of unusable copy: text that cannot be read as the expected
    // shape is reported, while a well-formed null or empty list falls back silently.
    struct Case {
        const char* name;
        const char* remote;
        bool logged;
    } cases[] = {
        {"broken JSON", R"({"ValueList":[{"ID":)", true},
        {"empty list", R"({"ValueList":[]})", false},
        {"bare array", R"([{"ID":900}])", true},
        {"row of the wrong type", R"({"ValueList":[{"ID":"nine hundred"}]})", true},
        {"object without the list", R"({"ID":900})", true},
        {"null", "null", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message from an earlier case would satisfy the check of a later one.
        engine::Log::ClearCaptured();
        Remote("ShopConfig", c.remote);
        ConfigRegistry::LoadShopConfig();
        EXPECT_EQ(ShopIds(), (std::vector<int>{1, 2}));
        // The message ends in a full-width colon, written as an escape, and has to match exactly.
        EXPECT_EQ(Logged("Init List Config From String Error\uFF1A"), c.logged);
    }
}

TEST_F(ConfigRegistryTest, LocalOnlyIgnoresTheCache) {
    BuiltIn("ShopConfig.json", kBuiltInShop);
    Remote("ShopConfig", R"({"ValueList":[{"ID":900}]})");
    Remote("appConfig", R"({"InsertAdOpenLevel":30})");
    // Both cached copies are valid and loaded; only this switch keeps them from being used.
    RemoteConfigCache::SetUseLocalConfigOnly(true);
    ConfigRegistry::LoadShopConfig();
    ConfigRegistry::LoadABTestConfig();
    EXPECT_EQ(ShopIds(), (std::vector<int>{1, 2}));
    // The record's default: the cached 30 is ignored here too.
    EXPECT_EQ(ConfigRegistry::GetABTestConfig()->InsertAdOpenLevel, 7);
}

TEST_F(ConfigRegistryTest, MissingOrBrokenBuiltInLeavesUsableEmptyModels) {
    // Kept in a variable because the same text is parsed again below to obtain the exact message
    // the log should contain.
    const std::string brokenSkills = R"({"ValueList":[{"ItemId":1)";
    BuiltIn("SkillConfig.json", brokenSkills);
    BuiltIn("GlobalConfig.json", R"({"RebornConfig":{"FreeLevels":"3,4"}})");
    // A table that fails does not stop the ones after it: each of them logs its own line.
    ConfigRegistry::LoadAllConfigs();
    // The prefix, at once the failure's message, then the file.
    std::string parseError;
    try {
        game::ParseJsonText(brokenSkills);
    } catch (const game::JsonReadError& e) {
        parseError = e.what();
    }
    ASSERT_FALSE(parseError.empty());
    EXPECT_TRUE(Logged("LoadBuyItemModel Error??" + parseError + " (in Configs/SkillConfig)"));
    EXPECT_TRUE(Logged("LoadGlobalConfigModel Error??RebornConfig.FreeLevels: expected an array"));
    EXPECT_TRUE(Logged("LoadShopModel Error??the built-in table Configs/ShopConfig is missing"));
    EXPECT_TRUE(Logged("LoadGlobalConfigModel Error??"));
    EXPECT_TRUE(Logged("LoadLevelDiffModl Error:"));
    EXPECT_TRUE(Logged("LoadGuidanceConfig Error??"));
    // A failed load leaves an empty list and not a null model, so callers can iterate without a
    // check.
    EXPECT_TRUE(ConfigRegistry::GetShopModel()->empty());
    EXPECT_FALSE(ConfigRegistry::GetShopPack(1));
    EXPECT_FALSE(ConfigRegistry::HasGuidanceModel());
    EXPECT_TRUE(ConfigRegistry::GetLevelChangeRules()->empty());
    EXPECT_EQ(ConfigRegistry::GetLevelDifficultyOrZero(5), 0);
    EXPECT_FALSE(ConfigRegistry::IsFreeReviveLevel(1));
    EXPECT_EQ(ConfigRegistry::GetGlobalConfig()->EnergyConfig.MaxEnergy, 0);
    EXPECT_EQ(ConfigRegistry::GetABTestConfig()->ABMaxEnergy, 10);

    // An ID without a row gets a ready-made default row that carries the ID asked for.
    const game::SkillConfigRow row = ConfigRegistry::GetSkillRow(10001);
    EXPECT_EQ(row.ItemId, 10001);
    EXPECT_EQ(row.Num, 3);
    EXPECT_EQ(row.Coin, 100);
    EXPECT_EQ(row.Name, "Buy Item");
    EXPECT_EQ(row.Type, 0);
}

TEST_F(ConfigRegistryTest, GlobalConfigRemoteFirstWithMissingPartsZero) {
    BuiltIn("GlobalConfig.json", R"({"RebornConfig":{"FreeLevels":[1,2]},"EnergyConfig":{"MaxEnergy":5}})");
    ConfigRegistry::LoadGlobalConfig();
    EXPECT_TRUE(ConfigRegistry::IsFreeReviveLevel(2));
    EXPECT_FALSE(ConfigRegistry::IsFreeReviveLevel(3));

    // The remote copy leaves out EnergyConfig, and its MaxEnergy becomes 0 instead of keeping the
    // built-in 5: absent parts are not filled in from the other table.
    Remote("GlobalConfig", R"({"RebornConfig":{"FreeLevels":[3]},"Unknown":1})");
    ConfigRegistry::LoadGlobalConfig();
    EXPECT_TRUE(ConfigRegistry::IsFreeReviveLevel(3));
    EXPECT_FALSE(ConfigRegistry::IsFreeReviveLevel(2));
    EXPECT_EQ(ConfigRegistry::GetGlobalConfig()->EnergyConfig.MaxEnergy, 0);

    // A string where a list belongs makes the whole remote copy unusable, so level 2 is free again
    // as in the built-in file.
    Remote("GlobalConfig", R"({"RebornConfig":{"FreeLevels":"3"}})");
    ConfigRegistry::LoadGlobalConfig();
    EXPECT_TRUE(ConfigRegistry::IsFreeReviveLevel(2));  // back on the built-in copy
}

TEST_F(ConfigRegistryTest, LevelDifficulty) {
    // The built-in file is a bare array, a form refused for the remote copy. Values are limited to
    // 0 to 2: 5 reads as 2 and -3 as 0; a level without a row reads as 0.
    BuiltIn("LevelDifficultyConfig.json",
            R"([{"ID":5,"Diff":1},{"ID":6,"Diff":5},{"ID":7,"Diff":-3},{"ID":5,"Diff":2}])");
    Remote("LevelDiffConfig", R"([{"ID":5,"Diff":0}])");  // a bare array is no remote table
    ConfigRegistry::LoadLevelDifficultyConfig();
    EXPECT_TRUE(Logged("Init List Config From String Error"));
    EXPECT_EQ(ConfigRegistry::GetLevelDifficultyOrZero(5), 1);  // the first row counts
    EXPECT_EQ(ConfigRegistry::GetLevelDifficultyOrZero(6), 2);
    EXPECT_EQ(ConfigRegistry::GetLevelDifficultyOrZero(7), 0);
    EXPECT_EQ(ConfigRegistry::GetLevelDifficultyOrZero(8), 0);

    // The optional tells "the record says 0" from "no record": level 5 becomes 0 over the table's
    // 1, while level 6 falls through to the table.
    ConfigRegistry::SetCloudLevelDifficultyLookup([](int32_t level) -> std::optional<int32_t> {
        if (level == 5) return 0;
        return std::nullopt;
    });
    EXPECT_EQ(ConfigRegistry::GetLevelDifficultyOrZero(5), 0);  // the cloud record wins
    EXPECT_EQ(ConfigRegistry::GetLevelDifficultyOrZero(6), 2);

    Remote("LevelDiffConfig", R"({"ValueList":[{"ID":6,"Diff":1}]})");
    ConfigRegistry::LoadLevelDifficultyConfig();
    // The lookup has nothing for level 6, so the newly loaded remote row decides, now with 1
    // instead of 2.
    EXPECT_EQ(ConfigRegistry::GetLevelDifficultyOrZero(6), 1);
}

TEST_F(ConfigRegistryTest, ABTestRecordKeepsDefaultsForMissingMembers) {
    Remote("appConfig", R"({"GroupID":4})");
    ConfigRegistry::LoadABTestConfig();
    // This reference is held on purpose across the next load, for the last check.
    const auto ab = ConfigRegistry::GetABTestConfig();
    EXPECT_EQ(ab->GroupID, 4);
    EXPECT_EQ(ab->InsertAdOpenLevel, 7);
    EXPECT_EQ(ab->EnergyRocketOpenLevel, 99999999);
    EXPECT_TRUE(ab->AutoEnergyBall);
    EXPECT_EQ(ab->NeedADDouble, (std::vector<std::string>{"TurnReward", "TurnBoxReward", "LevelChest"}));

    Remote("appConfig", R"({"GroupID":"four"})");
    ConfigRegistry::LoadABTestConfig();
    EXPECT_TRUE(Logged("Init List Config From String Error"));
    // A failed read gives a fresh default record: neither the 4 loaded before nor a half-filled
    // one.
    EXPECT_EQ(ConfigRegistry::GetABTestConfig()->GroupID, 0);
    // A reader holding the old record keeps it whole.
    EXPECT_EQ(ab->GroupID, 4);
}

TEST_F(ConfigRegistryTest, MapLevelId) {
    Remote("appConfig", R"({"UseMap50000":"3,12","UseMap60000":"12,20,x"})");
    ConfigRegistry::LoadABTestConfig();
    // Level 12 is in both lists and the 50000 list wins: 50000 + 12. Level 20 is only in the
    // other, giving 60020, and level 4 is in neither and stays as it is.
    EXPECT_EQ(ConfigRegistry::MapLevelId(12), 50012);
    EXPECT_EQ(ConfigRegistry::MapLevelId(3), 50003);
    EXPECT_EQ(ConfigRegistry::MapLevelId(20), 60020);
    EXPECT_EQ(ConfigRegistry::MapLevelId(0), 60000);  // "x" counts as 0
    EXPECT_EQ(ConfigRegistry::MapLevelId(4), 4);
}

TEST_F(ConfigRegistryTest, SkillLookups) {
    BuiltIn("SkillConfig.json", R"({"ValueList":[
        {"ItemId":20001,"Type":2,"UnlockLevel":3,"Num":3,"Coin":200},
        {"ItemId":10001,"Type":1,"UnlockLevel":6},
        {"ItemId":20003,"Type":0},
        {"ItemId":20002,"Type":2,"UnlockLevel":4}]})");
    ConfigRegistry::LoadSkillConfig();
    EXPECT_EQ(ConfigRegistry::GetSkillRow(20001).Coin, 200);
    // A row that exists but lacks Num reads 0; the 3 of the default row applies only when there is
    // no row at all.
    EXPECT_EQ(ConfigRegistry::GetSkillRow(10001).Num, 0);  // a table row, not the default
    std::vector<int> ids;
    for (const auto& r : ConfigRegistry::GetSkillRowsOfTypes({1, 2})) ids.push_back(r.ItemId);
    // The matches keep the table's order whatever the order of the types asked for; 20003 has type
    // 0 and is left out.
    EXPECT_EQ(ids, (std::vector<int>{20001, 10001, 20002}));
}

TEST_F(ConfigRegistryTest, GuidanceRows) {
    BuiltIn("Guidance.json", R"({"ValueList":[
        {"ID":1,"PanelName":"GameUIPanel","Level":1,"TypeName":"","Detail":[{"emType":"ButClickGuid","Id":1,"TipDesc":"t"}]},
        {"ID":2,"PanelName":"GameUIPanel","Level":0,"Detail":[{"emType":"Anima_Bomb","Id":0}]}]})");
    ConfigRegistry::LoadGuidanceConfig();
    ASSERT_TRUE(ConfigRegistry::HasGuidanceModel());
    const auto rows = ConfigRegistry::GetGuidanceModel();
    ASSERT_EQ(rows->size(), 2u);
    // An empty TypeName and an absent one differ: the empty one counts as no name, the absent one
    // as having one.
    EXPECT_FALSE((*rows)[0].HasTypeName());
    EXPECT_FALSE((*rows)[0].IsReshowable());
    EXPECT_TRUE((*rows)[1].HasTypeName());  // a row without the value counts as having one
    EXPECT_TRUE((*rows)[1].IsReshowable());
}

TEST_F(ConfigRegistryTest, LevelChangeTable) {
    // The text mixes both line endings and puts a title, a header and a blank line before the
    // data, none of which may become a rule.
    BuiltIn("LevelChange.csv",
            "extra balls per version window\r\n"
            "level,numChange,minVersion,maxVersion\r\n"
            "\r\n"
            "12,3,100,200\n"
            "14,,100\n"       // too short: skipped
            "15, ,300,400\n"  // blank cell keeps 0
            "16,x,1,2\n");    // not a number: logged, kept 0
    ConfigRegistry::LoadLevelChangeConfig(false);
    const auto rules = ConfigRegistry::GetLevelChangeRules();
    // Four data rows give three rules. The row for level 14 is dropped, so index 1 is level 15 and
    // index 2 level 16.
    ASSERT_EQ(rules->size(), 3u);
    EXPECT_EQ((*rules)[0].level, 12);
    EXPECT_EQ((*rules)[0].numChange, 3);
    EXPECT_EQ((*rules)[0].maxVersion, 200);
    EXPECT_EQ((*rules)[1].level, 15);
    EXPECT_EQ((*rules)[1].numChange, 0);
    EXPECT_EQ((*rules)[2].numChange, 0);

    // From the package: through the package system's loader.
    std::string askedPackage, askedPath;
    // This loader calls back before it returns, so the rules can be read straight after the load.
    ConfigRegistry::SetPackageTextLoader(
        [&](const std::string& package, const std::string& path, ConfigRegistry::TextCallback done) {
            askedPackage = package;
            askedPath = path;
            // The first two lines are again a title and a header, and only the third is a rule.
            done(std::string("x\nlevel,numChange,minVersion,maxVersion\n99,1,0,0\n"));
        });
    ConfigRegistry::LoadLevelChangeConfig(true);
    EXPECT_EQ(askedPackage, "DefaultPackage");
    EXPECT_EQ(askedPath, "Assets/Resources/Configs/LevelChange");
    // The packaged table replaces the three earlier rules and does not add to them.
    ASSERT_EQ(ConfigRegistry::GetLevelChangeRules()->size(), 1u);
    EXPECT_EQ(ConfigRegistry::GetLevelChangeRules()->front().level, 99);
}

TEST_F(ConfigRegistryTest, NewEnergyRecordStartsAtTheCap) {
    Remote("appConfig", R"({"ABMaxEnergy":25})");
    ConfigRegistry::LoadABTestConfig();
    // A new record takes its energy from the configuration at construction, so the load has to
    // come first; the default cap would give 10.
    EXPECT_EQ(game::EnergyData().Energy, 25);
}

}  // namespace
