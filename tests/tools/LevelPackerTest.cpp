/*
 * Runs the level packer on real files in a temporary folder and reads its output back through
 * LevelFile, so the written files are checked along with the reported messages. One fixture level
 * is the common starting point: it is packed and unpacked, damaged in memory to provoke messages,
 * and copied to fill a source folder for a build. Expected failures are largely matched by their
 * wording in the joined messages, so rewording a message can break a test here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "game/board/LevelFile.h"
#include "game/board/LevelPacker.h"
#include "game/board/LevelValidator.h"

namespace fs = std::filesystem;
using game::LevelFile;
using game::LevelPacker;

namespace {

// Reads in binary mode, so the comparisons see the exact bytes. A file that cannot be opened reads
// as empty text, not as an error of its own.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces what the file held before. The stream closes on return, so the text is on disk before
// the packer opens it.
void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

const fs::path kFixture = fs::path(BUBBLE_TEST_DIR) / "tools" / "fixtures" / "level_fixture.json";

class LevelPackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests apart when they run at the same time in
        // separate processes.
        m_dir = fs::temp_directory_path() / ("leveltool_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Ends each message with a newline, so a search pattern that ends in "\n" also proves that the
    // message stops there.
    static std::string Joined(const LevelPacker::Result& r) {
        std::string s;
        for (const auto& m : r.messages) s += m + "\n";
        return s;
    }

    fs::path m_dir;
};

TEST_F(LevelPackerTest, FixtureRoundTripsThroughPackAndUnpack) {
    const fs::path text = m_dir / "42.txt";
    const fs::path json = m_dir / "42.json";
    auto packed = LevelPacker::Pack(kFixture.string(), text.string());
    ASSERT_TRUE(packed.ok) << Joined(packed);
    auto unpacked = LevelPacker::Unpack(text.string(), json.string());
    ASSERT_TRUE(unpacked.ok) << Joined(unpacked);

    auto original = LevelFile::ParseJson(ReadAll(kFixture), "fixture");
    auto fromText = LevelFile::Load(ReadAll(text), "packed");
    auto fromJson = LevelFile::ParseJson(ReadAll(json), "unpacked");
    // Stops the test here if one of the three did not parse, because the lines below dereference
    // them.
    ASSERT_TRUE(original && fromText && fromJson);
    EXPECT_EQ(*fromText, *original);
    EXPECT_EQ(*fromJson, *original);
    // Equality alone would also hold if the reader dropped the same field from all three levels,
    // so a few known fixture values are checked directly.
    EXPECT_EQ(original->TileRows[1].Tiles[0].extendParam, "[43,94]");
    EXPECT_EQ(original->TileRows[2].Tiles[4].column, 4);
    EXPECT_FLOAT_EQ(original->FallSpeed, 0.25f);

    // Packing the unpacked file gives the same level text, byte for byte.
    const fs::path again = m_dir / "again.txt";
    ASSERT_TRUE(LevelPacker::Pack(json.string(), again.string()).ok);
    EXPECT_EQ(ReadAll(again), ReadAll(text));
    EXPECT_TRUE(LevelPacker::Check(text.string()).ok);
}

TEST_F(LevelPackerTest, CheckNamesTheFaultyTile) {
    auto level = LevelFile::ParseJson(ReadAll(kFixture), "fixture");
    ASSERT_TRUE(level);
    // The cast puts a number into the enum that the validator must reject. Row and column in the
    // messages are the zero-based indices used here.
    level->TileRows[3].Tiles[2].ballType = static_cast<game::BallType>(555);
    // One past the end of the allowed range 0..10.
    level->TileRows[1].Tiles[1].specialParam = 11;
    const fs::path bad = m_dir / "bad.json";
    WriteAll(bad, LevelFile::ToJson(*level, true));

    auto r = LevelPacker::Check(bad.string());
    EXPECT_FALSE(r.ok);
    const std::string out = Joined(r);
    // Both faults must come out of a single check, so checking may not stop at the first one.
    EXPECT_NE(out.find("error: " + bad.string() + ": row 1, column 1: DoubleColor pair 11 is outside 0..10\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("error: " + bad.string() + ": row 3, column 2: unknown ball type 555\n"), std::string::npos)
        << out;

    // The same fault found in a packed level text.
    const fs::path text = m_dir / "bad.txt";
    WriteAll(text, LevelFile::ToLevelText(*level));
    EXPECT_NE(Joined(LevelPacker::Check(text.string())).find("row 3, column 2: unknown ball type 555"),
              std::string::npos);

    WriteAll(text, "not a level");
    auto broken = LevelPacker::Check(text.string());
    EXPECT_FALSE(broken.ok);
    EXPECT_NE(Joined(broken).find("not a level text"), std::string::npos);
    EXPECT_FALSE(LevelPacker::Check((m_dir / "missing.json").string()).ok);
}

TEST_F(LevelPackerTest, PackRefusesValuesItCannotRead) {
    const fs::path src = m_dir / "1.json";
    const fs::path out = m_dir / "1.txt";
    WriteAll(src, R"({"Columns": 5, "ActionNumber": "ten", "TileRows": []})");
    auto r = LevelPacker::Pack(src.string(), out.string());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(Joined(r).find("\"ActionNumber\" should be a 32-bit whole number, found string"), std::string::npos);
    // The folder starts out empty, so a file here could only come from the refused pack.
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(LevelPackerTest, BuildPacksEverySourceOrNothing) {
    const fs::path src = m_dir / "src";
    const fs::path out = m_dir / "out";
    fs::create_directories(src);
    fs::create_directories(out);
    fs::copy_file(kFixture, src / "1.json");
    fs::copy_file(kFixture, src / "2.json");
    // An output with no source of the same number, which the build has to remove.
    WriteAll(out / "9.txt", "stale");

    auto r = LevelPacker::Build(src.string(), out.string());
    ASSERT_TRUE(r.ok) << Joined(r);
    EXPECT_TRUE(fs::exists(out / "1.txt"));
    EXPECT_TRUE(fs::exists(out / "2.txt"));
    EXPECT_FALSE(fs::exists(out / "9.txt"));  // its source is gone
    auto level = LevelFile::Load(ReadAll(out / "2.txt"), "2");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Goals.size(), 1u);

    // One bad source: nothing is written and the run fails.
    fs::remove(out / "1.txt");
    // The two good sources stay in place beside the bad one. With 1.txt deleted just before, its
    // return would reveal a partly written build.
    WriteAll(
        src / "3.json",
        R"({"Columns": 5, "Rows": 1, "ActionNumber": 5, "TileRows": [{"Tiles": [{"ballType": 555}, {}, {}, {}, {}]}]})");
    auto failed = LevelPacker::Build(src.string(), out.string());
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(Joined(failed).find("3.json: row 0, column 0: unknown ball type 555"), std::string::npos)
        << Joined(failed);
    EXPECT_FALSE(fs::exists(out / "1.txt"));

    // Takes the bad level away, so the file name is the only fault left for the next build.
    fs::remove(src / "3.json");
    WriteAll(src / "intro.json", "{}");
    auto named = LevelPacker::Build(src.string(), out.string());
    EXPECT_FALSE(named.ok);
    EXPECT_NE(Joined(named).find("level sources are named by their level number"), std::string::npos);
}

}  // namespace
