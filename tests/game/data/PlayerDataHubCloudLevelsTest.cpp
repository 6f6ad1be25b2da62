// Cloud levels from a fake game server: the version runs, batches of ten, the
// stored files and which copy a level loads from.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "game/data/CloudLevelInfo.h"

using game::CloudLevelInfo;
using game::PlayerDataHub;
using support::FakeGameServer;

namespace {

// Adds to the hub fixture what the cloud level tests share: records as the fake server delivers
// them, a wait that pumps until a reply has taken effect, and views of the stored list, the level
// files and the content requests sent. The hub's list is static, so a test may assign it directly
// to set up a case.
class HubCloudLevelsTest : public HubTest {
protected:
    // The server's record of one level's content.
    static std::string Record(int id, int version, const std::string& content, const std::string& gameVersion = "") {
        // The content goes between the quotes unescaped, so it must hold no quote or backslash.
        return "{\"levelType\":0,\"id\":\"" + std::to_string(id) + "\",\"version\":" + std::to_string(version) +
               ",\"content\":\"" + content + "\",\"gameVersion\":\"" + gameVersion + "\"}";
    }
    static bool WaitFor(const std::function<bool()>& cond) { return PumpUntil(cond, 5000); }
    static std::filesystem::path FileOf(int level) { return PlayerDataHub::GetCloudLevelFilePath(level); }
    static size_t CloudCount() {
        // A missing list and an empty one both count as 0.
        return PlayerDataHub::m_listCloudLevelData ? PlayerDataHub::m_listCloudLevelData->size() : 0;
    }
    std::vector<std::string> ContentRequestIds() const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests())
            if (r.path == FakeGameServer::kLevelContents) out.push_back(r.Param("ids"));
        // The sort is by text: a comma comes before the digits, so "1,2,..." stands ahead of
        // "11,12,...".
        std::sort(out.begin(), out.end());  // the requests travel side by side
        return out;
    }
};

TEST_F(HubCloudLevelsTest, TwentyFiveChangedLevelsArriveInBatchesOfTenAndAreKept) {
    std::string ids;
    for (int id = 1; id <= 25; ++id) {
        ids += (id > 1 ? "," : "") + std::to_string(id);
        // Difficulty is id % 3, so level 5 gets the 2 that is checked below. Version 3 throughout
        // lets the whole list collapse into a single run later.
        server.SetLevelContent(std::to_string(id), Record(id, 3, LevelText(id, 40, id % 3)));
    }
    server.SetLevelIds(ids);
    int updated = 0;
    // The listener has to be in place before the refresh, or early updates would be missed.
    game::GameEventBus::Instance().AddListener("CloudLevelUpdated", [&updated](game::EventArgs& args) {
        if (args.Is<CloudLevelInfo>(0)) ++updated;
    });
    Http();
    PlayerDataHub::RefreshForNewDay();
    // The list reaches 25 only when all three batches have been stored, whatever order their
    // replies come in.
    ASSERT_TRUE(WaitFor([] { return CloudCount() == 25; }));

    EXPECT_EQ(server.Requests().front().body, R"({"levelInfo":""})");  // nothing stored yet
    EXPECT_EQ(ContentRequestIds(),
              (std::vector<std::string>{"1,2,3,4,5,6,7,8,9,10", "11,12,13,14,15,16,17,18,19,20", "21,22,23,24,25"}));
    EXPECT_EQ(updated, 25);
    for (int id = 1; id <= 25; ++id) EXPECT_TRUE(std::filesystem::exists(FileOf(id))) << id;
    const CloudLevelInfo* info = PlayerDataHub::FindCloudLevelInfo(5);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Ver, 3);
    EXPECT_EQ(info->Diff, 2);
    EXPECT_EQ(info->gameVersion, kVersionCode);  // none sent: the app's own
    EXPECT_EQ(game::ConfigRegistry::GetLevelDifficultyOrZero(5), 2);
    EXPECT_TRUE(Logged("WqWqWqWqWq NetFromCloudLevelIDs\uFF1A"));

    // The next start sends what it holds; the list survived in the store.
    PlayerDataHub::ResetForTests();
    // The reset dropped the list from memory, so the 25 entries counted next come from the store.
    PlayerDataHub::LoadCloudLevels();
    Settle();
    EXPECT_EQ(CloudCount(), 25u);
    bool sentRuns = false;
    // Requests of the first start are still recorded, so the whole history is searched. 25
    // neighbours at version 3 make the run "25-3": length first, then version.
    for (const auto& r : server.Requests()) sentRuns |= r.body == R"({"levelInfo":"25-3"})";
    EXPECT_TRUE(sentRuns);
}

