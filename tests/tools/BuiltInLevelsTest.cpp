/*
 * Cross-checks the game's level data: the JSON sources, the packed text files built from them, the
 * difficulty table and the launch scene. AllSources parses each JSON source into a map keyed by
 * the number in its file name, and Sources keeps the main levels of it. The map iterates in
 * ascending order, which the tests use to find gaps in the numbering and to compare a level with
 * the one before. Each test reads the files afresh, so the tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/LevelFile.h"
#include "game/board/LevelValidator.h"
#include "game/framework/JsonValueTypeRegistry.h"

namespace fs = std::filesystem;
using game::BallType;
using game::LevelInfo;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Decline challenge levels are numbered from 110001; the main levels lie below.
constexpr int kDeclineStart = 110000;

std::map<int, LevelInfo> AllSources() {
    std::map<int, LevelInfo> out;
    for (const auto& e : fs::directory_iterator(fs::path(BUBBLE_ASSETS_DIR) / "LevelSources")) {
        if (e.path().extension() != ".json") continue;
        // The file name without its extension is the level number, so "12.json" becomes 12. A name
        // that does not begin with a number makes stoi throw and ends the test.
        int n = std::stoi(e.path().stem().string());
        auto level = game::LevelFile::ParseJson(ReadAll(e.path()), e.path().string());
        // A source that does not parse is recorded as a failure and left out of the map, while the
        // other files are still read.
        EXPECT_TRUE(level) << e.path();
        if (level) out.emplace(n, *level);
    }
    return out;
}

// Keeps the levels numbered up to and including kDeclineStart.
std::map<int, LevelInfo> Sources() {
    auto out = AllSources();
    std::erase_if(out, [](const auto& entry) { return entry.first > kDeclineStart; });
    return out;
}

bool IsPlainKind(BallType t) {
    return t == BallType::None || t == BallType::BaseColor || t == BallType::Gem || t == BallType::RandomColor;
}

// Counts distinct specialParam values over plain balls and gems together. A plain ball with 1, a
// gem with 1 and a plain ball with 2 give 2 colours. RandomColor balls add nothing, as they have
// no fixed colour to count.
int ColourCount(const LevelInfo& level) {
    std::set<int> colours;
    for (const auto& row : level.TileRows) {
        for (const auto& t : row.Tiles) {
            if (t.ballType == BallType::BaseColor || t.ballType == BallType::Gem) colours.insert(t.specialParam);
        }
    }
    return static_cast<int>(colours.size());
}

// The first levels hold plain and gem balls only; special kinds come after them.
constexpr int kPlainLevels = 30;
TEST(BuiltInLevels, EverySourceIsCleanAndPlayable) {
    auto levels = Sources();
    ASSERT_GE(levels.size(), 30u);
    int expected = 1;
    for (const auto& [n, level] : levels) {
        // The expected number advances by one per entry whatever the key is, so a single gap fails
        // each level after it too: without level 5, level 6 is compared with 5, level 7 with 6,
        // and so on.
        EXPECT_EQ(n, expected++) << "level numbers run without gaps";
        EXPECT_EQ(level.LevelNumber, n);
        for (const auto& issue : game::LevelValidator::Validate(level))
            ADD_FAILURE() << "level " << n << ": " << issue.ToString();
        EXPECT_TRUE(game::IsKnownLevelMode(static_cast<int32_t>(level.Mode))) << n;
        // Later levels only need the general checks above; the limits on ball kinds, covers and
        // goals below hold for levels 1 to 30.
        if (n > kPlainLevels) continue;
        for (const auto& row : level.TileRows) {
            for (const auto& t : row.Tiles) {
                EXPECT_TRUE(IsPlainKind(t.ballType)) << "level " << n << " holds " << game::BallTypeName(t.ballType);
                EXPECT_EQ(t.ballCoverType, game::BallCoverType::None) << n;
            }
        }
        // With plain kinds only, the gem is the one thing left to collect, so such a level has
        // exactly one goal.
        if (level.Mode == game::LevelMode::Collect) {
            ASSERT_EQ(level.Goals.size(), 1u) << n;
            EXPECT_EQ(level.Goals[0].ballType, BallType::Gem) << n;
        }
    }
}

TEST(BuiltInLevels, DifficultyRises) {
    auto levels = Sources();
    ASSERT_GE(levels.size(), 30u);
    // The plain levels; the special kinds start gently again.
    std::erase_if(levels, [](const auto& entry) { return entry.first > kPlainLevels; });
    // First and last five: fewer colours and rows, more moves to spare at the start.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_LE(ColourCount(levels.at(n)), 3) << n;
        EXPECT_LE(levels.at(n).Rows, 8) << n;
    }
    // The size serves as the highest level number, which holds while the numbers run from 1
    // without gaps. With levels 1 to 30 left, last is 30 and the loop below covers 26 to 30. A
    // missing number would make at() throw.
    const int last = static_cast<int>(levels.size());
    for (int n = last - 4; n <= last; ++n) {
        EXPECT_GE(ColourCount(levels.at(n)), 5) << n;
        EXPECT_GE(levels.at(n).Rows, 12) << n;
    }
    // Equal neighbours pass: colour counts of 3, 3, 4 are fine, while 4, 3 fails at the second
    // level. Rows are not compared from level to level.
    for (int n = 2; n <= last; ++n) {
        EXPECT_GE(ColourCount(levels.at(n)), ColourCount(levels.at(n - 1))) << "colours never drop, level " << n;
    }
}

// One row of the difficulty table. Fields hands each member to a visitor under its JSON key, which
// is how FromJsonText fills it.
struct DifficultyRow {
    int ID = 0;
    int Diff = 0;
    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Diff", Diff);
    }
};

TEST(BuiltInLevels, DifficultAgreesWithTheDifficultyTable) {
    const auto rows = game::FromJsonText<std::vector<DifficultyRow>>(
        ReadAll(fs::path(BUBBLE_ASSETS_DIR) / "Configs" / "LevelDifficultyConfig.json"));
    ASSERT_TRUE(rows);
    std::map<int, int> table;
    // emplace leaves an existing key alone: rows (7, 1) and (7, 3) give level 7 the value 1.
    for (const auto& r : *rows) table.emplace(r.ID, r.Diff);  // the first row of a level counts
    for (const auto& [n, level] : Sources()) {
        auto it = table.find(n);
        // A level without a row in the table must carry difficulty 0.
        EXPECT_EQ(level.Difficult, it == table.end() ? 0 : it->second) << "level " << n;
    }
}

// Goes from source to packed file, decline levels included, and compares the whole level after
// loading. A packed file that has no source is not noticed here.
TEST(BuiltInLevels, BuildPackedEverySource) {
    for (const auto& [n, level] : AllSources()) {
        const fs::path text = fs::path(BUBBLE_GEN_ASSETS_DIR) / "Levels" / (std::to_string(n) + ".txt");
        ASSERT_TRUE(fs::exists(text)) << text;
        auto packed = game::LevelFile::Load(ReadAll(text), text.string());
        ASSERT_TRUE(packed) << text;
        EXPECT_EQ(*packed, level) << text;
    }
}

// Fifteen decline levels, 110001 to 110015, clean, with more colours or rows
// as they go on and the preview's difficulty never falling.
TEST(BuiltInLevels, TheDeclineLevelsAreCleanAndRise) {
    auto all = AllSources();
    std::erase_if(all, [](const auto& entry) { return entry.first <= kDeclineStart; });
    ASSERT_EQ(all.size(), 15u);
    int expected = kDeclineStart + 1;
    for (const auto& [n, level] : all) {
        SCOPED_TRACE(n);
        EXPECT_EQ(n, expected++);
        EXPECT_EQ(level.LevelNumber, n);
        for (const auto& issue : game::LevelValidator::Validate(level)) ADD_FAILURE() << issue.ToString();
        // The first decline level has no predecessor in the map, so at(n - 1) would throw for it.
        if (n == kDeclineStart + 1) continue;
        const LevelInfo& before = all.at(n - 1);
        EXPECT_GE(level.Difficult, before.Difficult);
    }
    const LevelInfo& first = all.at(kDeclineStart + 1);
    const LevelInfo& last = all.at(kDeclineStart + 15);
    // Only the sum has to grow, so one part may shrink if the other gains more: 4 colours and 10
    // rows make 14, and 5 colours with 10 rows make 15, which passes.
    EXPECT_GT(ColourCount(last) + last.Rows, ColourCount(first) + first.Rows);
}

// The level path ends where levels exist: the launch scene's maximum level is
// the number of built-in levels, and each level up to it loads.
TEST(BuiltInLevels, TheMaximumLevelOfTheLaunchSceneIsTheLastBuiltInLevel) {
    const auto scene = nlohmann::json::parse(ReadAll(fs::path(BUBBLE_ASSETS_DIR) / "Scenes" / "Launch.scene.json"));
    // Stays 0 when no GameController component is found or it lacks m_nMaxLevel, and then differs
    // from the count of sources. With several such components, the last one read decides.
    int max = 0;
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "GameController") max = component.value("m_nMaxLevel", 0);
    EXPECT_EQ(max, static_cast<int>(Sources().size()));
    // The upper bound is the scene's own number, so a maximum set too high also fails here, at the
    // first level without a loadable packed file.
    for (int n = 1; n <= max; ++n) {
        const fs::path text = fs::path(BUBBLE_GEN_ASSETS_DIR) / "Levels" / (std::to_string(n) + ".txt");
        auto level = game::LevelFile::Load(ReadAll(text), text.string());
        ASSERT_TRUE(level) << text;
    }
}

}  // namespace
