// Leaderboards: the own entry merged into the lists, the pulls and their ends,
// the settings and the texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/render/Sprite.h"

using game::PlayerDataHub;
using game::RankEntry;
using game::RankListKind;
using support::FakeGameServer;

namespace {

// Drives the leaderboard side of PlayerDataHub through its static calls and reads the outcome back
// from the stored lists, the own entry, the captured log and the fake server's request records.
// SetUp also records each RankLoading event, so a test can check that a spinner switched on is
// switched off again. Ranking rules are tested by handing a built reply straight to the reply
// handler. The pull and upload tests call Http() first and need Settle() before they look at
// results. The hub's state is static, so a test that runs several cases resets it or relies on the
// order of its steps.
class HubRankTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The listener writes into this fixture's loading vector, so the registration must not
        // outlive the fixture object.
        game::GameEventBus::Instance().AddListener(
            "RankLoading", [this](game::EventArgs& args) { loading.push_back(args.Get<bool>(0) ? "true" : "false"); });
    }
    // "name:place" of every entry.
    static std::string Places(const std::vector<RankEntry>& list) {
        // Joined by single spaces with none in front, so entries a at 1 and player at 2 give "a:1
        // player:2"; an empty list gives an empty string.
        std::string out;
        for (const RankEntry& e : list) out += (out.empty() ? "" : " ") + e.nikeName + ":" + std::to_string(e.RankNum);
        return out;
    }
    // The name is pasted in without escaping, so it must hold no quote or backslash. No place is
    // written: the numbers the tests see have to come from the merge.
    static std::string Entry(const std::string& name, int maxLevel, int badge, int stars) {
        return "{\"mid\":\"m-" + name + "\",\"nikeName\":\"" + name + "\",\"maxLevel\":" + std::to_string(maxLevel) +
               ",\"badge\":" + std::to_string(badge) + ",\"starAmount\":" + std::to_string(stars) + "}";
    }
    // The text must parse, since the result is dereferenced unchecked. The handler gets a pointer
    // into a local, valid for the length of this call.
    static void WorldReply(const std::string& json) {
        auto data = game::SaveDataSerializer::ParseTree(json);
        PlayerDataHub::OnWorldRankReply(true, &*data);
    }
    // Looks the list up through m_AllRankData on each call; don't keep the reference across a
    // reset of the hub.
    static const std::vector<RankEntry>& World() { return PlayerDataHub::m_AllRankData->WorldRankPackModels; }
    // The player's own progress: 10 levels with 2 stars each.
    static void PassTenLevels() {
        // Adds up to level 10 and 20 stars, the values the merge cases below are built around.
        for (int level = 1; level <= 10; ++level) PlayerDataHub::RecordLevelResult(level, 2, 100);
    }

    std::vector<std::string> loading;
};

TEST_F(HubRankTest, FirstRunHasAnOwnEntryOutsideTheLists) {
    PlayerDataHub::RefreshForNewDay();
    const RankEntry* own = PlayerDataHub::GetOwnRankEntry();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->mid, kDeviceId);
    EXPECT_EQ(own->nikeName, "player");
    // The head is checked by range because a new entry has no fixed one; the ids run from 0 to 15.
    EXPECT_GE(own->headId, 0);
    EXPECT_LT(own->headId, 16);
    // 1001 is the default place, one behind a full list of 1000, and means the player stands in no
    // list.
    EXPECT_EQ(own->RankNum, 1001);
    EXPECT_EQ(PlayerDataHub::GetOwnRank(RankListKind::World).second, 1001);
    EXPECT_EQ(PlayerDataHub::GetOwnRank(RankListKind::Locality).first.mid, kDeviceId);

    // A saved own entry with a negative place gets the default place back.
    game::LocalSaveStore::Instance().Set(PlayerDataHub::RankDataKey,
                                         std::string(R"({"m_RankData":{"RankNum":-1,"nikeName":"Ann","headId":4}})"));
    // Reads back the text just stored: the place -1 becomes 1001, while the name Ann and head 4
    // are kept.
    PlayerDataHub::InitRankData();
    EXPECT_EQ(PlayerDataHub::GetOwnRankEntry()->RankNum, 1001);
    EXPECT_EQ(PlayerDataHub::GetPlayerNickName(), "Ann");
    EXPECT_EQ(PlayerDataHub::GetHeadId(), 4);
    EXPECT_EQ(PlayerDataHub::GetOwnRankEntry()->mid, kDeviceId);  // missing members are a new entry's
    // The corrected place must also be written back to the store, not just held in memory.
    EXPECT_NE(game::LocalSaveStore::Instance().Get(PlayerDataHub::RankDataKey, std::string()).find("\"RankNum\":1001"),
              std::string::npos);
}

