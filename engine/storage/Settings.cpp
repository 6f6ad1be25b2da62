#include "engine/storage/Settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

// File layout: one table, one row per key.
//   settings(key TEXT PRIMARY KEY, kind INTEGER, value)
//   kind 0: value is the int; kind 1: value is the float's 32-bit pattern
//   (exact for every float, NaN and -0 included); kind 2: value is the text.
// The file is marked with an application id and a schema version so a foreign
// or older database is recognised and set aside instead of being misread.
//
// Journal: WAL with synchronous=FULL. A commit is atomic, and once Save returns
// true the changes survive a crash of the process and of the machine; each Save
// costs a single sync of the log file. Copying the log back into the file (the
// checkpoint) runs on a thread of its own, so no Save waits for it.

namespace engine {

namespace {

constexpr int kSchemaVersion = 1;
constexpr int kApplicationId = 0x42534554;  // "BSET"
constexpr int kBusyTimeoutMs = 250;         // another process holding the file: fail the call, retry next Save

enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };
using Value = std::variant<int, float, std::string>;  // alternative index == Kind

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Checkpoints the write-ahead log through a connection of its own once a commit
// leaves kPages pages in it (SQLite's own threshold, which it would otherwise
// act on inside that commit, copying megabytes in the middle of a frame).
// Failures are kept for the next Save to log: the thread never logs, so it cannot
// wait on the settings lock that Stop is called under.
class Checkpointer {
public:
    static constexpr int kPages = 1000;

    void Start(const std::string& file) {
        Stop();
        m_file = file;
        m_stop = m_due = false;
        m_thread = std::thread([this] { Run(); });
    }
    // Called by SQLite after each commit on the store's connection.
    static int OnCommit(void* self, sqlite3*, const char*, int pages) {
        if (pages >= kPages) static_cast<Checkpointer*>(self)->Request();
        return SQLITE_OK;
    }
    void Request() {
        {
            std::lock_guard lock(m_mu);
            m_due = true;
        }
        m_cv.notify_one();
    }
    void Stop() {
        if (!m_thread.joinable()) return;
        {
            std::lock_guard lock(m_mu);
            m_stop = true;
        }
        m_cv.notify_one();
        m_thread.join();
    }
    std::string TakeFailure() {
        std::lock_guard lock(m_mu);
        return std::exchange(m_failure, {});
    }
    // Waits until nothing is due or under way (bounded), then counts the finished ones.
    int CompletedWhenIdle() {
        std::unique_lock lock(m_mu);
        m_idle.wait_for(lock, std::chrono::seconds(10), [this] { return (!m_due && !m_busy) || !m_thread.joinable(); });
        return m_completed;
    }

private:
    void Run() {
        sqlite3* db = nullptr;
        std::unique_lock lock(m_mu);
        for (;;) {
            m_cv.wait(lock, [this] { return m_due || m_stop; });
            if (m_stop) break;
            m_due = false;
            m_busy = true;
            lock.unlock();
            std::string failure;
            // A connection knows the file is in WAL mode only once it has read it.
            if (!db &&
                sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK)
                sqlite3_exec(db, "PRAGMA synchronous = FULL; PRAGMA schema_version", nullptr, nullptr, nullptr);
            // Passive: copies what no reader still needs and never waits; the next request does the rest.
            int frames = -1;
            int rc = db ? sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, nullptr)
                        : SQLITE_CANTOPEN;
            if (rc == SQLITE_OK && frames < 0) rc = SQLITE_ERROR;
            if (rc != SQLITE_OK) failure = !db ? "cannot open it" : frames < 0 ? "not in WAL mode" : sqlite3_errmsg(db);
            if (rc != SQLITE_OK && db) {
                sqlite3_close(db);
                db = nullptr;
            }
            lock.lock();
            if (rc == SQLITE_OK) ++m_completed;
            else if (m_failure.empty()) m_failure = failure;
            m_busy = false;
            m_idle.notify_all();
        }
        lock.unlock();
        if (db) sqlite3_close(db);
    }

    std::mutex m_mu;
    std::condition_variable m_cv;
    std::condition_variable m_idle;
    std::thread m_thread;
    std::string m_file;
    bool m_due = false;
    bool m_stop = false;
    bool m_busy = false;
    int m_completed = 0;
    std::string m_failure;
};

struct PendingLog {
    LogType type;
    std::string text;
};

