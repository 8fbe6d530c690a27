#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// At 60 commits a second of about one 4 KiB page each, 2 s of WAL is ~0.5 MiB: a PASSIVE checkpoint of
// that takes 2-4 ms on the worker, while an automatic one inside a commit took 18-39 ms on the frame.
constexpr auto kCheckpointPeriod = std::chrono::seconds(2);

// The table as SQLite keeps it in sqlite_schema; a file with anything else in it is not ours.
const char* const kTable = "CREATE TABLE kv (key TEXT PRIMARY KEY, value)";

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of the first row of sql, with ?1 bound to param; false when it cannot be run.
bool QueryText(sqlite3* db, const char* sql, std::string& out, const char* param = nullptr) {
    sqlite3_stmt* s = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK &&
              (!param || sqlite3_bind_text(s, 1, param, -1, SQLITE_STATIC) == SQLITE_OK) &&
              sqlite3_step(s) == SQLITE_ROW;
    if (ok) {
        const unsigned char* text = sqlite3_column_text(s, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(s);
    return ok;
}

bool StepOnce(sqlite3_stmt* s) {
    const bool done = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_reset(s);
    return done;
}

// SQLite stores a NaN REAL as NULL, so a NaN keeps its exact bits as a 4-byte big-endian BLOB instead.
void BindFloat(sqlite3_stmt* s, int index, float value) {
    if (!std::isnan(value)) {
        sqlite3_bind_double(s, index, value);  // float -> double -> float is exact, -0.0 and denormals too
        return;
    }
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits >> 24),
                                    static_cast<unsigned char>(bits >> 16),
                                    static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
    sqlite3_bind_blob(s, index, bytes, sizeof bytes, SQLITE_TRANSIENT);
}

// Renames path, and its -wal and -shm files with it, to path.corrupt-<UTC time>. Nothing is deleted: the
// player's old bytes stay there for recovery. Empty when the main file or its WAL could not be moved,
// since a stale WAL left beside a fresh file would be replayed into it.
std::string SetAside(const std::string& path, std::string& problem) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string aside = path + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);

    fs::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!ec && fs::exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
    }
    if (ec) {
        problem = "cannot move it aside: " + ec.message();
        return {};
    }
    return aside;
}

// Errors that say the bytes are not a profile, as opposed to a lock or an I/O error of the moment.
bool IsContentFault(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) {
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    std::string problem;
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    // Only a file whose contents are wrong is set aside. A file that is merely locked (another copy of
    // the game is running) or unreadable for the moment stays where it is, untouched.
    if (!store->OpenFile(path, problem) && existed && store->contentFault_) {
        store.reset(new SqliteStore());  // closes the bad file before it is moved
        const std::string aside = SetAside(path, problem);
        if (!aside.empty()) {
            Log::Warn("settings file ", path, " is unreadable (", problem, "); moved to ", aside,
                      ", starting with default settings");
            problem.clear();
            store->OpenFile(path, problem);
        }
    }
    if (!problem.empty()) {
        Log::Error("cannot keep settings in ", path, " (", problem,
                   "); this run's settings will not be saved");
        return nullptr;
    }
    store->StartWorker(path);
    return store;
}

bool SqliteStore::OpenFile(const std::string& path, std::string& problem) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    // Until the file has passed its checks, closing must not checkpoint a WAL into it: a file set aside
    // keeps its bytes exactly as they were.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string result;
    if (!QueryText(db_, "PRAGMA quick_check", result) || result != "ok") {
        problem = result.empty() ? sqlite3_errmsg(db_) : "quick_check: " + result;
        contentFault_ = !result.empty() || IsContentFault(sqlite3_errcode(db_));
        return false;
    }
    // Checked before anything writes to the file, so a file set aside keeps its bytes.
    const char* const foreign =
        "SELECT count(*) FROM sqlite_schema "
        "WHERE NOT (name = 'kv' AND sql = ?1) AND name <> 'sqlite_autoindex_kv_1'";
    if (!QueryText(db_, foreign, result, kTable) || result != "0") {
        problem = result.empty() ? sqlite3_errmsg(db_) : "it holds other tables";
        contentFault_ = !result.empty() || IsContentFault(sqlite3_errcode(db_));
        return false;
    }
    // NORMAL does not sync on commit: a killed process keeps every commit; only a power loss may roll back
    // the last ones, which is why purchases commit with SaveDurably(). Autocheckpoint is off because it
    // runs inside a commit, on the frame.
    if (!QueryText(db_, "PRAGMA journal_mode=WAL", result) || result != "wal" ||
        !Exec(db_, "PRAGMA synchronous=NORMAL") || !Exec(db_, "PRAGMA wal_autocheckpoint=0") ||
        !QueryText(db_, "SELECT count(*) FROM sqlite_schema", result) ||
        (result == "0" && !Exec(db_, kTable))) {
        problem = sqlite3_errmsg(db_);
        contentFault_ = IsContentFault(sqlite3_errcode(db_));
        return false;
    }
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&upsert_,
         "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
         "excluded.value"},
        {&erase_, "DELETE FROM kv WHERE key = ?1"},
        {&clear_, "DELETE FROM kv"},
    };
    for (const auto& st : statements) {
        if (sqlite3_prepare_v3(db_, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr) != SQLITE_OK) {
            problem = sqlite3_errmsg(db_);
            contentFault_ = IsContentFault(sqlite3_errcode(db_));
            return false;
        }
    }
    if (!Load(problem)) return false;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

