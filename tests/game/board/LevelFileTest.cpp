/*
 * Checks that LevelFile turns level text into a LevelInfo, repairs what it can and refuses the
 * rest. ParseJson takes JSON directly and keeps mismatched sizes, while Load decodes the
 * compressed text first and then fits the rows to the declared columns; ToJson and ToLevelText
 * lead back. Problems go to the issue list, if one is passed, and to the engine log, so a
 * LogCapture must be alive before the call whose lines LogHas looks for.
 */
#include <gtest/gtest.h>

#include "LevelBuilder.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelFile.h"
#include "game/framework/CompressedTextDecoder.h"

using game::BallType;
using game::LevelFile;
using game::LevelInfo;
using testlevels::LogCapture;
using testlevels::LogHas;

namespace {

TEST(LevelFile, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    auto level = LevelFile::ParseJson(
        R"({"Columns": 3, "Surprise": [1, 2], "TileRows": [{"Tiles": [{"ballType": 1}, {}, {}]}]})", "test");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Columns, 3);
    EXPECT_EQ(level->BgNumber, 1);
    EXPECT_FLOAT_EQ(level->FallSpeed, 0.2f);
    EXPECT_TRUE(level->isLongLineHead);
    EXPECT_TRUE(game::LevelDataUtils::IsLongRow(*level, 0));  // a file without isLongLineHead has a long row 0
    EXPECT_EQ(level->Mode, game::LevelMode::ClearAll);
    const auto& t = level->TileRows[0].Tiles[0];
    EXPECT_EQ(t.ballType, BallType::BaseColor);
    // ParseJson does not derive a tile's position from its place in the list; -1 stays when the
    // file gives none.
    EXPECT_EQ(t.row, -1);
    EXPECT_EQ(t.column, -1);
    EXPECT_TRUE(t.extendParam.empty());
}

TEST(LevelFile, WrongTypedValuesAreLoggedAndDefaulted) {
    LogCapture capture;
    std::vector<game::LevelIssue> issues;
    auto level = LevelFile::ParseJson(R"({
        "Columns": "eleven", "ActionNumber": 12.0, "Star1Score": 4294967296, "AutoFall": 1,
        "RandomColors": [0, "red", 2], "extendParam": null,
        "TileRows": [{"Tiles": [{"ballType": true, "specialParam": 2}, 7]}]})",
                                      "Levels/9", &issues);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Columns, 0);
    EXPECT_EQ(level->ActionNumber, 12);  // a whole number written as a float is accepted
    // The value is 2^32, whose low 32 bits are zero like the default, so only the reported issue
    // shows that it was refused and not cut down.
    EXPECT_EQ(level->Star1Score, 0);     // beyond 32 bits
    EXPECT_FALSE(level->AutoFall);
    EXPECT_EQ(level->RandomColors,
              (std::vector<game::BallColorType>{game::BallColorType::Red, game::BallColorType::Green}));
    // The 7 still takes up a tile, left empty, so tiles after a bad entry would keep their
    // columns.
    ASSERT_EQ(level->TileRows[0].Tiles.size(), 2u);
    EXPECT_EQ(level->TileRows[0].Tiles[0].ballType, BallType::None);
    EXPECT_EQ(level->TileRows[0].Tiles[0].specialParam, 2);
    // The six are Columns, Star1Score, AutoFall, "red", ballType and the tile 7. The null
    // extendParam and the 12.0 raise none.
    EXPECT_EQ(issues.size(), 6u);
    EXPECT_TRUE(LogHas("Levels/9: \"Columns\" should be a 32-bit whole number, found string"));
    EXPECT_TRUE(LogHas("Levels/9: row 0, column 0: \"ballType\" should be a 32-bit whole number, found boolean"));
    EXPECT_TRUE(LogHas("Levels/9: row 0, column 1: a tile should be an object, found number"));
}

