/*
 * Tests the Settings key-value store against real SQLite files, in a temporary folder made for the
 * running test. Settings is reached through static functions and so is shared by the whole
 * process; the fixture discards it before and after a test, points the persistent data path at the
 * folder and captures the log. A typical test writes through Settings, then either closes and
 * reopens, which keeps pending changes, or discards, which loses them, and reads back. RawDb looks
 * at the same file through a second connection, to see what is really on disk, to hold a lock or
 * to plant a file the store has to cope with.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Returns an empty string for a file that cannot be opened, so a comparison with expected bytes
// then fails instead of throwing.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is flushed and closed on return, so the next open
// sees all the bytes.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on the file through a connection of its own, as another process would.
class RawDb {
public:
    // sqlite3_open creates a missing database, which lets a test build a file from nothing with
    // Exec.
    explicit RawDb(const fs::path& p) { sqlite3_open(p.c_str(), &m_db); }
    ~RawDb() { sqlite3_close(m_db); }
    // The destructor closes the handle, so a copy would close it twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    bool Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Gives the first column of the first row. The result is -1 when there is no row and also when
    // the SQL does not prepare, so -1 is no use as an expected value.
    int64_t Int(const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        // A statement left unfinalized would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(st);
        return v;
    }
    // key -> value as text
    std::map<std::string, std::string> Rows() {
        // SQLite converts numbers to text here, so an int stored as 31 reads as "31". The text
        // pointers last only until the next step, hence the copies into strings.
        std::map<std::string, std::string> rows;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT key, value FROM settings", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever an earlier test left in the process-wide store before the paths change
        // under it.
        Settings::DiscardForTests();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized tests have slashes in their names, which would otherwise turn into
        // subfolders.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id and the test name together keep test processes running side by side out
        // of each other's folders.
        m_dir = fs::temp_directory_path() / ("bubble-settings-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_file = (m_dir / "settings.sqlite").string();
        // Must be read before the next line replaces it; TearDown puts it back.
        m_oldPersistent = Application::persistentDataPath();
        Application::SetPersistentDataPath(m_dir.string());
        Log::SetCapture(true);
    }
    void TearDown() override {
        // The store lets go of its file before the folder is removed, and pending changes are
        // dropped, not written.
        Settings::DiscardForTests();
        Log::SetCapture(false);
        Application::SetPersistentDataPath(m_oldPersistent);
        Clock::Set(nullptr);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(m_dir, ec);
    }
    // Close writes pending changes, so tests may call this without Save and what they read next
    // comes from the file. A failed assertion here leaves only this helper; the calling test
    // carries on.
    void Reopen() {
        Settings::Close();
        ASSERT_TRUE(Settings::Open(m_file));
    }
    // True when a single captured line contains all the needles, in whatever order; needles spread
    // over several lines do not count.
    static bool LogHas(const std::vector<std::string>& needles) {
        for (const auto& line : Log::Captured()) {
            bool all = true;
            for (const auto& n : needles) all = all && line.find(n) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    fs::path m_dir;
    std::string m_file;
    std::string m_oldPersistent;
};

// Floats are compared by bit pattern because a NaN is unequal to itself and -0.0 equals 0.0, so ==
// would reject the first and miss a lost sign on the second.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST_F(SettingsTest, ValuesOfEachKindSurviveReopen) {
    const std::map<std::string, int> ints = {
        {"zero", 0}, {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()}, {"neg", -1}};
    const std::map<std::string, float> floats = {{"tenth", 0.1f},
                                                 {"negzero", -0.0f},
                                                 {"nan", std::bit_cast<float>(0x7fc01234u)},  // a NaN with a payload
                                                 {"inf", -std::numeric_limits<float>::infinity()},
                                                 {"denorm", std::numeric_limits<float>::denorm_min()},
                                                 {"big", std::numeric_limits<float>::max()},
                                                 {"third", 1.0f / 3.0f}};
    // The explicit length of 3 carries the string past its embedded NUL, where a plain C string
    // would end at "a". The "sql" value would break a store that pasted values into its
    // statements.
    const std::map<std::string, std::string> strings = {
        {"empty", ""},
        {"json", R"({"ItemData":[1,2,3],"name":"ball"})"},
        {"unicode", "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB7 \xF0\x9F\x8E\x81"},
        {"nul", std::string("a\0b", 3)},
        {"sql", "'); DROP TABLE settings; --"}};

    ASSERT_TRUE(Settings::Open(m_file));
    for (auto& [k, v] : ints) Settings::SetInt("i/" + k, v);
    for (auto& [k, v] : floats) Settings::SetFloat("f/" + k, v);
    for (auto& [k, v] : strings) Settings::SetString("s/" + k, v);
    Settings::SetInt("key with 'quotes' \"and\" ; spaces", 7);
    Reopen();

    // The fallbacks differ from all the stored values, so a lost key shows up as 99 or "default"
    // and cannot pass for zero or an empty string.
    for (auto& [k, v] : ints) EXPECT_EQ(Settings::GetInt("i/" + k, 99), v) << k;
    for (auto& [k, v] : floats) EXPECT_EQ(Bits(Settings::GetFloat("f/" + k, 99.0f)), Bits(v)) << k;
    for (auto& [k, v] : strings) EXPECT_EQ(Settings::GetString("s/" + k, "default"), v) << k;
    EXPECT_EQ(Settings::GetInt("key with 'quotes' \"and\" ; spaces"), 7);
    EXPECT_EQ(Settings::FilePath(), m_file);
}

// A key holds one value of one kind. Reading it as another kind gives the caller's default,
// exactly as for a missing key.
TEST_F(SettingsTest, KindReplacementAndDefaults) {
    ASSERT_TRUE(Settings::Open(m_file));
    EXPECT_EQ(Settings::GetInt("missing", 5), 5);
    EXPECT_EQ(Settings::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(Settings::GetString("missing", "d"), "d");
    EXPECT_FALSE(Settings::HasKey("missing"));

    Settings::SetInt("k", 3);
    Settings::SetString("k", "text");  // replaces the int
    EXPECT_EQ(Settings::GetInt("k", -1), -1);
    EXPECT_EQ(Settings::GetString("k"), "text");
    Settings::SetFloat("k", 1.5f);
    // The string and the float were both set since the store was opened, so only the last kind,
    // 1.5 as a float, may come back.
    Reopen();

    EXPECT_TRUE(Settings::HasKey("k"));
    EXPECT_EQ(Settings::GetFloat("k", 0.0f), 1.5f);
    EXPECT_EQ(Settings::GetInt("k", -1), -1);  // no conversion between kinds
    EXPECT_EQ(Settings::GetString("k", "d"), "d");
    Settings::SetInt("k", 1);
    EXPECT_EQ(Settings::GetFloat("k", 9.0f), 9.0f);
}

TEST_F(SettingsTest, DeleteKeyAndDeleteAllSurviveReopen) {
    ASSERT_TRUE(Settings::Open(m_file));
    Settings::SetInt("a", 1);
    Settings::SetInt("b", 2);
    Settings::SetString("c", "3");
    ASSERT_TRUE(Settings::Save());
    // "b" is already on disk from the Save above, so the deletion has to remove a row and not just
    // forget a pending value.
    Settings::DeleteKey("b");
    Settings::DeleteKey("never-there");
    Reopen();
    EXPECT_TRUE(Settings::HasKey("a"));
    EXPECT_FALSE(Settings::HasKey("b"));
    EXPECT_EQ(Settings::GetString("c"), "3");

    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("a"));
    // The clearing has to take effect before these writes: applied after them, it would wipe "d"
    // and the new "a" as well.
    Settings::SetInt("d", 4);  // written after the delete-all in the same save
    Settings::SetInt("a", 10);
    Reopen();
    EXPECT_EQ(Settings::GetInt("d"), 4);
    EXPECT_EQ(Settings::GetInt("a"), 10);
    EXPECT_FALSE(Settings::HasKey("c"));
    // Counting rows in the file shows that "c" is really gone and not merely hidden by the store:
    // "a" and "d" make 2.
    EXPECT_EQ(RawDb(m_file).Int("SELECT count(*) FROM settings"), 2);
}

TEST_F(SettingsTest, SaveWritesOnlyChanges) {
    ASSERT_TRUE(Settings::Open(m_file));
    for (int i = 0; i < 10; ++i) Settings::SetInt("k" + std::to_string(i), i);
    EXPECT_TRUE(Settings::HasUnsavedChanges());
    ASSERT_TRUE(Settings::Save());
    EXPECT_EQ(Settings::LastSaveWriteCount(), 10);
    EXPECT_FALSE(Settings::HasUnsavedChanges());

    RawDb other(m_file);
    // data_version changes for a connection when some other connection commits to the file. The
    // numbers compare only within one connection, so "other" stays open for the whole test.
    const int64_t version = other.Int("PRAGMA data_version");
    ASSERT_TRUE(Settings::Save());  // nothing changed: no transaction at all
    EXPECT_EQ(Settings::LastSaveWriteCount(), 0);
    // The loop above already stored 3 under "k3".
    Settings::SetInt("k3", 3);  // same value again is no change
    EXPECT_FALSE(Settings::HasUnsavedChanges());
    ASSERT_TRUE(Settings::Save());
    EXPECT_EQ(other.Int("PRAGMA data_version"), version);

    Settings::SetInt("k3", 30);
    Settings::SetInt("k3", 31);  // one key written once
    Settings::DeleteKey("k4");
    ASSERT_TRUE(Settings::Save());
    // One write for "k3", which ends at 31, and one for the deletion of "k4".
    EXPECT_EQ(Settings::LastSaveWriteCount(), 2);
    EXPECT_NE(other.Int("PRAGMA data_version"), version);
    EXPECT_EQ(other.Rows().at("k3"), "31");
}

TEST_F(SettingsTest, UnsavedChangesAreGoneAfterACrash) {
    ASSERT_TRUE(Settings::Open(m_file));
    Settings::SetInt("coins", 100);
    Settings::SetString("ItemData", "{\"bombs\":1}");
    ASSERT_TRUE(Settings::Save());
    Settings::SetInt("coins", 250);
    Settings::SetInt("level", 12);
    Settings::DeleteKey("ItemData");

    // What is on disk while the changes are still pending.
    auto rows = RawDb(m_file).Rows();
    EXPECT_EQ(rows.at("coins"), "100");
    EXPECT_EQ(rows.count("level"), 0u);
    EXPECT_EQ(rows.count("ItemData"), 1u);

    // Unlike Close, this throws the pending changes away, so the reopened store has only what Save
    // wrote.
    Settings::DiscardForTests();  // the process dies
    ASSERT_TRUE(Settings::Open(m_file));
    EXPECT_EQ(Settings::GetInt("coins"), 100);
    EXPECT_FALSE(Settings::HasKey("level"));
    EXPECT_EQ(Settings::GetString("ItemData"), "{\"bombs\":1}");
}

TEST_F(SettingsTest, UnusableStoreFileIsSetAside) {
    // The maker is a plain function pointer, so the lambdas cannot capture and get the path as an
    // argument. setAside says whether Open must move the file away.
    struct Case {
        const char* name;
        void (*make)(const std::string& file);
        bool setAside;
    };
    // The cases run from bytes that are no database at all to a proper layout with broken pages.
    // The empty file is the exception: SQLite takes a file of zero bytes as a new database, so it
    // is used in place.
    const Case cases[] = {
        {"garbage bytes", [](const std::string& f) { WriteBytes(f, std::string(5000, '\x5a') + "not a database"); },
         true},
        {"foreign database",
         [](const std::string& f) { RawDb(f).Exec("CREATE TABLE scores(name TEXT, points INTEGER)"); }, true},
        {"settings table of another shape",
         [](const std::string& f) {
             RawDb(f).Exec(
                 "PRAGMA application_id = 1112753492; PRAGMA user_version = 1; CREATE TABLE settings(k TEXT, v TEXT)");
         },
         true},
        {"damaged pages",
         [](const std::string& f) {
             {
                 // The inner block closes the connection before the bytes are read back. The 2000
                 // values of 200 digits come to about 400 KB, enough pages for the damage below to
                 // hit.
                 RawDb db(f);
                 db.Exec(
                     "PRAGMA application_id = 1112753492; PRAGMA user_version = 1;"
                     "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                     " INSERT INTO settings SELECT 'key' || i, 2, printf('%0200d', i) FROM n;");
             }
             std::string bytes = ReadBytes(f);
             // Overwrites 64 bytes at every 4096th byte from offset 12288 on. The start of the
             // file, with its header and table definition, stays intact, so the damage shows only
             // to a reader that goes further in.
             for (size_t i = 4096 * 3; i < bytes.size(); i += 4096) bytes.replace(i, 64, std::string(64, '\xff'));
             WriteBytes(f, bytes);
         },
         true},
        {"empty file", [](const std::string& f) { WriteBytes(f, ""); }, false},
    };
    // A fixed clock makes the set-aside name predictable; the 3723000 ms added are 1 h 2 min 3 s.
    Clock::Set(std::make_shared<FakeWallClock>(1767225600000 + 3723000));  // 2026-01-01 01:02:03 UTC
    const std::string aside = m_file + ".corrupt-20260101T010203Z";

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store from the previous case is still open and must let go before its files are
        // deleted.
        Settings::DiscardForTests();
        std::error_code ec;
        // Also clears the last case's set-aside file. The clock stands still, so a leftover would
        // have the very name that is checked below.
        for (const auto& entry : fs::directory_iterator(m_dir)) fs::remove(entry.path(), ec);
        Log::ClearCaptured();
        c.make(m_file);
        // Taken before Open, which puts a fresh store at this path when it moves the file away.
        const std::string original = ReadBytes(m_file);

        // Open succeeds even when the file found was unusable, since a new store takes its place.
        EXPECT_TRUE(Settings::Open(m_file));
        EXPECT_EQ(fs::exists(aside), c.setAside);
        if (c.setAside) {
            EXPECT_TRUE(ReadBytes(aside) == original) << "the set-aside file differs from the one found";
            EXPECT_TRUE(LogHas({m_file, aside})) << "no log line naming both files";
        }
        // The fresh store works and keeps what is saved in it.
        EXPECT_FALSE(Settings::HasKey("key1"));
        Settings::SetInt("after", 1);
        Settings::Close();
        ASSERT_TRUE(Settings::Open(m_file));
        EXPECT_EQ(Settings::GetInt("after"), 1);
    }
}

// A write-ahead log that another database left: the other database stays
// open with its log unmerged while the log file is copied.
std::string ForeignWriteAheadLog(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path other = dir / "other.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(other.c_str(), &db);
    // Automatic checkpoints are turned off so that the 500 rows of 300 characters, about 150 KB,
    // stay in the log.
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                 "CREATE TABLE scores(name TEXT, points INTEGER);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                 " INSERT INTO scores SELECT printf('%0300d', i), i FROM n;",
                 nullptr, nullptr, nullptr);
    // Has to come before the close: when the last connection closes, SQLite merges the log into
    // the database and deletes it.
    std::string wal = ReadBytes(other.string() + "-wal");
    sqlite3_close(db);
    fs::remove_all(dir);
    return wal;
}

TEST_F(SettingsTest, StrayWriteAheadLogOfAnotherDatabase) {
    const std::string wal = ForeignWriteAheadLog(m_dir.string() + "-foreign");
    // A log that came back empty would make the comparisons below prove nothing.
    ASSERT_GT(wal.size(), 10000u);
    Clock::Set(std::make_shared<FakeWallClock>(1767225600000 + 3723000));  // 2026-01-01 01:02:03 UTC
    const std::string aside = m_file + ".corrupt-20260101T010203Z";

    // An unusable store beside it: both are set aside exactly as found.
    WriteBytes(m_file, std::string(5000, '\x5a') + "not a database");
    // SQLite finds a log by its name, the database path plus "-wal", so this one appears to belong
    // to the store.
    WriteBytes(m_file + "-wal", wal);
    const std::string original = ReadBytes(m_file);
    EXPECT_TRUE(Settings::Open(m_file));
    EXPECT_TRUE(ReadBytes(aside) == original) << "the set-aside file differs from the one found";
    EXPECT_TRUE(ReadBytes(aside + "-wal") == wal) << "the set-aside log differs from the one found";
    // Releases the new store's files before the folder is emptied for the second half.
    Settings::DiscardForTests();

    // A good store beside it: what it holds is kept.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    ASSERT_TRUE(Settings::Open(m_file));
    Settings::SetString("progress", "level 40");
    // Closing moves the saved value into the main file and takes the store's own log away, so the
    // foreign log can be put in its place without losing anything.
    Settings::Close();
    WriteBytes(m_file + "-wal", wal);
    ASSERT_TRUE(Settings::Open(m_file));
    EXPECT_EQ(Settings::GetString("progress"), "level 40");
    // Here only the log is moved, under a "stray" name; the good database stays where it is.
    EXPECT_TRUE(ReadBytes(m_file + ".stray-20260101T010203Z-wal") == wal) << "the stray log was not kept as found";
    Settings::SetInt("after", 1);
    // Shows that the store still writes to disk after the stray log was moved.
    Reopen();
    EXPECT_EQ(Settings::GetString("progress"), "level 40");
    EXPECT_EQ(Settings::GetInt("after"), 1);
}

// With the clock stopped both files get the same time stamp. The second gains the suffix "-2", so
// the first is not overwritten.
TEST_F(SettingsTest, SecondSetAsideInTheSameSecondGetsItsOwnName) {
    Clock::Set(std::make_shared<FakeWallClock>());
    for (int i = 0; i < 2; ++i) {
        Settings::DiscardForTests();
        WriteBytes(m_file, "garbage " + std::to_string(i));
        ASSERT_TRUE(Settings::Open(m_file));
    }
    EXPECT_EQ(ReadBytes(m_file + ".corrupt-20260101T000000Z"), "garbage 0");
    EXPECT_EQ(ReadBytes(m_file + ".corrupt-20260101T000000Z-2"), "garbage 1");
}

TEST_F(SettingsTest, UnwritableFolderKeepsWorkingInMemory) {
    WriteBytes(m_dir / "plainfile", "x");
    // The parent is a regular file, so creating the path fails whatever rights the user running
    // the tests has.
    const std::string file = (m_dir / "plainfile" / "settings.sqlite").string();  // a folder that cannot exist
    // False means that nothing will be kept on disk, not that the store is unusable: the sets and
    // gets below still work.
    EXPECT_FALSE(Settings::Open(file));
    EXPECT_TRUE(LogHas({"memory only"}));

    Settings::SetInt("lives", 5);
    Settings::SetFloat("volume", 0.5f);
    EXPECT_EQ(Settings::GetInt("lives"), 5);
    EXPECT_EQ(Settings::GetFloat("volume"), 0.5f);
    EXPECT_FALSE(Settings::Save());  // nothing reached a disk
    EXPECT_TRUE(Settings::HasUnsavedChanges());
}

TEST_F(SettingsTest, FailedSaveKeepsChangesPending) {
    ASSERT_TRUE(Settings::Open(m_file));
    Settings::SetInt("gems", 7);
    RawDb other(m_file);
    // BEGIN IMMEDIATE takes the lock at once, and the transaction stays open, so Save cannot
    // write. The inserted row is never committed.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE; INSERT INTO settings VALUES('x', 0, 1);"));  // holds the write lock
    EXPECT_FALSE(Settings::Save());
    EXPECT_TRUE(Settings::HasUnsavedChanges());
    EXPECT_TRUE(LogHas({"saving", "failed"}));

    ASSERT_TRUE(other.Exec("ROLLBACK"));
    // The retry writes "gems" without it being set again, because the failed save left it pending.
    EXPECT_TRUE(Settings::Save());
    EXPECT_FALSE(Settings::HasUnsavedChanges());
    EXPECT_EQ(other.Rows().at("gems"), "7");
}

TEST_F(SettingsTest, FirstUseOpensTheFileInTheDataFolder) {
    // Three missing levels, so opening the store has to create parent folders too.
    const fs::path folder = m_dir / "not" / "yet" / "made";
    Application::SetPersistentDataPath(folder.string());
    Settings::SetInt("first", 1);  // no Open call
    EXPECT_EQ(Settings::FilePath(), (folder / "settings.sqlite").string());
    ASSERT_TRUE(Settings::Save());
    // Dropping the store first shows that Save alone put the row on disk.
    Settings::DiscardForTests();
    EXPECT_EQ(RawDb(folder / "settings.sqlite").Rows().at("first"), "1");
}

TEST_F(SettingsTest, CallsFromManyThreads) {
    ASSERT_TRUE(Settings::Open(m_file));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                Settings::SetInt(key, i);
                // A worker notes a mismatch under the key "error", and the main thread checks for
                // it after the joins.
                if (Settings::GetInt(key, -1) != i) Settings::SetString("error", key);
                // Saves at i = 0, 50, 100 and 150, so four per thread run in among the other
                // threads' writes.
                if (i % 50 == 0) Settings::Save();
            }
        });
    }
    for (auto& th : threads) th.join();
    Reopen();
    EXPECT_FALSE(Settings::HasKey("error"));
    // All 4 x 200 = 800 keys must be in the file, including those set after a thread's last save,
    // which the Close in Reopen writes.
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(Settings::GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), i);
}

TEST_F(SettingsTest, LogListenerMayReadSettings) {
    // A listener (say, a crash-log writer) that reads settings while the store logs must not deadlock.
    int seen = -1;
    // The listener calls back into Settings from inside the store's own logging. Ending with 42,
    // neither the initial -1 nor a stored value, shows that it ran and got its answer.
    int id = Log::AddListener([&](const std::string& message, const std::string&, LogType) {
        if (message.rfind("Settings:", 0) == 0) seen = Settings::GetInt("seen", 42);
    });
    // Garbage in the file gives Open something to log about.
    WriteBytes(m_file, "garbage");
    Settings::Open(m_file);
    // The listener refers to a local variable, so it must be gone before the test returns.
    Log::RemoveListener(id);
    EXPECT_EQ(seen, 42);
}

TEST_F(SettingsTest, TheLogIsCopiedBackOffTheSavingThreadAndStaysBounded) {
    // Each save of a 300 KB value adds about 75 pages to the log; SQLite's
    // threshold of 1000 pages is passed every 14 saves or so.
    ASSERT_TRUE(Settings::Open(m_file));
    const fs::path log = m_file + "-wal";
    std::string value(300 * 1024, 'x');
    for (int i = 0; i < 60; ++i) {
        // Changes one more byte on each pass. Setting an equal value counts as no change, and the
        // save would then add nothing to the log for it.
        value[static_cast<size_t>(i)] = 'y';
        Settings::SetString("big", value);
        Settings::SetInt("n", i);
        ASSERT_TRUE(Settings::Save());
        // As between frames: the copy finishes before the next save, and that save starts the log over.
        const int done = Settings::CheckpointsForTests();
        // By now 11 saves have added about 825 pages, still short of 1000, so no copy may have
        // run.
        if (i == 10) {
            EXPECT_EQ(done, 0);
        }
    }
    // 60 saves make about 4500 pages, enough for four passes over the threshold; asking for 3
    // leaves some slack.
    EXPECT_GE(Settings::CheckpointsForTests(), 3);
    // Without checkpoints the log would hold all 60 saves, about 18 MB.
    EXPECT_LT(fs::file_size(log), 6u * 1024 * 1024);
    Reopen();
    EXPECT_EQ(Settings::GetInt("n", -1), 59);
    EXPECT_EQ(Settings::GetString("big"), value);
    Settings::Close();
    // The last connection to close copied the rest and took the log away.
    EXPECT_FALSE(fs::exists(log));
    // The log is gone by now, so this value can come only from the main database file.
    EXPECT_EQ(RawDb(m_file).Int("SELECT value FROM settings WHERE key = 'n'"), 59);
}

}  // namespace