// Fills the copy from the file. A row this store could not have written (a key that is not text, an int
// beyond 32 bits, NULL) is skipped with a warning and left on disk untouched.
bool SqliteStore::Load(std::string& problem) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &s, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        contentFault_ = IsContentFault(sqlite3_errcode(db_));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const std::string key = keyText ? std::string(keyText, sqlite3_column_bytes(s, 0)) : "";
        bool ok = sqlite3_column_type(s, 0) == SQLITE_TEXT;
        switch (ok ? sqlite3_column_type(s, 1) : SQLITE_NULL) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(s, 1);
                ok = v >= INT_MIN && v <= INT_MAX;
                if (ok) copy_.SetInt(key, static_cast<int>(v));
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(s, 1);
                ok = !std::isfinite(v) || std::fabs(v) <= FLT_MAX;  // a wider double does not fit a float
                if (ok) copy_.SetFloat(key, static_cast<float>(v));
                break;
            }
            case SQLITE_TEXT:
                copy_.SetString(key,
                                std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                                                 sqlite3_column_bytes(s, 1)));
                break;
            case SQLITE_BLOB: {
                const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(s, 1));
                ok = sqlite3_column_bytes(s, 1) == 4;
                if (ok)
                    copy_.SetFloat(
                        key, std::bit_cast<float>(std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 |
                                                  std::uint32_t{b[2]} << 8 | std::uint32_t{b[3]}));
                break;
            }
            default:
                ok = false;
        }
        if (!ok)
            Log::Warn("settings: ignoring the stored value of '", key,
                      "', which is not an int, float or string");
    }
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db_);
        contentFault_ = IsContentFault(sqlite3_errcode(db_));
    }
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