TEST(LevelFile, ContainersOfTheWrongKindAreReportedAndSkipped) {
    struct Case {
        const char* json;
        std::vector<std::string> issues;
    };
    // A null, as for Goals in the first case, raises no issue. A row of the wrong kind keeps its
    // place as an empty row, while a bad goal or colour is left out. Issues are expected in the
    // order of the text.
    const Case cases[] = {
        {R"({"TileRows": {"Tiles": []}, "Columns": [3], "Goals": null})",
         {"\"TileRows\" should be a list, found object; the default is kept",
          "\"Columns\" should be a 32-bit whole number, found array; the default is kept"}},
        {R"({"TileRows": [[1], {"Tiles": {"a": 1}}, {"Tiles": [{"specialParam": {"x": [1]}}]}]})",
         {"row 0: a row should be an object, found array; the row is left empty",
          "row 1: \"Tiles\" should be a list, found object; the default is kept",
          "row 2, column 0: \"specialParam\" should be a 32-bit whole number, found object; the default is kept"}},
        {R"({"Goals": [3, [1], {"Amount": "x"}], "RandomColors": [{"a": 1}, 2.5, 4]})",
         {"a goal should be an object, found number; the goal is skipped",
          "a goal should be an object, found array; the goal is skipped",
          "\"Amount\" should be a 32-bit whole number, found string; the default is kept",
          "\"RandomColors\" should hold whole numbers, found object; the entry is skipped",
          "\"RandomColors\" should hold whole numbers, found number; the entry is skipped"}},
        {R"({"Unknown": {"TileRows": [1, 2], "deep": [[[{}]]]}, "Rows": 1, "Rows": 2})", {}},
    };
    for (const auto& c : cases) {
        std::vector<game::LevelIssue> issues;
        auto level = LevelFile::ParseJson(c.json, "test", &issues);
        ASSERT_TRUE(level) << c.json;
        std::vector<std::string> texts;
        for (const auto& i : issues) texts.push_back(i.ToString());
        EXPECT_EQ(texts, c.issues) << c.json;
    }
    auto level = LevelFile::ParseJson(
        R"({"Unknown": {"TileRows": [1, 2]}, "Rows": 1, "Rows": 2, "RandomColors": [0, 4]})", "test");
    EXPECT_EQ(level->Rows, 2);  // the last of repeated keys holds
    // A TileRows inside an unknown member is not taken for the level's own, and reading picks up
    // correctly after it, as the two colours show.
    EXPECT_TRUE(level->TileRows.empty());
    EXPECT_EQ(level->RandomColors.size(), 2u);
}

TEST(LevelFile, RefusesLevelsWithAbsurdlyManyTiles) {
    testlevels::LogCapture capture;
    std::string json = "{\"TileRows\": [{\"Tiles\": [";
    for (int i = 0; i < 200001; ++i) json += i ? ",{}" : "{}";
    json += "]}]}";
    EXPECT_FALSE(LevelFile::ParseJson(json, "Levels/5"));
    EXPECT_TRUE(LogHas("Levels/5: more than 200000 rows, tiles and entries; the level is refused"));
}

TEST(LevelFile, NestingPastTheLimitIsRefusedWithOneLine) {
    // Deep enough that a reader recursing without a limit could run out of stack. Both a kept and
    // a skipped member are tried, because skipping has to count the levels too.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* name;
        std::string json;
    } cases[] = {
        {"in the rows the reader keeps", R"({"TileRows":[{"Tiles":)" + deep + "}]}"},
        {"in a member the reader skips", R"({"Unknown":)" + deep + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_FALSE(LevelFile::ParseJson(c.json, "Levels/7"));
        int lines = 0;
        for (const auto& l : engine::Log::Captured())
            if (l.find("Levels/7: nested deeper than 200 levels") != std::string::npos) ++lines;
        // The levels left on the way out must not report the same failure again.
        EXPECT_EQ(lines, 1);
    }
}

TEST(LevelFile, AMillionFaultsCostAShortListAndItsCount) {
    LogCapture capture;
    std::string json = R"({"Columns":2,"TileRows":[)";
    // Two faults in each of 50000 rows make 100000. The list holds kMaxListed of them, which is
    // 200, plus one closing entry that counts the other 99800 and carries their severity.
    for (int r = 0; r < 50000; ++r) json += std::string(r ? "," : "") + R"({"Tiles":[{"ballType":"x"},{"row":"y"}]})";
    json += "]}";
    std::vector<game::LevelIssue> issues;
    ASSERT_TRUE(LevelFile::ParseJson(json, "Levels/8", &issues));
    ASSERT_EQ(issues.size(), static_cast<size_t>(game::LevelIssueList::kMaxListed) + 1);
    EXPECT_EQ(issues.back().message, "99800 more problems not listed (99800 errors)");
    EXPECT_EQ(issues.back().severity, game::LevelIssue::Severity::Error);
    // The log has to stay shorter than the issue list: 200 listed issues must not become 200
    // lines.
    EXPECT_LT(engine::Log::Captured().size(), 30u);
}

