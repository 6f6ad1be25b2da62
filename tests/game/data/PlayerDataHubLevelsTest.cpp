// Passed levels, level labels and level loading with its move adjustments.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/render/Sprite.h"
#include "game/board/BoardState.h"

using game::PlayerDataHub;

namespace {

// Each test seeds what the hub reads (saved JSON, asset files, remote tables or cloud rows), calls
// PlayerDataHub's static functions and checks its static members, the stored text or the captured
// log. Passed levels go from the save store through LoadPassedLevels into m_PassedLevelDataList,
// and from there give the stars, the current level and the unlock checks. Loading takes a level
// number through the map list, the difficulty entries and the version rules to a finished move
// count. Because the hub's state is static and shared, data has to be in place before the call
// that loads it, and the table of results resets the hub for each row.
class HubLevelsTest : public HubTest {
protected:
    // The default argument makes a key that was not stored read as an empty string, so callers can
    // compare or search the result directly.
    static std::string StoredPassedLevels() {
        return game::LocalSaveStore::Instance().Get(PlayerDataHub::PassedLevelDataKey, std::string());
    }
    // The passed levels as saved in an earlier run, in a spacing of our own so a re-save shows.
    static void SeedPassedLevels(const std::string& json) {
        // The store has to be written first, because LoadPassedLevels fills the list from it.
        game::LocalSaveStore::Instance().Set(PlayerDataHub::PassedLevelDataKey, json);
        PlayerDataHub::LoadPassedLevels();
    }
};

TEST_F(HubLevelsTest, RecordLevelResultKeepsTheBestAndSendsOtherLevelsToTheirEvents) {
    const std::string seeded = R"([ {"ID": 5, "Star": 2, "Score": 900} ])";
    struct Case {
        const char* name;
        int level, stars, score;
        // Both are 0 for results that go to an event and leave no passed-level record.
        int expectStar, expectScore;  // of level 5, or of the new level
        bool saved;
        bool firstPass;  // the piggy bank's level hook runs
        int badge;       // golden-league badges after the call
    };
    // Stars and score are kept at their best independently. Level 5 starts with 2 stars and 900
    // points, so a result of 3 stars and 800 points leaves 3 and 900, a pair that no single run
    // produced.
    const Case cases[] = {
        {"more stars, lower score", 5, 3, 800, 3, 900, true, false, 0},
        {"fewer stars, higher score", 5, 1, 1000, 2, 1000, true, false, 0},
        {"same result", 5, 2, 900, 2, 900, false, false, 0},
        {"worse result", 5, 1, 100, 2, 900, false, false, 0},
        {"first pass", 7, 1, 300, 1, 300, true, true, 0},
        {"golden league stage", 4001, 3, 5000, 0, 0, false, false, 1},
        {"top main level", 4000, 3, 5000, 3, 5000, true, true, 0},
        {"decline challenge level", 110015, 3, 5000, 0, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHub();
        engine::Log::ClearCaptured();
        // Zeroed for each row so that the badge count below comes from this row's call alone.
        game::LocalSaveStore::Instance().Set(PlayerDataHub::GoldenLeagueBadgeKey, 0);
        SeedPassedLevels(seeded);
        // A piggy bank waiting for its open level: its level hook opens it.
        game::PiggyBankConfig piggy;
        // Level 5 is already passed in the seed, so an open level of 1 is met from the start. The
        // bank is still put in Em_Unlocked by hand below, and a change to Em_Collecting therefore
        // shows that the level hook ran during RecordLevelResult.
        piggy.OpenLevel = 1;
        piggy.RewardList.emplace_back().CoinExChange = {1, 2, 3};
        piggy.RewardList.back().CoinList = {10, 20, 30};
        PlayerDataHub::m_PiggyBankModel = piggy;
        PlayerDataHub::m_PiggyBankData.emplace();
        PlayerDataHub::m_emPiggyBank = game::PiggyBankState::Em_Unlocked;

        // The result is true for each row, also when nothing improved or when the level belongs to
        // an event, so it does not tell whether something was saved.
        EXPECT_TRUE(PlayerDataHub::RecordLevelResult(c.level, c.stars, c.score));

        const game::PassedLevelRecord* record = PlayerDataHub::FindPassedLevel(c.expectStar ? c.level : 5);
        // 4000 is the last main level here. Results above it must not enter the passed list, or
        // they would raise the highest passed level and the star total.
        if (c.level > 4000) {
            EXPECT_EQ(PlayerDataHub::FindPassedLevel(c.level), nullptr);
        } else {
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->Star, c.expectStar);
            EXPECT_EQ(record->Score, c.expectScore);
        }
        // Saved text has no blanks, so any write differs from the seed, even one with the same
        // values. This catches a needless save for an equal or worse result.
        EXPECT_EQ(StoredPassedLevels() != seeded, c.saved);
        // A golden-league stage opens the bank as well, though it is no first pass in the table;
        // the badge count stands in for it.
        EXPECT_EQ(PlayerDataHub::m_emPiggyBank == game::PiggyBankState::Em_Collecting, c.firstPass || c.badge > 0);
        EXPECT_EQ(PlayerDataHub::GetGoldenLeagueBadge(), c.badge);
        // The decline challenge counts its levels from 110000 and moves on to the next one: 110015
        // gives 110015 - 110000 + 1 = 16. The other rows leave it at 1.
        EXPECT_EQ(PlayerDataHub::GetDeclineData().m_nCurLevel, c.level > 110000 ? c.level - 110000 + 1 : 1);
    }
}

TEST_F(HubLevelsTest, PassedLevelTotalsAndTheGmTools) {
    PlayerDataHub::LoadPassedLevels();
    EXPECT_EQ(PlayerDataHub::GetMaxPassedLevel(), 0);
    EXPECT_EQ(PlayerDataHub::GetCurrentLevel(), 1);

    // Each level up to the given one gets 3 stars and a score of 100, hence 4 * 3 = 12 stars in
    // total.
    PlayerDataHub::MarkLevelsPassedUpTo(4);
    EXPECT_EQ(PlayerDataHub::GetMaxPassedLevel(), 4);
    EXPECT_EQ(PlayerDataHub::GetTotalStars(), 12);
    EXPECT_EQ(PlayerDataHub::GetLevelStars(2), 3);
    // A level without a record reads as 0 stars, not as an error.
    EXPECT_EQ(PlayerDataHub::GetLevelStars(9), 0);
    EXPECT_EQ(PlayerDataHub::GetCurrentLevel(), 5);
    EXPECT_EQ(StoredPassedLevels(),
              R"([{"ID":1,"Star":3,"Score":100},{"ID":2,"Star":3,"Score":100},{"ID":3,"Star":3,"Score":100},)"
              R"({"ID":4,"Star":3,"Score":100}])");

    // The highest level comes from the remaining records, so it falls back to 3.
    PlayerDataHub::RemovePassedLevel(4);
    EXPECT_EQ(PlayerDataHub::GetMaxPassedLevel(), 3);
    PlayerDataHub::RemovePassedLevel(42);  // nothing to remove
    EXPECT_EQ(PlayerDataHub::m_PassedLevelDataList->size(), 3u);

    // A level below 1 empties the list without saving it.
    PlayerDataHub::MarkLevelsPassedUpTo(0);
    EXPECT_TRUE(PlayerDataHub::m_PassedLevelDataList->empty());
    // The stored text still has level 3, so a reload after this call would bring the old list
    // back.
    EXPECT_NE(StoredPassedLevels().find("\"ID\":3"), std::string::npos);

    // Past the last main level the golden-league stages follow.
    game::GameController::Instance().m_nMaxLevel = 3;
    // With three main levels, passing level 3 uses them up and the current level jumps to 100001.
    // Recording that stage moves it on by one, to 100002.
    PlayerDataHub::MarkLevelsPassedUpTo(3);
    EXPECT_EQ(PlayerDataHub::GetCurrentLevel(), 100001);
    EXPECT_TRUE(PlayerDataHub::RecordLevelResult(100001, 3, 1));
    EXPECT_EQ(PlayerDataHub::GetCurrentLevel(), 100002);
    // The built-in jump-home level is 5.
    EXPECT_FALSE(PlayerDataHub::IsJumpHomeLevelReached());
    PlayerDataHub::MarkLevelsPassedUpTo(5);
    // Three passed levels were not enough above; passing exactly level 5 is.
    EXPECT_TRUE(PlayerDataHub::IsJumpHomeLevelReached());
}

TEST_F(HubLevelsTest, LevelLabels) {
    struct Case {
        int level;
        const char* range;
        const char* display;
    };
    // Ranges are blocks of 100 that start at 1, so 100 closes the first block and 101 opens the
    // second, while 0 falls into the first. The display text changes form at the borders: the
    // plain number up to 3000, the range at 3001, "10000+" for 10001 and 110000, and the plain
    // number again from 110001.
    const Case cases[] = {{1, "1-100", "1"},
                          {100, "1-100", "100"},
                          {101, "101-200", "101"},
                          {150, "101-200", "150"},
                          {3000, "2901-3000", "3000"},
                          {3001, "3001-3100", "3001-3100"},
                          {10001, "10001-10100", "10000+"},
                          {110000, "109901-110000", "10000+"},
                          {110001, "110001-110100", "110001"},
                          {0, "1-100", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(PlayerDataHub::GetLevelRangeLabel(c.level), c.range);
        EXPECT_EQ(PlayerDataHub::GetLevelDisplayText(c.level), c.display);
    }
}

TEST_F(HubLevelsTest, LoadedMovesFollowTheABTestAndTheVersionRules) {
    WriteAsset("Levels/10.txt", LevelText(10, 20));
    WriteAsset("Levels/11.txt", LevelText(11, 30000000));
    WriteAsset("Levels/50012.txt", LevelText(50012, 33));
    // Rules: one for level 10 below the app's version 10203, then two that fit.
    game::ConfigRegistry::ApplyLevelChangeText(
        "rules\nlevel,numChange,minVersion,maxVersion\n10,5,1,100\n10,3,10000,20000\n10,7,10000,20000\n"
        "50012,4,10203,10203\n");
    struct Case {
        const char* name;
        const char* changeLevelDifficulty;
        const char* useMap50000;
        int level;
        int moves;
    };
    // An entry reads as first level, last level, percentage. The moves are multiplied by 100 /
    // percentage first, then the first fitting version rule is added: 20 * 100 / 80 + 3 = 28, and
    // 20 * 100 / 50 + 3 = 43. Adding first would give 46 for the latter. Level 11 has no version
    // rule; 30000000 * 100 / 1 exceeds an int and is capped at INT_MAX. Level 12 uses the entry
    // and the rule of 50012: 33 * 100 / 50 + 4 = 70. Version bounds are inclusive, as 10203 to
    // 10203 still fits.
    const Case cases[] = {
        {"the version rule alone", "[]", "", 10, 23},
        {"80 % gives 125 % of the moves", "[[5,20,80]]", "", 10, 28},
        {"an entry with two values is skipped", "[[5,20],[1,30,50]]", "", 10, 43},
        {"a percentage of 0 is skipped", "[[5,20,0]]", "", 10, 23},
        {"a negative percentage is skipped", "[[5,20,-50]]", "", 10, 23},
        {"after a skipped entry the next one holds", "[[5,20,0],[1,30,50]]", "", 10, 43},
        {"an entry for other levels", "[[11,20,80]]", "", 10, 23},
        {"the first holding entry wins", "[[1,30,50],[5,20,80]]", "", 10, 43},
        {"the product stays in range", "[[11,11,1]]", "", 11, INT_MAX},
        {"a mapped level matches by its file", "[[50012,50012,50]]", "12", 12, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRemoteTable("appConfig", std::string(R"({"ChangeLevelDifficulty":)") + c.changeLevelDifficulty +
                                        R"(,"UseMap50000":")" + c.useMap50000 + "\"}");
        // Runs after the remote table is set, since the load below works with the values this call
        // takes from it.
        game::ConfigRegistry::LoadABTestConfig();
        auto pair = PlayerDataHub::LoadLevelData(c.level);
        ASSERT_TRUE(pair && pair->levelInfo);
        EXPECT_EQ(pair->levelInfo->ActionNumber, c.moves);
        // The number asked for, also for a mapped level: recording it stores its stars.
        EXPECT_EQ(pair->levelInfo->LevelNumber, c.level);
    }
    // The log is not cleared between rows, so the message of an earlier row can still be found
    // here.
    EXPECT_TRUE(Logged("ChangeLevelDifficulty [5, 20, 0] skipped for level 10"));
}

TEST_F(HubLevelsTest, AMappedLevelIsRecordedAsTheLevelPlayed) {
    WriteAsset("Levels/50012.txt", LevelText(50012, 33));
    // The setting is a comma-separated list of level numbers; a listed level is read from the file
    // numbered 50000 higher, so 12 uses 50012.
    SetRemoteTable("appConfig", R"({"UseMap50000":"3,12"})");
    game::ConfigRegistry::LoadABTestConfig();
    PlayerDataHub::LoadPassedLevels();
    auto pair = PlayerDataHub::LoadLevelData(12);
    ASSERT_TRUE(pair);
    // The number is passed on from the loaded level, as a finished game would do. If it were the
    // file's 50012, the result would count as beyond the main levels and level 12 would get no
    // stars.
    PlayerDataHub::RecordLevelResult(pair->levelInfo->LevelNumber, 2, 700);
    EXPECT_EQ(PlayerDataHub::GetLevelStars(12), 2);
    EXPECT_EQ(PlayerDataHub::GetGoldenLeagueBadge(), 0);
}

TEST_F(HubLevelsTest, LevelFilesThatCannotBeReadLoadNothing) {
    // The file exists but does not parse; 777 has no file at all. Both give a null result, so
    // callers have to test it before use.
    WriteAsset("Levels/10.txt", "not a level text");
    EXPECT_EQ(PlayerDataHub::LoadLevelData(10), nullptr);
    EXPECT_EQ(PlayerDataHub::LoadLevelData(777), nullptr);
    EXPECT_TRUE(Logged("LoadLevelData: no level file Levels/777"));

    // A built-in level loads, rows normalised, with its runtime board on the same level model.
    auto pair = PlayerDataHub::LoadLevelData(1);
    ASSERT_TRUE(pair && pair->levelInfo && pair->levelData);
    // The addresses are compared, not the contents: the board refers to the very object in
    // levelInfo, so a change to the level is seen by both and no second copy can drift apart.
    EXPECT_EQ(&pair->levelData->level(), pair->levelInfo.get());
}

TEST_F(HubLevelsTest, TheLevelManagerLoadsThroughTheHub) {
    PlayerDataHub::RefreshForNewDay();
    game::LevelManager& manager = game::LevelManager::Instance();
    ASSERT_TRUE(manager.SetLevel(1));
    EXPECT_EQ(manager.level->levelInfo->LevelNumber, 1);
    // Both values reach the manager through its services. The next level is 1 because nothing has
    // been passed.
    EXPECT_EQ(manager.services.maxLevel(), 4000);
    EXPECT_EQ(manager.services.nextLevelToPlay(), 1);
}

TEST_F(HubLevelsTest, DifficultyPicksTheBackground) {
    const struct {
        int diff;
        const char* path;
    } cases[] = {{0, "Sprites/NotSpriteAtlas/BackGround/bg1"},
                 {1, "Sprites/NotSpriteAtlas/BackGround/bg2"},
                 {2, "Sprites/NotSpriteAtlas/BackGround/bg2_1"},
                 {7, "Sprites/NotSpriteAtlas/BackGround/bg2_1"}};
    PlayerDataHub::RefreshForNewDay();  // the cloud difficulty hook
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diff);
        PlayerDataHub::m_listCloudLevelData = std::vector<game::CloudLevelInfo>{{9, 1, c.diff, 99999}};
        // Difficulties above 2 are read as 2, so a 7 from the cloud also gets the background of 2.
        EXPECT_EQ(PlayerDataHub::GetLevelDifficultyInfo(9), std::make_pair(false, std::min(c.diff, 2)));
        EXPECT_EQ(PlayerDataHub::GetLevelBackgroundPath(9), c.path);
    }
    // Every background exists and the image takes its size.
    for (const char* path : {"Sprites/NotSpriteAtlas/BackGround/bg1", "Sprites/NotSpriteAtlas/BackGround/bg2",
                             "Sprites/NotSpriteAtlas/BackGround/bg2_1"})
        EXPECT_TRUE(engine::Resources::Load<engine::Sprite>(path)) << path;
}

}  // namespace