SqliteStore::~SqliteStore() {
    if (db_ && !Commit())
        Log::Error("settings: ", dirty_.size(), " changed settings could not be saved at exit");
    if (worker_.joinable()) {
        {
            std::lock_guard lock(checkpointMutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    sqlite3_close(workerDb_);
    for (sqlite3_stmt* s : {begin_, commit_, upsert_, erase_, clear_}) sqlite3_finalize(s);
    sqlite3_close(db_);  // the last connection to close folds the WAL into the file and removes it
}

void SqliteStore::MarkDirty(std::string_view key, std::optional<Value> value) {
    auto it = dirty_.find(key);
    if (it == dirty_.end())
        dirty_.emplace(key, std::move(value));
    else
        it->second = std::move(value);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    copy_.SetInt(key, value);
    MarkDirty(key, value);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    copy_.SetFloat(key, value);
    MarkDirty(key, value);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    copy_.SetString(key, value);
    MarkDirty(key, std::string(value));
}

void SqliteStore::DeleteKey(std::string_view key) {
    copy_.DeleteKey(key);
    MarkDirty(key, std::nullopt);
    Commit();
}

void SqliteStore::DeleteAll() {
    copy_.DeleteAll();
    dirty_.clear();
    clearPending_ = true;
    Commit();
}

void SqliteStore::EndFrame() {
    Commit();
}

void SqliteStore::Save() {
    Commit();
}

// FULL for this one commit syncs the WAL after it, and with it every NORMAL commit still ahead of it there:
// a single fsync. A TRUNCATE checkpoint after a NORMAL commit also rewrites and syncs the main file: p50
// 15.7 ms against 3.7 ms here after two seconds of play (bench/store_bench.cpp, BM_StoreDurableCommit).
void SqliteStore::SaveDurably() {
    if (dirty_.empty() && !clearPending_) {
        if (unsynced_) Checkpoint();  // nothing to commit, so no commit would sync what is already there
        return;
    }
    if (!Exec(db_, "PRAGMA synchronous=FULL")) {
        Log::Warn("settings: cannot commit with a sync (", sqlite3_errmsg(db_), "); checkpointing instead");
        Checkpoint();
        return;
    }
    const bool synced = Commit();
    Exec(db_, "PRAGMA synchronous=NORMAL");
    if (synced) unsynced_ = false;
}

// On failure the writes stay dirty and the next frame tries again; the first failure of a run is logged,
// not every frame's (60 lines a second on a full disk).
bool SqliteStore::Commit() {
    if (dirty_.empty() && !clearPending_) return true;
    if (WriteDirty()) {
        if (failedCommits_ > 0) Log::Info("settings: saved again after ", failedCommits_, " failed attempts");
        failedCommits_ = 0;
        dirty_.clear();
        clearPending_ = false;
        unsynced_ = true;
        WakeWorkerWhenDue();
        return true;
    }
    if (failedCommits_++ == 0) {
        Log::Error("settings: cannot save ", dirty_.size(), " changes (", sqlite3_errmsg(db_),
                   "); retrying every frame");
    }
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    return false;
}

bool SqliteStore::WriteDirty() {
    // IMMEDIATE takes the write lock first, so a busy file fails here rather than halfway. No busy timeout
    // is set: waiting for a lock would stall the frame, while a failed commit is simply retried next frame.
    if (!StepOnce(begin_)) return false;
    if (clearPending_ && !StepOnce(clear_)) return false;
    for (const auto& [key, value] : dirty_) {
        sqlite3_stmt* s = value ? upsert_ : erase_;
        sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (value) {
            if (const int* i = std::get_if<int>(&*value)) sqlite3_bind_int(s, 2, *i);
            if (const float* f = std::get_if<float>(&*value)) BindFloat(s, 2, *f);
            if (const std::string* text = std::get_if<std::string>(&*value)) {
                sqlite3_bind_text64(s, 2, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        const bool ok = StepOnce(s);
        sqlite3_clear_bindings(s);
        if (!ok) return false;
    }
    return StepOnce(commit_);
}

void SqliteStore::Checkpoint() {
    Commit();
    std::lock_guard lock(checkpointMutex_);
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        Log::Warn("settings: checkpoint failed (", sqlite3_errmsg(db_), ")");
    } else if (dirty_.empty() && !clearPending_) {
        unsynced_ = false;
    }
}

void SqliteStore::StartWorker(const std::string& path) {
    // A connection learns that the file is in WAL mode only when it first reads it; until then its
    // checkpoints silently do nothing.
    std::string mode;
    if (sqlite3_open_v2(path.c_str(), &workerDb_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        !QueryText(workerDb_, "PRAGMA journal_mode", mode) || mode != "wal") {
        Log::Warn("settings: no checkpoint worker (", sqlite3_errmsg(workerDb_),
                  "); the journal is folded in only at Checkpoint() and at exit");
        sqlite3_close(workerDb_);
        workerDb_ = nullptr;
        return;
    }
    nextCheckpoint_ = std::chrono::steady_clock::now() + kCheckpointPeriod;
    worker_ = std::thread([this] { RunWorker(); });
}

// Started right after a commit, the checkpoint has the rest of the frame to copy the whole WAL; only a
// checkpoint that finishes before the next commit lets SQLite rewind the WAL instead of growing it, and a
// growing WAL makes every commit extend the file (p50 46 -> 75 us after 6000 frames). The commit that
// rewinds syncs the new WAL header, ~0.5 ms here: once per period, the slowest commit of a session.
void SqliteStore::WakeWorkerWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    if (!workerDb_ || now < nextCheckpoint_) return;
    std::unique_lock lock(checkpointMutex_, std::try_to_lock);  // busy: a checkpoint is running already
    if (!lock) return;
    checkpointDue_ = true;
    nextCheckpoint_ = now + kCheckpointPeriod;
    lock.unlock();
    wake_.notify_one();
}

void SqliteStore::RunWorker() {
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || checkpointDue_; });
        if (stopping_) return;
        checkpointDue_ = false;
        // PASSIVE neither waits for nor blocks the main connection's commits.
        if (sqlite3_wal_checkpoint_v2(workerDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
            SQLITE_OK) {
            Log::Warn("settings: background checkpoint failed (", sqlite3_errmsg(workerDb_), ")");
        }
    }
}

}  // namespace Engine
