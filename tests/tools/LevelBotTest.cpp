// The level bot as CI runs it: every built-in level won with a fixed seed, a
// level it cannot win reported and failing the run, and a bad command line.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "tools/levelbot/ShotPlanner.h"

namespace fs = std::filesystem;

namespace {

class LevelBotTest : public ::testing::Test {
protected:
    fs::path m_data;
    std::string m_output;
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_data = fs::temp_directory_path() / ("bubble-levelbot-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(m_data);
    }
    void TearDown() override { fs::remove_all(m_data); }
    // The bot's exit code; its standard output is kept in m_output.
    int Bot(const std::string& args) {
        const std::string command = std::string(LEVELBOT_EXE) + " " + args + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        m_output.clear();
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) m_output.append(buffer, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The bot wins levels first..last, fixed seed, one line each.
    void ExpectWon(int first, int last) {
        EXPECT_EQ(Bot(engine::Format("--levels {0}-{1} --seed 1 --data-dir {2}", first, last, m_data.string())), 0)
            << m_output;
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(static_cast<int>(lines.size()), last - first + 1) << m_output;
        const std::regex won(R"(level (\d+): won shots=(\d+) score=(\d+) stars=([0-3]))");
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            SCOPED_TRACE(lines[static_cast<std::size_t>(i)]);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], m, won));
            EXPECT_EQ(std::stoi(m[1]), first + i);
        }
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(m_output);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(LevelBotTest, WinsEveryBuiltInLevelWithAFixedSeed) {
    EXPECT_EQ(Bot("--levels 1-36 --seed 1 --data-dir " + m_data.string()), 0) << m_output;
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 36u) << m_output;
    const std::regex won(R"(level (\d+): won shots=(\d+) score=(\d+) stars=([0-3]))");
    for (int i = 0; i < 36; ++i) {
        SCOPED_TRACE(lines[static_cast<std::size_t>(i)]);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], m, won));
        EXPECT_EQ(std::stoi(m[1]), i + 1);
        EXPECT_GT(std::stoi(m[2]), 0);
        EXPECT_GT(std::stoi(m[3]), 0);
    }
}

// The decline challenge's fifteen levels, played in the event mode.
TEST_F(LevelBotTest, WinsTheDeclineLevelsWithAFixedSeed) { ExpectWon(110001, 110015); }

// The levels of the animals and the balloon: the bot clears what an animal rests on and opens the balloon's way.
TEST_F(LevelBotTest, WinsTheAnimalAndBalloonLevelsWithAFixedSeed) { ExpectWon(50, 51); }

// The levels of the collectable, colour-changing and counter kinds.
TEST_F(LevelBotTest, WinsTheSpecialBallLevelsWithAFixedSeed) {
    EXPECT_EQ(Bot("--levels 37-49 --seed 1 --data-dir " + m_data.string()), 0) << m_output;
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 13u) << m_output;
    const std::regex won(R"(level (\d+): won shots=(\d+) score=(\d+) stars=([0-3]))");
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(lines[static_cast<std::size_t>(i)]);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], m, won));
        EXPECT_EQ(std::stoi(m[1]), i + 37);
    }
}

// The levels of the lava, slime, snowman and rune balls.
TEST_F(LevelBotTest, WinsTheSpreadingBallLevelsWithAFixedSeed) {
    EXPECT_EQ(Bot("--levels 52-55 --seed 1 --data-dir " + m_data.string()), 0) << m_output;
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u) << m_output;
    const std::regex won(R"(level (\d+): won shots=(\d+) score=(\d+) stars=([0-3]))");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(lines[static_cast<std::size_t>(i)]);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], m, won));
        EXPECT_EQ(std::stoi(m[1]), i + 52);
    }
}

// The levels of the exploding and ray kinds: timed bomb, firework, arrows, bangalore, candle, lamp.
TEST_F(LevelBotTest, WinsTheExplodingBallLevelsWithAFixedSeed) {
    EXPECT_EQ(Bot("--levels 56-61 --seed 1 --data-dir " + m_data.string()), 0) << m_output;
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 6u) << m_output;
    const std::regex won(R"(level (\d+): won shots=(\d+) score=(\d+) stars=([0-3]))");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(lines[static_cast<std::size_t>(i)]);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], m, won));
        EXPECT_EQ(std::stoi(m[1]), i + 56);
    }
}

// The levels that bring the covers and the kinds that shared their first level,
// one new kind each.
TEST_F(LevelBotTest, WinsTheNewKindLevelsWithAFixedSeed) {
    EXPECT_EQ(Bot("--levels 62-80 --seed 1 --data-dir " + m_data.string()), 0) << m_output;
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 19u) << m_output;
    const std::regex won(R"(level (\d+): won shots=(\d+) score=(\d+) stars=([0-3]))");
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(lines[static_cast<std::size_t>(i)]);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], m, won));
        EXPECT_EQ(std::stoi(m[1]), i + 62);
    }
}

// Levels played one after another in one process play like fresh ones: a shot fired while the
// queue's advance waited used to repeat the last ball and lose level 8 here.
TEST_F(LevelBotTest, LevelsInOneProcessAreWonLikeFreshOnes) {
    EXPECT_EQ(Bot("--levels 1-8 --seed 1 --one-process --no-swap 1-8 --data-dir " + m_data.string()), 0) << m_output;
    EXPECT_EQ(Lines().size(), 8u) << m_output;
    EXPECT_EQ(m_output.find("failed"), std::string::npos) << m_output;
}