TEST_F(HubRankTest, TheOwnEntryIsMergedSortedCutAndNumbered) {
    // A null places checks the size of the list instead of its text, which would be too long to
    // spell out for a thousand entries.
    struct Case {
        const char* name;
        std::string reply;
        const char* config;  // remote "RankConfig", or empty
        const char* places;
        int ownPlace;
    };
    // A thousand entries at level 50 all beat the player's level 10. They fill the default maximum
    // of 1000, so the player would come 1001st and is cut off.
    std::string thousandAhead = "[";
    for (int i = 0; i < 1000; ++i) thousandAhead += (i ? "," : "") + Entry("p" + std::to_string(i), 50, 0, 0);
    thousandAhead += "]";
    // In the first case level decides before anything else: low has 9 badges but level 3, so it
    // ends behind the player's level 10. Between the two at level 20, 2 badges beat 1 badge with 5
    // stars. In the tie case all have level 10, no badge and 20 stars, and the player goes behind
    // the server's entries. With listMaxCount 2 the player would be third, is cut, and gets 1001
    // rather than 3.
    const Case cases[] = {
        {"by level, then badges, then stars",
         "[" + Entry("low", 3, 9, 9) + "," + Entry("stars", 20, 1, 5) + "," + Entry("badge", 20, 2, 0) + "," +
             Entry("top", 40, 0, 0) + "]",
         "", "top:1 badge:2 stars:3 player:4 low:5", 4},
        {"ties keep the server's order",
         "[" + Entry("b", 10, 0, 20) + "," + Entry("a", 10, 0, 20) + "," + Entry("c", 10, 0, 20) + "]", "",
         "b:1 a:2 c:3 player:4", 4},
        {"the player's old entry is replaced",
         std::string("[") + R"({"mid":")" + kDeviceId + R"(","nikeName":"old me","maxLevel":99})" + "," +
             Entry("x", 5, 0, 0) + "]",
         "", "player:1 x:2", 1},
        {"behind a full list the player drops out", thousandAhead, "", nullptr, 1001},
        {"the list is cut at listMaxCount", "[" + Entry("a", 30, 0, 0) + "," + Entry("b", 20, 0, 0) + "]",
         R"({"listMaxCount":2})", "a:1 b:2", 1001},
        {"a listMaxCount below 1 reads as 1000", "[" + Entry("a", 30, 0, 0) + "]", R"({"listMaxCount":0})",
         "a:1 player:2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHub();
        game::RemoteConfigCache::ResetForTests();
        // The table has to be set before RefreshForNewDay, which loads the rank settings. An empty
        // text leaves the defaults in force.
        if (*c.config) SetRemoteTable("RankConfig", c.config);
        PlayerDataHub::RefreshForNewDay();
        PassTenLevels();  // the player: level 10, 20 stars, no badge
        // The reply comes after the ten levels, so the merge sees the finished progress.
        WorldReply(c.reply);
        if (c.places) EXPECT_EQ(Places(World()), c.places);
        else EXPECT_EQ(World().size(), 1000u);
        EXPECT_EQ(PlayerDataHub::GetOwnRank(RankListKind::World).second, c.ownPlace);
    }
}

TEST_F(HubRankTest, AFailedOrUnreadablePullEndsTheSpinnerAndKeepsTheOldList) {
    Http();
    PlayerDataHub::RefreshForNewDay();
    server.SetWorldRank("[" + Entry("a", 30, 0, 0) + "]");
    // A null result means that no list can be shown yet and a request is on its way; the list is
    // there once the reply has been handled.
    EXPECT_EQ(PlayerDataHub::GetRankList(RankListKind::World), nullptr);  // a pull starts
    Settle();
    EXPECT_EQ(loading, (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(Places(World()), "a:1 player:2");
    // The number in the log is the clock's time at the pull, the same value that is kept as
    // succeedPullWorldRankTime.
    EXPECT_TRUE(Logged("世界排行榜请求成功:1767225600"));

    // Within the pull interval the stored list answers at once.
    clock->Advance(17999);
    loading.clear();
    const std::vector<RankEntry>* stored = PlayerDataHub::GetRankList(RankListKind::World);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Places(*stored), "a:1 player:2");
    // Even an answer from the stored list sends one "false", so a spinner left on is ended.
    EXPECT_EQ(loading, (std::vector<std::string>{"false"}));
    EXPECT_EQ(server.CountOf(FakeGameServer::kRankInfo), 1u);

    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* warning;
    };
    // The first two fail as requests, one by the code inside a 200 reply and one by the HTTP
    // status, and share a warning. The last two arrive with code 200 but with data that can't be
    // used as entries, so they fail later, when the list is to be stored.
    const Case cases[] = {
        {"a server error", 200, R"({"code":500,"data":"busy"})", "NetFromWorldRank Error\uFF1A"},
        {"a transport failure", 503, "down", "NetFromWorldRank Error\uFF1A"},
        {"a reply that is not a list", 200, R"({"code":200,"data":{"list":[]}})", "world rank reply not stored"},
        {"a list of something else", 200, R"({"code":200,"data":[1,2]})", "world rank reply not stored"},
    };
    clock->Advance(1);  // due again
    // The clock stands still through these cases. A failed pull leaves the last success time
    // alone, so each case finds the pull due again and starts a new request.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loading.clear();
        // Cleared for each case, so the warning found below can't be one from the case before.
        engine::Log::ClearCaptured();
        server.Answer("GET", FakeGameServer::kRankInfo, c.status, c.body);
        EXPECT_EQ(PlayerDataHub::GetRankList(RankListKind::World), nullptr);
        Settle();
        EXPECT_EQ(loading, (std::vector<std::string>{"true", "false"}));
        EXPECT_TRUE(Logged(c.warning));
        EXPECT_EQ(Places(World()), "a:1 player:2");
        EXPECT_EQ(PlayerDataHub::m_AllRankData->succeedPullWorldRankTime, 1767225600);
    }

    // The country list the same way, with its own pull time.
    loading.clear();
    // Both lists are requested by the same route, so this answer serves the country pull too.
    server.Answer("GET", FakeGameServer::kRankInfo, 200, R"({"code":0})");
    EXPECT_EQ(PlayerDataHub::GetRankList(RankListKind::Locality), nullptr);
    Settle();
    EXPECT_EQ(loading, (std::vector<std::string>{"true", "false"}));
    EXPECT_TRUE(Logged("NetFromChinaRank Error\uFF1A{\"code\":0}"));
    EXPECT_TRUE(PlayerDataHub::IsCountryRankPullDue());
}