struct State {
    std::mutex mu;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* clear = nullptr;
    std::string path;         // the file in use (or the one that could not be used)
    bool opened = false;      // a store (file or memory only) is in use
    bool memoryOnly = false;  // no file: values live in memory only
    bool memoryOnlySaveWarned = false;
    bool exitHookInstalled = false;
    std::unordered_map<std::string, Value> values;
    std::unordered_set<std::string> dirty;  // keys written or deleted since the last save
    bool clearAll = false;                  // DeleteAll since the last save
    bool sealed = false;                    // wiped for good: nothing is written until reopened
    int lastSaveWrites = 0;
    std::vector<PendingLog> logs;  // written once the lock is released
    Checkpointer checkpointer;
};

State& S() {
    // Never destroyed: other threads may still use settings while the process ends.
    static State* s = new State();
    return *s;
}

void Queue(LogType type, std::string text) { S().logs.push_back({type, std::move(text)}); }

// Holds the settings lock. Log lines are written after it is released, so a log
// listener that reads settings does not deadlock.
class Locked {
public:
    Locked() : m_lock(S().mu) {}
    ~Locked() {
        std::vector<PendingLog> logs;
        logs.swap(S().logs);
        m_lock.unlock();
        for (auto& l : logs) Log::Write(l.type, l.text);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    std::unique_lock<std::mutex> m_lock;
};

std::string DefaultFile() { return Application::persistentDataPath() + "/settings.sqlite"; }

// ---- opening ----

// StrayLog: the store file is sound on its own but the write-ahead log beside it
// does not fit it (another database's, or damaged).
enum class OpenResult { Ok, Corrupt, Unavailable, StrayLog };

OpenResult Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return OpenResult::Corrupt;
        default: return OpenResult::Unavailable;
    }
}

struct Attempt {
    OpenResult result = OpenResult::Ok;
    std::string reason;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : m_rc(sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr)) {}
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int rc() const { return m_rc; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc;
};

Attempt Fail(sqlite3* db, int rc, std::string_view what) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {Classify(rc), Format("{0}: {1}", what, msg)};
}

// Runs a statement that yields at most one interesting row; the first column as text.
Attempt QueryText(sqlite3* db, const char* sql, std::string& out) {
    Statement st(db, sql);
    if (st.rc() != SQLITE_OK) return Fail(db, st.rc(), sql);
    int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st.get(), 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        return {};
    }
    if (rc == SQLITE_DONE) {
        out.clear();
        return {};
    }
    return Fail(db, rc, sql);
}

Attempt QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    Statement st(db, sql);
    if (st.rc() != SQLITE_OK) return Fail(db, st.rc(), sql);
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return Fail(db, rc == SQLITE_DONE ? SQLITE_ERROR : rc, sql);
    out = sqlite3_column_int64(st.get(), 0);
    return {};
}

Attempt Exec(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, sql);
    return {};
}

Attempt CheckSchema(sqlite3* db, bool& fresh) {
    int64_t objects = 0;
    if (auto a = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects); a.result != OpenResult::Ok) return a;
    fresh = objects == 0;
    if (fresh) return {};
    int64_t appId = 0, version = 0;
    if (auto a = QueryInt(db, "PRAGMA application_id", appId); a.result != OpenResult::Ok) return a;
    if (auto a = QueryInt(db, "PRAGMA user_version", version); a.result != OpenResult::Ok) return a;
    if (appId != kApplicationId || version != kSchemaVersion)
        return {OpenResult::Corrupt,
                Format("not a settings store (application id {0}, schema version {1})", appId, version)};
    Statement probe(db, "SELECT key, kind, value FROM settings LIMIT 0");
    if (probe.rc() != SQLITE_OK) return {OpenResult::Corrupt, Format("wrong schema: {0}", sqlite3_errmsg(db))};
    return {};
}

Attempt CreateSchema(sqlite3* db) {
    static_assert(kApplicationId == 1112753492 && kSchemaVersion == 1, "keep the statement below in step");
    Attempt a = Exec(db,
                     "BEGIN IMMEDIATE;"
                     "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                     "PRAGMA application_id = 1112753492;"
                     "PRAGMA user_version = 1;"
                     "COMMIT;");
    if (a.result != OpenResult::Ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return a;
}

// Reads every row; rows that do not hold a well-formed value are skipped.
Attempt LoadValues(sqlite3* db, std::unordered_map<std::string, Value>& values, int& skipped) {
    Statement st(db, "SELECT key, kind, value FROM settings");
    if (st.rc() != SQLITE_OK) return Fail(db, st.rc(), "reading the settings");
    sqlite3_stmt* s = st.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
            ++skipped;
            continue;
        }
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        int64_t kind = sqlite3_column_int64(s, 1);
        int type = sqlite3_column_type(s, 2);
        if (kind == KindInt && type == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                ++skipped;
                continue;
            }
            values[std::move(key)] = static_cast<int>(v);
        } else if (kind == KindFloat && type == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(s, 2);
            if (v < 0 || v > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) {
                ++skipped;
                continue;
            }
            values[std::move(key)] = std::bit_cast<float>(static_cast<uint32_t>(v));
        } else if (kind == KindString && type == SQLITE_TEXT) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            values[std::move(key)] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) return Fail(db, rc, "reading the settings");
    return {};
}

