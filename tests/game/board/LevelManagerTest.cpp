/*
 * Drives the LevelManager singleton through stubbed services: a test sets a level number, then
 * checks which file number the loader was asked for, which level the manager reports and how many
 * stars the score earns. The stub loader records its requests in m_loaded and builds a one-row
 * level, except for number 13, which fails. The manager outlives a single test, so the fixture
 * resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <map>

#include "LevelBuilder.h"
#include "game/board/BoardState.h"
#include "game/board/LevelManager.h"

using game::GameMode;
using game::LevelDataPair;
using game::LevelInfo;
using game::LevelManager;

namespace {

class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LevelManager::ResetForTests();
        auto& s = LevelManager::Instance().services;
        s.maxLevel = [] { return 30; };
        // Read through the fixture on each call, so a test can change m_mode between two SetLevel
        // calls.
        s.gameMode = [this] { return m_mode; };
        s.nextLevelToPlay = [] { return 12; };
        // Records the number before the failure check, so a request for 13 is listed too.
        s.loadLevel = [this](int32_t n) -> std::shared_ptr<LevelDataPair> {
            m_loaded.push_back(n);
            if (n == 13) return nullptr;  // an unreadable file
            auto pair = std::make_shared<LevelDataPair>();
            pair->levelInfo = std::make_shared<LevelInfo>(testlevels::MakeLevel({"RR"}, 2));
            pair->levelInfo->LevelNumber = n;
            pair->levelInfo->ActionNumber = 25;
            pair->levelInfo->Star1Score = 100;
            pair->levelInfo->Star2Score = 200;
            pair->levelInfo->Star3Score = 300;
            pair->levelData = std::make_shared<game::BoardState>(pair->levelInfo);
            return pair;
        };
        // The loader puts 25 into levelInfo; this hook copies it to the board, where the first
        // test looks for it.
        s.startBoard = [](LevelDataPair& p) { p.levelData->ActionNum = p.levelInfo->ActionNumber; };
        s.boardScore = [](const game::BoardState& b) { return b.score; };
    }
    void TearDown() override { LevelManager::ResetForTests(); }

    GameMode m_mode = GameMode::MainLine;
    std::vector<int32_t> m_loaded;
};

TEST_F(LevelManagerTest, PlaysTheLevelFileAndStartsTheBoard) {
    auto& lm = LevelManager::Instance();
    ASSERT_TRUE(lm.SetLevel(12));
    EXPECT_EQ(m_loaded, std::vector<int32_t>{12});
    EXPECT_EQ(lm.currentLevel, 12);
    EXPECT_EQ(lm.level->levelInfo->LevelNumber, 12);
    EXPECT_EQ(lm.level->levelData->ActionNum, 25);
    EXPECT_TRUE(lm.IsCurrentLevel());
}

TEST_F(LevelManagerTest, BeyondTheLastLevelTheMainLinePlaysTheStandInFile) {
    auto& lm = LevelManager::Instance();
    // With maxLevel at 30, 31 is past the end. File 7 is loaded with LevelNumber 7, which the
    // manager must then overwrite with 31.
    lm.currentUseLevel = 7;
    ASSERT_TRUE(lm.SetLevel(31));
    EXPECT_EQ(m_loaded.back(), 7);
    EXPECT_EQ(lm.currentLevel, 31);
    EXPECT_EQ(lm.level->levelInfo->LevelNumber, 31);  // shows 31, plays file 7
    EXPECT_FALSE(lm.IsCurrentLevel());

    m_mode = GameMode::Event;
    ASSERT_TRUE(lm.SetLevel(31));
    EXPECT_EQ(m_loaded.back(), 31);
}

TEST_F(LevelManagerTest, AFailedLoadLeavesNoLevelAndDoesNotCrash) {
    testlevels::LogCapture capture;
    auto& lm = LevelManager::Instance();
    // Loads a good level first, so the null level below shows that the failure cleared it.
    ASSERT_TRUE(lm.SetLevel(12));
    EXPECT_FALSE(lm.SetLevel(13));
    EXPECT_EQ(lm.level, nullptr);
    EXPECT_EQ(lm.currentLevel, 13);
    EXPECT_EQ(lm.GetStars(), 0);
    EXPECT_FALSE(lm.IsCurrentLevel());
    EXPECT_TRUE(testlevels::LogHas("Level 13 (file 13) could not be loaded"));

    lm.services = {};  // nothing wired up yet
    EXPECT_FALSE(lm.SetLevel(1));
}

TEST_F(LevelManagerTest, StarsFollowTheThresholds) {
    LevelInfo info;
    info.Star1Score = 100;
    info.Star2Score = 200;
    info.Star3Score = 300;
    const std::pair<int64_t, int> cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {300, 3}, {1000000, 3}};
    for (auto [score, stars] : cases) EXPECT_EQ(LevelManager::StarsForScore(info, score), stars) << score;
    EXPECT_EQ(LevelManager::StarsForScore(LevelInfo{}, 0), 3);  // all thresholds 0

    auto& lm = LevelManager::Instance();
    ASSERT_TRUE(lm.SetLevel(5));
    // 250 lies between the loader's thresholds 200 and 300, hence two stars.
    lm.level->levelData->score = 250;
    EXPECT_EQ(lm.GetStars(), 2);
}

}  // namespace