TEST_F(HubRankTest, ProgressNameAndHeadAreMergedSavedAndUploaded) {
    Http();
    PlayerDataHub::RefreshForNewDay();
    int imageChanges = 0;
    game::GameEventBus::Instance().AddListener("PlayerImgChanged", [&imageChanges](game::EventArgs& args) {
        if (args.isNone()) ++imageChanges;
    });
    PassTenLevels();
    Settle();
    // This reference is used up to the head change and no further; after the reset below the entry
    // is fetched anew.
    const RankEntry& own = *PlayerDataHub::GetOwnRankEntry();
    EXPECT_EQ(own.maxLevel, 10);
    EXPECT_EQ(own.starAmount, 20);
    EXPECT_EQ(Places(World()), "player:1");
    EXPECT_EQ(server.CountOf(FakeGameServer::kRankUpload), 10u);  // one per first pass

    const size_t uploads = server.CountOf(FakeGameServer::kRankUpload);
    // An empty name, the current name and the current head change nothing, so the upload count
    // must stand still.
    PlayerDataHub::SetNickName("");
    PlayerDataHub::SetNickName("player");
    PlayerDataHub::SetHeadId(own.headId);
    Settle();
    EXPECT_EQ(server.CountOf(FakeGameServer::kRankUpload), uploads);

    PlayerDataHub::SetNickName("Zed");
    // The remainder keeps the new head within 0 to 15 and different from the old one: 15 becomes
    // 0.
    PlayerDataHub::SetHeadId((own.headId + 1) % 16);
    Settle();
    EXPECT_EQ(server.CountOf(FakeGameServer::kRankUpload), uploads + 2);
    EXPECT_EQ(imageChanges, 1);
    // Takes the last request of any kind, so the head upload must be the final thing sent before
    // this point.
    const std::string body = server.Requests().back().body;
    EXPECT_NE(body.find(R"("nikeName":"Zed")"), std::string::npos);
    // One search text spans four members, so it also fixes their order in the body.
    EXPECT_NE(body.find(R"("starAmount":20,"maxLevel":10,"countryCode":"GB","badge":0)"), std::string::npos);
    EXPECT_EQ(World().front().nikeName, "Zed");
    // All of it survives a restart.
    PlayerDataHub::ResetForTests();
    PlayerDataHub::RefreshForNewDay();
    EXPECT_EQ(PlayerDataHub::GetPlayerNickName(), "Zed");
    EXPECT_EQ(Places(World()), "Zed:1");

    // A golden-league stage counts as a badge.
    game::GameController::Instance().m_nMaxLevel = 10;
    PlayerDataHub::RecordLevelResult(100001, 3, 9000);
    EXPECT_EQ(PlayerDataHub::GetOwnRankEntry()->badge, 1);
    EXPECT_EQ(PlayerDataHub::GetGoldenLeagueStage(), 2);
}

