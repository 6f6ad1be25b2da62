/*
 * Drives GameServerApi against a fake HTTP server and checks both ends: the requests the server
 * received, and what the callbacks, the config cache and the loaded tables hold afterwards. Calls
 * are asynchronous, so a test sets the server's answer, makes the call and runs Settle before it
 * looks at any result. The remote configuration tests follow a delivered table from the reply into
 * the cache, on to its stored version and finally to the loader that reads it again. Cache,
 * versions and loaded tables are static state shared by all callers, so the fixture resets the API
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/ConfigRegistry.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/startup/GameServerApi.h"
#include "game/startup/GameServerFixture.h"
#include "game/startup/ServerApiPaths.h"

using game::GameServerApi;
using game::JsonNode;
using game::ServerApiPaths;
using support::FakeGameServer;
using support::Misbehaviour;

namespace {

// Adds a known client name, user and group to the server fixture, along with helpers that record
// callbacks and the latest request.
class GameServerApiTest : public GameServerTest {
protected:
    void SetUp() override {
        GameServerTest::SetUp();
        game::GameServerApi::ResetForTests();
        game::GameServiceConfig config;
        // This name comes back as the "app" member of each configuration query body below.
        config.clientNameAndroid = "BubbleTest";
        game::GameServiceConfig::SetCurrent(config);
        Http();
        game::UserPrefsData::Instance().SetUserId("u-1");
        game::UserPrefsData::Instance().SetGroupId("1");
    }
    void TearDown() override {
        // Reset before the base class tears down, the reverse of the order in SetUp.
        game::GameServerApi::ResetForTests();
        GameServerTest::TearDown();
    }

    // Answers of one call: "-" when it never answered.
    struct Answer {
        // Counts the calls, so a test can tell no answer from one answer and one from several.
        int calls = 0;
        bool success = false;
        std::string data = "-";
    };
    static game::ServerReplyCallback Into(Answer& a) {
        // The callback writes through a reference, so the Answer has to outlive the Settle call.
        // The data is turned into text at once, which leaves no use of the node pointer after the
        // callback. A null pointer is recorded as "none", unlike the "-" of a call that was never
        // answered.
        return [&a](bool ok, const JsonNode* data) {
            ++a.calls;
            a.success = ok;
            a.data = data ? data->Dump() : "none";
        };
    }
    const support::ReceivedRequest& Last() {
        // Copies the request into the member so that the returned reference stays valid. The next
        // call overwrites it, and at least one request must have arrived, because back() on an
        // empty list is undefined.
        last = server.Requests().back();
        return last;
    }
    support::ReceivedRequest last;
};

TEST_F(GameServerApiTest, CountryRankUrlEscapesTheCode) {
    const std::string base = server.BaseUrl() + "/u3d/vrk/rankInfo?countryCode=";
    // Without an argument the device's own country is used, here GB. An explicit empty code is
    // kept as it is and leaves the parameter without a value.
    EXPECT_EQ(ServerApiPaths::CountryRankInfoUrl(), base + "GB");
    EXPECT_EQ(ServerApiPaths::CountryRankInfoUrl(""), base);
    // Escaping turns & into %26, = into %3D, the blank into %20 and # into %23. Unescaped, the
    // code could add a second parameter or cut the address short at the #.
    EXPECT_EQ(ServerApiPaths::CountryRankInfoUrl("GB&x=1 #"), base + "GB%26x%3D1%20%23");
    EXPECT_EQ(ServerApiPaths::EscapeQueryValue("1,2,3"), "1%2C2%2C3");
    // Letters, digits and the marks - _ . ~ pass through unchanged.
    EXPECT_EQ(ServerApiPaths::EscapeQueryValue("a-Z_0.~"), "a-Z_0.~");
}

TEST_F(GameServerApiTest, RankListsFromTheServer) {
    server.SetWorldRank(R"([{"nikeName":"Ann","maxLevel":40}])");
    server.SetCountryRank("GB", R"([{"nikeName":"Bo","maxLevel":12}])");
    Answer world, country;
    GameServerApi::FetchWorldRank(Into(world));
    GameServerApi::FetchCountryRank(Into(country));
    Settle();
    EXPECT_TRUE(world.success);
    EXPECT_EQ(world.data, R"([{"nikeName":"Ann","maxLevel":40}])");
    EXPECT_EQ(country.data, R"([{"nikeName":"Bo","maxLevel":12}])");
    // Only the country pull carries the parameter. A count of 2 would mean that the world list had
    // been narrowed to one country too.
    int withCountry = 0;
    for (const auto& r : server.Requests())
        if (r.Param("countryCode") == "GB") ++withCountry;
    EXPECT_EQ(withCountry, 1);
}

TEST_F(GameServerApiTest, CloudLevelListAndContents) {
    server.SetLevelIds("3,4");
    server.SetLevelContent("3", R"({"levelType":0,"id":"3","version":2,"content":"H4sI","gameVersion":""})");
    Answer list, contents;
    GameServerApi::FetchCloudLevelList("2-2#1-5", Into(list));
    Settle();
    // The level info goes into the body exactly as the caller wrote it, with no parsing on the
    // way.
    EXPECT_EQ(Last().body, R"({"levelInfo":"2-2#1-5"})");
    EXPECT_EQ(list.data, R"({"ids":"3,4"})");

    GameServerApi::FetchCloudLevelContents("3,4", Into(contents));
    Settle();
    // The comma is escaped in the raw target, and the server decodes it back to "3,4". The ids
    // travel only in the address, so the body is an empty object.
    EXPECT_EQ(Last().target, "/u3d/mainLevel/getContents?ids=3%2C4");
    EXPECT_EQ(Last().Param("ids"), "3,4");
    EXPECT_EQ(Last().body, "{}");
    // Two ids were asked for, but the server holds content for level 3 alone and the reply lists
    // just that one. Callers cannot count on one entry per id.
    EXPECT_EQ(contents.data, R"({"list":[{"levelType":0,"id":"3","version":2,"content":"H4sI","gameVersion":""}]})");
}

// Cloud level calls hear only of success; a rank pull hears how it ended, so
// its caller can end the loading spinner.
TEST_F(GameServerApiTest, CloudCallsHearOnlyOfSuccessRankPullsOfEveryEnd) {
    struct Case {
        const char* name;
        int status;
        const char* body;  // nullptr: the garbage mode
        bool rankSuccess;
        const char* rankData;
    };
    // A refusal by the server's own code hands the rank callback the whole reply, so its message
    // can be read. Code 200 with null data is a success without data. An HTTP error or an
    // unreadable reply is a failure without data.
    const Case cases[] = {
        {"server code", 200, R"({"code":0,"msg":"closed"})", false, R"({"code":0,"msg":"closed"})"},
        {"null data", 200, R"({"code":200,"data":null})", true, "none"},
        {"HTTP 500", 500, "oops", false, "none"},
        {"garbage", 200, nullptr, false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode stays on the server until it is changed, so each pass sets it explicitly.
        server.loopback().SetMode(c.body ? Misbehaviour::None : Misbehaviour::Garbage);
        if (c.body) {
            server.Answer("GET", FakeGameServer::kRankInfo, c.status, c.body);
            server.Answer("POST", FakeGameServer::kLevelList, c.status, c.body);
        }
        // New answers on each pass keep the call counts at 0 or 1 per case.
        Answer cloud, rank;
        GameServerApi::FetchCloudLevelList("", Into(cloud));
        GameServerApi::FetchWorldRank(Into(rank));
        Settle();
        // Holds for the null data case too: a cloud caller is not told of a success that brings no
        // data.
        EXPECT_EQ(cloud.calls, 0);
        EXPECT_EQ(rank.calls, 1);
        EXPECT_EQ(rank.success, c.rankSuccess);
        EXPECT_EQ(rank.data, c.rankData);
    }
}

TEST_F(GameServerApiTest, RankUploadBody) {
    GameServerApi::UploadRankInfo(game::RankUploadInfo::ForThisDevice("Ann", 3, 0, 0, 0));
    Settle();
    EXPECT_EQ(Last().path, "/u3d/vrk/upload");
    // The text is compared as a whole, so the order of the members counts as well. The caller
    // passes the name, head and amounts, while ForThisDevice fills in the device id and the
    // country.
    EXPECT_EQ(Last().body,
              std::string(R"({"mid":")") + kDeviceId +
                  R"(","nikeName":"Ann","headId":3,"starAmount":0,"maxLevel":0,"countryCode":"GB","badge":0})");
    // The escape is a full-width colon, and the whole reply follows it in the log line.
    EXPECT_TRUE(Logged("ReportedRankSucceed\uFF1A{\"code\":200,\"msg\":\"ok\"}"));
}

// ---- remote configuration ----

TEST_F(GameServerApiTest, RemoteConfigQueryBody) {
    // With no stored versions and no filter, only the app name is sent.
    EXPECT_EQ(GameServerApi::BuildRemoteConfigQuery({}), R"({"app":"BubbleTest"})");

    game::RemoteConfigCache::UpdateDataVersions({{"GlobalConfig", 3}, {"SkillConfig", 4}}, {});
    EXPECT_EQ(GameServerApi::BuildRemoteConfigQuery({}),
              R"({"app":"BubbleTest","map":{"GlobalConfig":3,"SkillConfig":4}})");
    // The type list is sent as a string that contains a JSON array, hence the escaped quotes. The
    // version map shrinks to the requested tables, so SkillConfig is left out.
    EXPECT_EQ(GameServerApi::BuildRemoteConfigQuery({"GlobalConfig"}),
              R"({"app":"BubbleTest","configTypeList":"[\"GlobalConfig\"]","map":{"GlobalConfig":3}})");
    // No version is stored for this table, and the map is dropped altogether instead of being sent
    // empty.
    EXPECT_EQ(GameServerApi::BuildRemoteConfigQuery({"Turntable"}),
              R"({"app":"BubbleTest","configTypeList":"[\"Turntable\"]"})");

    GameServerApi::QueryRemoteConfig({});
    Settle();
    EXPECT_EQ(Last().path, "/config/info/query");
    EXPECT_EQ(Last().body, R"({"app":"BubbleTest","map":{"GlobalConfig":3,"SkillConfig":4}})");
}

TEST_F(GameServerApiTest, DeliveredTableIsStoredVersionedAndReloaded) {
    // Loads the default of 7 first. The later 12 then proves that the delivered table was read
    // again and not just stored.
    game::ConfigRegistry::LoadABTestConfig();
    EXPECT_EQ(game::ConfigRegistry::GetABTestConfig()->InsertAdOpenLevel, 7);
    int hubReloads = 0;
    GameServerApi::RegisterConfigReload("Turntable", [&] { ++hubReloads; });
    server.SetConfigData(R"({"appConfig":{"InsertAdOpenLevel":12},"Turntable":null,"dataVersion":{"appConfig":7}})");
    GameServerApi::QueryRemoteConfig({});
    Settle();
    EXPECT_EQ(game::RemoteConfigCache::GetConfigText("appConfig"), R"({"InsertAdOpenLevel":12})");
    EXPECT_EQ(game::RemoteConfigCache::LoadDataVersions(), (std::map<std::string, int>{{"appConfig", 7}}));
    EXPECT_EQ(game::ConfigRegistry::GetABTestConfig()->InsertAdOpenLevel, 12);
    // A null member is neither stored nor withdrawn, but its loader still runs.
    EXPECT_EQ(hubReloads, 1);
    EXPECT_EQ(game::RemoteConfigCache::GetConfigText("Turntable"), "");
}

TEST_F(GameServerApiTest, WithdrawnTableFallsBackToDefaults) {
    // The node passed in wraps the table in a member of the same name, the shape it has inside a
    // server reply.
    game::RemoteConfigCache::SetConfigValue("appConfig", game::JsonNode::Parse(R"({"appConfig":{"ABMaxEnergy":20}})"));
    game::RemoteConfigCache::UpdateDataVersions({{"appConfig", 2}}, {});
    game::ConfigRegistry::LoadABTestConfig();
    // Makes sure the stored table is in use before it is withdrawn. Otherwise the default of 10 at
    // the end would prove nothing.
    ASSERT_EQ(game::ConfigRegistry::GetABTestConfig()->ABMaxEnergy, 20);

    // The version object is empty but present, and the list of disabled tables takes effect only
    // then. Text, version and loaded value all have to go back together.
    server.SetConfigData(R"({"dataVersion":{},"dataDisable":["appConfig"]})");
    GameServerApi::QueryRemoteConfig({});
    Settle();
    EXPECT_EQ(game::RemoteConfigCache::GetConfigText("appConfig"), "");
    EXPECT_TRUE(game::RemoteConfigCache::LoadDataVersions().empty());
    EXPECT_EQ(game::ConfigRegistry::GetABTestConfig()->ABMaxEnergy, 10);
}

TEST_F(GameServerApiTest, DisableWithoutVersionsIsIgnoredAndBadVersionsStopTheHandling) {
    game::RemoteConfigCache::UpdateDataVersions({{"appConfig", 2}}, {});
    server.SetConfigData(R"({"dataDisable":["appConfig"]})");
    GameServerApi::QueryRemoteConfig({});
    Settle();
    // The reply had no version object, so its disable list was passed over and the old version is
    // still there.
    EXPECT_EQ(game::RemoteConfigCache::LoadDataVersions().count("appConfig"), 1u);

    int reloads = 0;
    GameServerApi::RegisterConfigReload("PiggyBank", [&] { ++reloads; });
    // "seven" is no number. The table text is stored before the versions are read, and handling
    // stops at that point, so neither the version nor the reload follows. The next query then
    // names no version for this table.
    server.SetConfigData(R"({"PiggyBank":{"OpenLevel":5},"dataVersion":{"PiggyBank":"seven"}})");
    GameServerApi::QueryRemoteConfig({});
    Settle();
    EXPECT_EQ(game::RemoteConfigCache::GetConfigText("PiggyBank"), R"({"OpenLevel":5})");  // stored before the fault
    EXPECT_EQ(game::RemoteConfigCache::LoadDataVersions().count("PiggyBank"), 0u);
    EXPECT_EQ(reloads, 0);
}

TEST_F(GameServerApiTest, AHugeReplyStoresOnlyWithinTheLimitsAndTheLogStaysMaskedAndShort) {
    // An older build left a huge table behind; the next good reply removes it.
    game::LocalSaveStore::Instance().Set("rmt_Leftover", std::string(3 << 20, 'x'));
    // 100,000 members, some with huge names or values, ids echoed here and there.
    std::string data = "{";
    std::string versions = "\"dataVersion\":{";
    // Each table carries the device id, so any log line that quotes the reply would show it unless
    // it is masked.
    for (int i = 0; i < 100000; ++i) {
        const std::string key = "T" + std::to_string(i);
        data += "\"" + key + "\":{\"uid\":\"" + kDeviceId + "\"},";
        versions += "\"" + key + "\":1,";
    }
    data += "\"" + std::string(5000, 'K') + "\":1,";
    // This table stands behind the 100,000 others on purpose: by the time it is reached, the cache
    // is full.
    data += "\"appConfig\":{\"InsertAdOpenLevel\":12},";
    versions += "\"appConfig\":3}";
    data += versions + "}";
    server.SetConfigData(data);
    Http(5);
    game::HttpService::Instance().SetHttpConfig(
        [&] {
            auto c = server.Config(5);
            // 16 << 20 is 16,777,216 bytes. The reply runs to about three million characters even
            // without the ids, and the raised limit lets it through so that the storage limits are
            // put to the test.
            c.maxReplyBytes = 16 << 20;
            return c;
        }(),
        game::ServerEnvironment::productionEnvironment);
    GameServerApi::QueryRemoteConfig({});
    Settle();

    const auto& limits = game::RemoteConfigCache::GetLimits();
    EXPECT_LE(game::RemoteConfigCache::ConfigMap().size(), limits.maxTables);
    // The prefix may hold one key more than the number of tables allowed.
    EXPECT_LE(game::LocalSaveStore::Instance().KeysWithPrefix("rmt_").size(), limits.maxTables + 1);
    EXPECT_LE(game::RemoteConfigCache::LoadDataVersions().size(), limits.maxTables);
    EXPECT_FALSE(game::LocalSaveStore::Instance().HasKey("rmt_Leftover"));
    EXPECT_TRUE(Logged("tables not stored"));
    // Checks all captured lines, not just those about the reply: none may contain the device id or
    // reach 8192 bytes.
    for (const auto& line : engine::Log::Captured()) {
        EXPECT_EQ(line.find(kDeviceId), std::string::npos);
        EXPECT_LT(line.size(), 8192u);
    }
    // appConfig came after the first tables filled the cache: refused, so its old version stays.
    EXPECT_EQ(game::RemoteConfigCache::LoadDataVersions().count("appConfig"), 0u);
}

}  // namespace