void CloseDb(State& s) {
    // Its connection closes first, so the store's, the last, checkpoints what is left.
    s.checkpointer.Stop();
    sqlite3_finalize(s.upsert);
    sqlite3_finalize(s.erase);
    sqlite3_finalize(s.clear);
    s.upsert = s.erase = s.clear = nullptr;
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
}

// The path as a file: URI (sqlite reads '?' and '#' as its own).
std::string EscapeUriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%') out += "%25";
        else if (c == '?') out += "%3f";
        else if (c == '#') out += "%23";
        else out += c;
    }
    return out;
}

// Integrity and schema checks on a read-only connection: whatever they find, a
// read-only connection never merges a write-ahead log into the file, so a store
// that is then set aside keeps its bytes as found. withLog false reads the file
// alone, ignoring any log beside it.
Attempt Inspect(const std::string& file, bool withLog) {
    const std::string uri = "file:" + EscapeUriPath(file) + (withLog ? "?mode=ro" : "?mode=ro&immutable=1");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    auto done = [&](Attempt a) {
        sqlite3_close(db);
        return a;
    };
    if (rc != SQLITE_OK) return done(Fail(db, rc, "open"));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::string text;
    if (auto a = QueryText(db, "PRAGMA integrity_check(1)", text); a.result != OpenResult::Ok) return done(a);
    if (text != "ok") {
        std::replace(text.begin(), text.end(), '\n', ' ');
        if (text.size() > 200) text.resize(200);
        return done({OpenResult::Corrupt, "integrity check failed: " + text});
    }
    bool fresh = false;
    return done(CheckSchema(db, fresh));
}

// Checks an existing store before anything may write to it.
Attempt InspectExisting(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool hasLog = fs::exists(file + "-wal", ec);
    const auto size = fs::file_size(file, ec);
    if (ec || size == 0) {
        // A log beside no store would be merged into the fresh one.
        if (hasLog) return {OpenResult::StrayLog, "a write-ahead log lies beside no store"};
        return {};
    }
    Attempt withLog = Inspect(file, true);
    if (withLog.result == OpenResult::Corrupt && hasLog && Inspect(file, false).result == OpenResult::Ok)
        return {OpenResult::StrayLog, withLog.reason};
    return withLog;
}

Attempt TryOpen(State& s, const std::string& file) {
    if (auto a = InspectExisting(file); a.result != OpenResult::Ok) return a;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Attempt a = Fail(db, rc, "open");
        sqlite3_close(db);
        return a;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    auto fail = [&](Attempt a) {
        sqlite3_close(db);
        return a;
    };
    bool fresh = false;
    if (auto a = CheckSchema(db, fresh); a.result != OpenResult::Ok) return fail(a);
    std::string mode;
    if (auto a = QueryText(db, "PRAGMA journal_mode = WAL", mode); a.result != OpenResult::Ok) return fail(a);
    if (auto a = Exec(db, "PRAGMA synchronous = FULL"); a.result != OpenResult::Ok) return fail(a);
    if (fresh) {
        if (auto a = CreateSchema(db); a.result != OpenResult::Ok) return fail(a);
    }

    std::unordered_map<std::string, Value> values;
    int skipped = 0;
    if (auto a = LoadValues(db, values, skipped); a.result != OpenResult::Ok) return fail(a);

    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* clear = nullptr;
    const unsigned keep = SQLITE_PREPARE_PERSISTENT;
    rc = sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)", -1, keep,
                            &upsert, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, "DELETE FROM settings WHERE key = ?1", -1, keep, &erase, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, "DELETE FROM settings", -1, keep, &clear, nullptr);
    if (rc != SQLITE_OK) {
        Attempt a = Fail(db, rc, "preparing statements");
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_finalize(clear);
        return fail(a);
    }

    if (skipped > 0) Queue(LogType::Warning, Format("Settings: ignored {0} unreadable entries in {1}", skipped, file));
    if (mode != "wal")
        Queue(LogType::Log, Format("Settings: {0} uses the {1} journal (WAL not available)", file, mode));
    if (mode == "wal") {
        sqlite3_wal_hook(db, &Checkpointer::OnCommit, &s.checkpointer);  // in place of SQLite's own checkpoints
        s.checkpointer.Start(file);
    }
    s.db = db;
    s.upsert = upsert;
    s.erase = erase;
    s.clear = clear;
    s.values = std::move(values);
    return {};
}