TEST_F(HubRankTest, RankTextsAndHeadIcons) {
    const struct {
        int rank;
        const char* text;
    } cases[] = {{1, "1"},           {100, "100"},        {101, "101-110"},      {110, "101-110"},
                 {1000, "991-1000"}, {1001, "1001-1100"}, {10000, "9901-10000"}, {10001, "10000+"}};
    // Up to 100 the place is shown exactly, then in steps of ten up to 1000 and in steps of a
    // hundred up to 10000. Each range ends on its round number: 110 is still "101-110", and 1000
    // is "991-1000".
    for (const auto& c : cases) EXPECT_EQ(PlayerDataHub::FormatRankText(c.rank), c.text) << c.rank;

    EXPECT_EQ(PlayerDataHub::GetHeadIconPath(3), "Sprites/Atlas/RoleIcons/head3");
    for (int head = 0; head < 16; ++head) EXPECT_TRUE(PlayerDataHub::GetHeadIcon(head)) << head;
}

TEST_F(HubRankTest, UnreadableSettingsKeepTheDefaultsAndTheServerCanReplaceThem) {
    // The built-in file doesn't parse, and the remote table parses but is a list instead of an
    // object. With both sources unusable the default values must stay.
    WriteAsset("Configs/RankConfig.json", "{broken");
    SetRemoteTable("RankConfig", R"([1,2])");
    PlayerDataHub::RefreshForNewDay();
    EXPECT_TRUE(Logged("Init Rank In Data Error\uFF1A , "));
    EXPECT_EQ(PlayerDataHub::mRankConfig.listMaxCount, 1000);
    EXPECT_EQ(PlayerDataHub::mRankConfig.rankPullInterval, 18000);
    EXPECT_EQ(PlayerDataHub::mRankConfig.defaultRanking, 1001);

    // A delivered table is reloaded at once.
    auto data =
        game::SaveDataSerializer::ParseTree(R"({"RankConfig":{"rankPullInterval":60,"headIndexesName":"face"}})");
    // The value goes into the cache first; ApplyConfigs then makes the hub reload it without a new
    // day or a restart.
    game::RemoteConfigCache::SetConfigValue("RankConfig", *data);
    game::GameServerApi::ApplyConfigs(&*data, {});
    EXPECT_EQ(PlayerDataHub::mRankConfig.rankPullInterval, 60);
    // The path is the icon folder, then headIndexesName, then the id: "face" and 2 give "face2".
    EXPECT_EQ(PlayerDataHub::GetHeadIconPath(2), "Sprites/Atlas/RoleIcons/face2");
}

}  // namespace