TEST(LevelFile, UnreadableTextsYieldNoLevel) {
    LogCapture capture;
    // These three are encoded properly and fail at later steps: valid JSON that is no object, JSON
    // that stops early, and a text ten characters over the decoded size limit.
    const std::string notObject = game::CompressedTextDecoder::Encode("[1, 2]");
    const std::string notJson = game::CompressedTextDecoder::Encode("{\"Rows\": ");
    const std::string oversized =
        game::CompressedTextDecoder::Encode(std::string(game::CompressedTextDecoder::MaxDecodedSize + 10, ' '));
    for (const std::string& text :
         {std::string("%%%"), std::string("bm90IGd6aXAgYXQgYWxs"), notObject, notJson, oversized}) {
        // Without this, the line logged for the previous text would satisfy LogHas for the next
        // one.
        engine::Log::ClearCaptured();
        EXPECT_FALSE(LevelFile::Load(text, "Levels/3"));
        EXPECT_TRUE(LogHas("Levels/3: ")) << text.substr(0, 20);
    }
    EXPECT_FALSE(LevelFile::Load("", "Levels/3"));  // an empty text is no JSON object
}

TEST(LevelFile, LoadFitsRowsToTheDeclaredShape) {
    LogCapture capture;
    LevelInfo in = testlevels::MakeLevel({"RRR", "GG"}, 3);
    in.Rows = 5;
    // Row 0 now has four tiles for three columns, and row 1 is cut to one. ToLevelText writes the
    // mismatch as it stands; Load trims the first row and pads the second with empty tiles.
    in.TileRows[0].Tiles.push_back({BallType::BaseColor, 1, game::BallCoverType::None});
    in.TileRows[1].Tiles.resize(1);
    auto level = LevelFile::Load(LevelFile::ToLevelText(in), "Levels/4");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Rows, 2);
    EXPECT_EQ(level->TileRows[0].Tiles.size(), 3u);
    EXPECT_EQ(level->TileRows[1].Tiles.size(), 3u);
    EXPECT_TRUE(level->TileRows[1].Tiles[2].IsEmpty());
    EXPECT_TRUE(LogHas("Levels/4: Rows says 5 but the level has 2 rows"));

    in.Columns = 100000;  // a board this wide cannot be shown, nor safely allocated
    EXPECT_FALSE(LevelFile::Load(LevelFile::ToLevelText(in), "Levels/4"));
    EXPECT_TRUE(LogHas("Levels/4: 100000 columns cannot be played"));
}

TEST(LevelFile, WrittenJsonReadsBackUnchanged) {
    LevelInfo level = testlevels::MakeLevel({"RY?Q", "gBP"}, 4);
    level.LevelNumber = 17;
    level.Mode = game::LevelMode::Collect;
    level.Difficult = 2;
    level.Star1Score = 100;
    level.Star2Score = 2000;
    level.Star3Score = 30000;
    level.BgNumber = 3;
    level.AutoFall = true;
    level.FallSpeed = 0.35f;
    level.OrderColor = "1/0/3";
    level.RandomColors = {game::BallColorType::Blue, game::BallColorType::Color6};
    level.Goals = {{BallType::Gem, 4}, {BallType::DragonBaby, 1}};
    level.EnergyProp = game::EnergyPropType::EnergyRocket;
    level.EnergyPropVars = "a\"b\\c \xC3\xA9";
    level.easy = 7;
    level.isLongLineHead = false;
    // With isLongLineHead false, row 1 is long, so column 3 is a real tile. The assignment below
    // replaces the whole tile, so the other fields have to be set after it.
    auto& t = level.TileRows[1].Tiles[3];
    t = {BallType::Pockets, 0, game::BallCoverType::Chain2};
    t.extendParam = "[43,94]";
    t.isLink = true;
    t.row = 1;
    t.column = 3;

    for (bool pretty : {false, true}) {
        auto back = LevelFile::ParseJson(LevelFile::ToJson(level, pretty), "test");
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, level) << (pretty ? "pretty" : "compact");
    }
    // This can only hold because Rows and Columns match the tiles; Load would correct a mismatch
    // and the levels would differ.
    EXPECT_EQ(LevelFile::Load(LevelFile::ToLevelText(level), "test"), level);
    // 0.35f widened to double is about 0.34999999404, so the writer has to choose the short form
    // that still reads back as the same float.
    EXPECT_NE(LevelFile::ToJson(level, true).find("\"FallSpeed\": 0.35,"), std::string::npos);
}

}  // namespace