std::string UtcStamp() {
    CivilTime t = Clock::UtcNow();
    return Format("{0:D4}{1:D2}{2:D2}T{3:D2}{4:D2}{5:D2}Z", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Moves an unusable store (and its journal files) out of the way. False when it could not be moved.
bool SetAside(const std::string& file, const std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string base = file + ".corrupt-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) aside = Format("{0}-{1}", base, n);
    fs::rename(file, aside, ec);
    if (ec) {
        Queue(LogType::Error, Format("Settings: the store file {0} is unusable ({1}) and could not be moved aside "
                                     "({2}); settings are kept in memory only",
                                     file, reason, ec.message()));
        return false;
    }
    // A leftover log of the old file must not be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = file + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, aside + suffix, ec);
        if (ec) fs::remove(side, ec);
    }
    Queue(LogType::Error,
          Format("Settings: the store file {0} is unusable ({1}); moved it to {2} and started a fresh store", file,
                 reason, aside));
    return true;
}

// Moves a write-ahead log (and its index) that does not fit the store out of
// the way, bytes kept; the store itself stays. False when it could not be moved.
bool SetAsideLog(const std::string& file, const std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string base = file + ".stray-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; fs::exists(aside + "-wal", ec) && n < 1000; ++n) aside = Format("{0}-{1}", base, n);
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = file + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, aside + suffix, ec);
        if (ec) {
            Queue(LogType::Error, Format("Settings: the write-ahead log beside {0} does not fit it ({1}) and could "
                                         "not be moved aside ({2}); settings are kept in memory only",
                                         file, reason, ec.message()));
            return false;
        }
    }
    Queue(LogType::Error, Format("Settings: the write-ahead log beside {0} does not fit it ({1}); moved it to {2} "
                                 "and kept the store",
                                 file, reason, aside + "-wal"));
    return true;
}

bool SaveLocked(State& s);
void CloseLocked(State& s, bool save);

void SaveAtExit() {
    Locked lock;
    State& s = S();
    if (!s.opened || s.memoryOnly) return;
    SaveLocked(s);
    CloseDb(s);
    s.memoryOnly = true;  // late callers keep working in memory
}

bool OpenLocked(State& s, const std::string& file) {
    if (s.opened) CloseLocked(s, true);
    s.path = file;
    s.opened = true;
    s.memoryOnly = true;
    s.memoryOnlySaveWarned = false;
    if (!s.exitHookInstalled) {
        s.exitHookInstalled = true;
        std::atexit(SaveAtExit);
    }
    if (file.empty()) {
        Queue(LogType::Error, "Settings: no store file given; settings are kept in memory only");
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path folder = fs::path(file).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder, ec)) {
            Queue(LogType::Error,
                  Format("Settings: cannot create the folder {0} ({1}); settings are kept in memory only",
                         folder.string(), ec ? ec.message() : std::string("not a folder")));
            return false;
        }
    }
    Attempt a = TryOpen(s, file);
    if (a.result == OpenResult::StrayLog) {
        if (!SetAsideLog(file, a.reason)) return false;
        a = TryOpen(s, file);
    }
    if (a.result == OpenResult::Corrupt) {
        if (!SetAside(file, a.reason)) return false;
        a = TryOpen(s, file);
    }
    if (a.result != OpenResult::Ok) {
        Queue(LogType::Error, Format("Settings: cannot open the store file {0} ({1}); settings are kept in memory only",
                                     file, a.reason));
        return false;
    }
    s.memoryOnly = false;
    return true;
}

void EnsureOpen(State& s) {
    if (!s.opened) OpenLocked(s, DefaultFile());
}