// Runs are joined by '#' and cover every level from 1 to the highest stored id.
TEST_F(HubCloudLevelsTest, VersionRunsGroupEqualNeighbours) {
    struct Case {
        const char* name;
        std::vector<CloudLevelInfo> records;
        const char* runs;
    };
    // Each record starts with id and version. In the gap case, missing level 2 counts as version 0
    // and joins level 1, giving "2-0". Ids 4 and 2 are taken in ascending order: gap 1, level 2,
    // gap 3, level 4. In the far case, levels 2 to 1999999999 form one gap of 1999999998.
    const Case cases[] = {
        {"none", {}, ""},
        {"one run then another", {{1, 2, 0, 0}, {2, 2, 0, 0}, {3, 5, 0, 0}}, "2-2#1-5"},
        {"a gap is version 0", {{1, 0, 0, 0}, {3, 1, 0, 0}}, "2-0#1-1"},
        {"unordered, with a leading gap", {{4, 1, 0, 0}, {2, 1, 0, 0}}, "1-0#1-1#1-0#1-1"},
        {"a far level costs no walk", {{1, 1, 0, 0}, {2000000000, 1, 0, 0}}, "1-1#1999999998-0#1-1"},
        {"the first record of a level counts", {{1, 4, 0, 0}, {1, 9, 0, 0}}, "1-4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDataHub::m_listCloudLevelData = c.records;
        EXPECT_EQ(PlayerDataHub::BuildCloudLevelVersionRuns(), c.runs);
    }
    // No list at all gives the same empty text as an empty list, and -1 as the highest id.
    PlayerDataHub::m_listCloudLevelData.reset();
    EXPECT_EQ(PlayerDataHub::BuildCloudLevelVersionRuns(), "");
    EXPECT_EQ(PlayerDataHub::GetMaxCloudLevelId(), -1);
}

TEST_F(HubCloudLevelsTest, ALevelLoadsItsCloudCopyOnlyWhenItIsUsable) {
    // The built-in level has 20 moves and the cloud copy 35, so the move count tells which one was
    // loaded.
    WriteAsset("Levels/3.txt", LevelText(3, 20));
    struct Case {
        const char* name;
        bool file;
        std::string fileText;
        int64_t gameVersion;
        int moves;
    };
    const std::string good = Record(3, 2, LevelText(3, 35));
    // The app version that varies here is the one in the stored list; the file's own record
    // carries none. The same good file is taken at an equal or higher version and passed over at
    // one lower.
    const Case cases[] = {
        {"a usable copy", true, good, kVersionCode, 35},
        {"for a newer app too", true, good, kVersionCode + 5, 35},
        {"content of an older app", true, good, kVersionCode - 1, 20},
        {"no file", false, "", kVersionCode, 20},
        {"an empty file", true, "", kVersionCode, 20},
        {"a file that is no record", true, "{broken", kVersionCode, 20},
        {"content that is no level", true, Record(3, 2, "bm90IGd6aXA="), kVersionCode, 20},
        {"a record without content", true, Record(3, 2, ""), kVersionCode, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file left by the previous case would otherwise serve the "no file" case.
        std::filesystem::remove_all(PlayerDataHub::GetCloudLevelFolder());
        if (c.file) {
            std::filesystem::create_directories(PlayerDataHub::GetCloudLevelFolder());
            std::ofstream(FileOf(3), std::ios::binary) << c.fileText;
        }
        // The list names level 3 in every case, even when the file is absent or broken, so the
        // load must cope with a list that promises more than the disk holds.
        PlayerDataHub::m_listCloudLevelData = std::vector<CloudLevelInfo>{{3, 2, 0, c.gameVersion}};
        auto pair = PlayerDataHub::LoadLevelData(3);
        ASSERT_TRUE(pair && pair->levelInfo);
        EXPECT_EQ(pair->levelInfo->ActionNumber, c.moves);
    }
    // The log is not cleared between cases, so one check after the loop covers them all.
    EXPECT_TRUE(Logged("WqWqWqWqWq GetCloudLevelFromLocal Success\uFF1A3"));
    EXPECT_TRUE(Logged("WqWqWqWqWq GetCloudLevelFromLocal Exception\uFF1A"));
    EXPECT_TRUE(Logged("Cloud copy of level 3 is unreadable; the built-in level is used"));
}

TEST_F(HubCloudLevelsTest, DeliveredContentIsCheckedBeforeAnythingIsStored) {
    struct Case {
        const char* name;
        std::string record;
        int storedLevel;  // 0: nothing stored
        int64_t gameVersion;
    };
    // The accepted levels run from 1 to 110015, both included; 0 and 110016 lie just outside. For
    // rejected records the expected app version is unused and stays 0.
    const Case cases[] = {
        {"a decline level", Record(110015, 1, LevelText(110015, 9)), 110015, kVersionCode},
        {"a delivered app version", Record(7, 1, LevelText(7, 9), "20000"), 7, 20000},
        {"level 0", Record(0, 1, LevelText(0, 9)), 0, 0},
        {"beyond the last decline level", Record(110016, 1, LevelText(110016, 9)), 0, 0},
        {"an app version that is no number", Record(8, 1, LevelText(8, 9), "v2"), 0, 0},
        {"content that is no level", Record(9, 1, "AAAA"), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDataHub::m_listCloudLevelData.reset();
        std::filesystem::remove_all(PlayerDataHub::GetCloudLevelFolder());
        // The leading null entry must be skipped without losing the record behind it.
        auto data = game::SaveDataSerializer::ParseTree("{\"list\":[null," + c.record + "]}");
        PlayerDataHub::OnCloudLevelDetailsReply(true, &*data);
        if (c.storedLevel == 0) {
            // A rejected record may leave neither a list entry nor a file: the version runs are
            // built from the list, so an entry without its file would be reported as held.
            EXPECT_EQ(CloudCount(), 0u);
            // The folder may be absent or empty; either way nothing was written.
            EXPECT_FALSE(std::filesystem::exists(PlayerDataHub::GetCloudLevelFolder()) &&
                         !std::filesystem::is_empty(PlayerDataHub::GetCloudLevelFolder()));
        } else {
            ASSERT_EQ(CloudCount(), 1u);
            EXPECT_EQ(PlayerDataHub::m_listCloudLevelData->front().Id, c.storedLevel);
            EXPECT_EQ(PlayerDataHub::m_listCloudLevelData->front().gameVersion, c.gameVersion);
            EXPECT_TRUE(std::filesystem::exists(FileOf(c.storedLevel)));
            // No temporary file may stay beside the finished one.
            EXPECT_FALSE(std::filesystem::exists(FileOf(c.storedLevel).string() + ".tmp"));
        }
    }
    EXPECT_TRUE(Logged("level number 0 lies outside 1 to 110015; not stored"));
    EXPECT_TRUE(Logged("game version \"v2\" of level 8 is not a number"));

    // Failures and replies without the member change nothing.
    auto failed = game::SaveDataSerializer::ParseTree(R"({"code":0})");
    // The same tree serves as a failed reply and, further down, as a successful one that lacks the
    // expected member; the last call passes no data at all.
    PlayerDataHub::OnCloudLevelIdsReply(false, &*failed);
    PlayerDataHub::OnCloudLevelDetailsReply(false, &*failed);
    PlayerDataHub::OnCloudLevelIdsReply(true, &*failed);
    PlayerDataHub::OnCloudLevelDetailsReply(true, &*failed);
    PlayerDataHub::OnCloudLevelIdsReply(true, nullptr);
    EXPECT_TRUE(Logged(R"(WqWqWqWqWq req.NetFromCloudLevelIDs Failed->{"code":0})"));
    EXPECT_TRUE(Logged(R"(WqWqWqWqWq req.NetFromCloudLevelDetails Failed->{"code":0})"));
    // The detail replies above were handed in directly, so any content request would have come
    // from one of these id replies.
    EXPECT_EQ(server.CountOf(FakeGameServer::kLevelContents), 0u);
}

// What a player sees: the server changes level 3, its file appears, and the
// next load takes it.
TEST_F(HubCloudLevelsTest, AChangedLevelFromTheServerIsPlayedAtItsNextLoad) {
    server.SetLevelIds("3");
    server.SetLevelContent("3", Record(3, 7, LevelText(3, 51)));
    Http();
    PlayerDataHub::RefreshForNewDay();
    ASSERT_TRUE(WaitFor([] { return std::filesystem::exists(FileOf(3)); }));
    // The wait ends as soon as the file exists; the remaining work must finish before the version
    // is read from the list.
    Settle();
    EXPECT_EQ(std::filesystem::path(FileOf(3)).filename(), "3.txt");
    EXPECT_EQ(PlayerDataHub::GetCloudLevelVersion(3), 7);

    auto pair = PlayerDataHub::LoadLevelData(3);
    ASSERT_TRUE(pair);
    // 51 is the move count in the server's text, so the load took the delivered copy.
    EXPECT_EQ(pair->levelInfo->ActionNumber, 51);
    EXPECT_TRUE(Logged("GetCloudLevelFromLocal Success"));
}

}  // namespace