// The loop through the home page: the first run enters level 1 from the loading
// screen, each win leads home with the next level current, a tap on its node
// starts it; a second start of the game comes home with the progress kept.
TEST_F(LevelBotTest, TheHomePageLoopKeepsTheProgressOverARestart) {
    const std::string data = " --seed 1 --one-process --via-home --data-dir " + m_data.string();
    EXPECT_EQ(Bot("--levels 1-2" + data), 0) << m_output;
    const std::regex won(R"(level (\d+): won shots=\d+ score=\d+ stars=([0-3]))");
    const std::regex home(
        R"re(home: level (\d+) current, level (\d+) has ([0-3]) star\(s\), play button "Level (\d+)")re");
    auto check = [&](const std::vector<std::string>& lines, std::vector<int> wins, std::vector<int> homes) {
        std::vector<int> seenWins, seenHomes;
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            std::smatch m;
            if (std::regex_match(line, m, won)) {
                seenWins.push_back(std::stoi(m[1]));
            } else {
                ASSERT_TRUE(std::regex_match(line, m, home));
                seenHomes.push_back(std::stoi(m[1]));
                EXPECT_EQ(std::stoi(m[2]), std::stoi(m[1]) - 1);  // the level before was the last won
                EXPECT_GT(std::stoi(m[3]), 0);                    // and shows its stars
                EXPECT_EQ(std::stoi(m[4]), std::stoi(m[1]));      // Play shows the current level
            }
        }
        EXPECT_EQ(seenWins, wins);
        EXPECT_EQ(seenHomes, homes);
    };
    // Level 1 straight from the loading screen; home before level 2 and after it.
    check(Lines(), {1, 2}, {2, 3});
    EXPECT_EQ(Bot("--levels 3 --keep-player" + data), 0) << m_output;
    check(Lines(), {3}, {3, 4});
}

TEST_F(LevelBotTest, AnUnwinnableLevelPrintsItsFailedLineAndFailsTheRun) {
    // Level 1's board with one move.
    const std::string sources = std::string(BUBBLE_TEST_DIR) + "/tools/fixtures/levelbot";
    EXPECT_EQ(Bot("--levels 7 --seed 1 --data-dir " + m_data.string() + " --level-sources " + sources), 1);
    EXPECT_TRUE(std::regex_match(m_output, std::regex(R"(level 7: failed shots=1 score=\d+\n)"))) << m_output;
}

TEST_F(LevelBotTest, BadArgumentsPrintTheUsageAndExitWithTwo) {
    for (const char* args :
         {"", "--levels 3-1 --seed 1 --data-dir x", "--levels 1 --seed -4 --data-dir x", "--levels 1 --seed 1",
          "--levels 1 --seed 1 --data-dir x --frames 5", "--levels 1 --seed 1 --data-dir x --no-swap 5-2"}) {
        SCOPED_TRACE(args);
        const std::string command = std::string(LEVELBOT_EXE) + " " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
        EXPECT_NE(out.find("usage: levelbot"), std::string::npos) << out;
    }
}

// The planner's look ahead on a small board: rows of 4 with plain neighbours
// (left, right, up, down), enough to show the pop and the drop.
TEST(ShotPlannerTest, APopDropsWhatHungFromTheGroupAndCountsGems) {
    auto grid = [](int r, int c) {
        std::vector<engine::Vector2Int> n;
        for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) n.push_back({c + dc, r + dr});
        return n;
    };
    tools::ShotPlanner plan(3, 4, grid);
    // Row 0: red red . .   Row 1: . blue . .   Row 2: . gem(blue) . .
    plan.At(0, 0) = {true, true, 0, false};
    plan.At(0, 1) = {true, true, 0, false};
    plan.At(1, 1) = {true, true, 1, false};
    plan.At(2, 1) = {true, true, 1, true};
    struct Case {
        const char* name;
        int row, column, colour;
        int popped, dropped, gems;
    };
    for (const Case& c : {Case{"red completes the top pair: blue and its gem fall", 0, 2, 0, 2, 2, 1},
                          Case{"blue joins the blue pair: both pop, the gem with them", 2, 2, 1, 2, 0, 1},
                          Case{"a lone colour pops nothing", 1, 2, 3, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        const auto o = plan.Simulate(c.row, c.column, c.colour);
        EXPECT_EQ(o.popped, c.popped);
        EXPECT_EQ(o.dropped, c.dropped);
        EXPECT_EQ(o.gems, c.gems);
    }
}

// A shot that touches a ball it sets off (a snowball here) clears it, and what hung from it falls.
TEST(ShotPlannerTest, ATouchSetsOffASpecialBallAndDropsWhatHungFromIt) {
    auto grid = [](int r, int c) {
        std::vector<engine::Vector2Int> n;
        for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) n.push_back({c + dc, r + dr});
        return n;
    };
    tools::ShotPlanner plan(2, 4, grid);
    // Row 0: red red snowball .   Row 1: . . blue .
    plan.At(0, 0) = {true, true, 0, false, false};
    plan.At(0, 1) = {true, true, 0, false, false};
    plan.At(0, 2) = {true, false, -1, false, true};
    plan.At(1, 2) = {true, true, 1, false, false};
    const auto touch = plan.Simulate(0, 3, 3);
    EXPECT_EQ(touch.setOff, 1);
    EXPECT_EQ(touch.popped, 0);
    EXPECT_EQ(touch.dropped, 1);
    EXPECT_GT(tools::ShotPlanner::Value(touch, false, 0), tools::ShotPlanner::Value(plan.Simulate(1, 0, 3), false, 1));
}

}  // namespace