bool Step(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

bool WriteKey(State& s, const std::string& key) {
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        sqlite3_bind_text64(s.erase, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        return Step(s.erase);
    }
    sqlite3_bind_text64(s.upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    const Value& v = it->second;
    sqlite3_bind_int(s.upsert, 2, static_cast<int>(v.index()));
    if (const int* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(s.upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
        sqlite3_bind_int64(s.upsert, 3, static_cast<int64_t>(std::bit_cast<uint32_t>(*f)));
    } else {
        const std::string& t = std::get<std::string>(v);
        sqlite3_bind_text64(s.upsert, 3, t.data(), t.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return Step(s.upsert);
}

bool SaveLocked(State& s) {
    s.lastSaveWrites = 0;
    if (s.sealed) return true;
    if (!s.clearAll && s.dirty.empty()) return true;
    if (s.memoryOnly || !s.db) {
        if (!s.memoryOnlySaveWarned) {
            s.memoryOnlySaveWarned = true;
            Queue(LogType::Warning,
                  Format("Settings: cannot save, no usable store file ({0}); changes stay in memory", s.path));
        }
        return false;
    }
    int writes = 0;
    bool ok = sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && s.clearAll) {
        ok = Step(s.clear);
        ++writes;
    }
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        ok = WriteKey(s, *it);
        ++writes;
    }
    if (ok) ok = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        std::string why = sqlite3_errmsg(s.db);
        if (!sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        Queue(LogType::Error, Format("Settings: saving {0} failed ({1}); the changes stay pending", s.path, why));
        return false;
    }
    s.dirty.clear();
    s.clearAll = false;
    s.lastSaveWrites = writes;
    if (std::string why = s.checkpointer.TakeFailure(); !why.empty())
        Queue(LogType::Warning,
              Format("Settings: copying the log of {0} into it failed ({1}); retried later", s.path, why));
    return true;
}

void ResetValues(State& s) {
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
}

void CloseLocked(State& s, bool save) {
    if (s.sealed) {
        // Whatever was written after the wipe stays unwritten.
        s.sealed = false;
        save = false;
    }
    if (save) {
        if (s.memoryOnly && (s.clearAll || !s.dirty.empty()))
            Queue(LogType::Warning,
                  Format("Settings: closing with unsaved changes that had no store file ({0})", s.path));
        else if (!s.memoryOnly) SaveLocked(s);
    }
    CloseDb(s);
    ResetValues(s);
    s.opened = false;
    s.memoryOnly = false;
    s.path.clear();
}

template <typename T> T Get(const std::string& key, T defaultValue) {
    Locked lock;
    State& s = S();
    EnsureOpen(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;  // stored as another kind
}

void Set(const std::string& key, Value value) {
    Locked lock;
    State& s = S();
    EnsureOpen(s);
    if (s.sealed) return;
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        s.values.emplace(key, std::move(value));
    }
    s.dirty.insert(key);
}

}  // namespace

bool Settings::Open(const std::string& file) {
    Locked lock;
    return OpenLocked(S(), file);
}

void Settings::Close() {
    Locked lock;
    if (S().opened) CloseLocked(S(), true);
}

std::string Settings::FilePath() {
    Locked lock;
    return S().opened ? S().path : DefaultFile();
}

int Settings::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float Settings::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

void Settings::SetInt(const std::string& key, int value) { Set(key, value); }
void Settings::SetFloat(const std::string& key, float value) { Set(key, value); }
void Settings::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

bool Settings::HasKey(const std::string& key) {
    Locked lock;
    State& s = S();
    EnsureOpen(s);
    return s.values.count(key) != 0;
}

std::vector<std::string> Settings::KeysWithPrefix(const std::string& prefix) {
    Locked lock;
    State& s = S();
    EnsureOpen(s);
    std::vector<std::string> keys;
    for (const auto& [key, value] : s.values)
        if (key.compare(0, prefix.size(), prefix) == 0) keys.push_back(key);
    return keys;
}

void Settings::DeleteKey(const std::string& key) {
    Locked lock;
    State& s = S();
    EnsureOpen(s);
    if (s.sealed) return;
    if (s.values.erase(key) != 0) s.dirty.insert(key);
}

void Settings::DeleteAll() {
    Locked lock;
    State& s = S();
    EnsureOpen(s);
    ResetValues(s);
    s.clearAll = true;
}

void Settings::DeleteAllAndSeal() {
    Locked lock;
    State& s = S();
    EnsureOpen(s);
    ResetValues(s);
    s.clearAll = true;
    SaveLocked(s);
    s.sealed = true;
}

bool Settings::IsSealed() {
    Locked lock;
    return S().sealed;
}

bool Settings::Save() {
    Locked lock;
    State& s = S();
    if (!s.opened) return true;  // nothing was read or written yet
    return SaveLocked(s);
}

bool Settings::HasUnsavedChanges() {
    Locked lock;
    return S().clearAll || !S().dirty.empty();
}

void Settings::DiscardForTests() {
    Locked lock;
    CloseLocked(S(), false);
    S().lastSaveWrites = 0;
}

int Settings::CheckpointsForTests() {
    Locked lock;
    return S().checkpointer.CompletedWhenIdle();
}

int Settings::LastSaveWriteCount() {
    Locked lock;
    return S().lastSaveWrites;
}

}  // namespace engine
