#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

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

// Moves path, and its -wal and -shm files with it, into the new folder path.corrupt-<UTC time>/ under
// their own names. Nothing is deleted: the player's old bytes stay there for recovery. The files are
// hard-linked into a ".partial" folder that one rename then names, so a crash before that rename leaves
// the profile as it was (found broken again at the next start) and one after it leaves a whole aside.
// Only then do the profile's names go, its journal before it: a WAL left beside a missing profile would
// be replayed into the fresh one. Empty when the files could not be moved.
std::string SetAside(const std::string& path, std::string& problem) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string aside = path + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + ".partial", ec); ++n)
        aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);

    const fs::path partial = aside + ".partial";
    const std::string name = fs::path(path).filename().string();
    std::vector<std::string> linked;
    if (!fs::create_directory(partial, ec)) {
        problem = "cannot move it aside: " + ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const std::string from = path + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::create_hard_link(from, partial / (name + suffix), ec);
        if (!ec) {
            linked.push_back(from);
            continue;
        }
        // A file system without hard links: moved instead, the journal first for the reason above.
        fs::rename(from, partial / (name + suffix), ec);
        if (ec) {
            problem = "cannot move it aside: " + ec.message();
            return {};
        }
    }
    fs::rename(partial, aside, ec);
    for (const std::string& from : linked) {
        if (!ec) fs::remove(from, ec);
    }
    if (ec) {
        problem = "cannot move it aside: " + ec.message();
        return {};
    }
    return aside;
}

// A file path as the path of a file: URI, for the read-only opens that need URI parameters.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + query;
}

// The lock that keeps a profile to one process. A lock file of its own rather than SQLite's exclusive
// locking mode: that mode locks out our own checkpoint worker's connection and is taken only at the
// first read, after this store has decided what to do with the file; a file beside the profile stays
// put when a broken profile is set aside. The system drops a flock when the process ends, killed or not.
enum class LockResult { Held, InUse, NoFile };

LockResult TakeLock(const std::string& path, int& fd) {
    const std::string lockPath = path + ".lock";
    fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder
    if (fd < 0) return LockResult::NoFile;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return LockResult::Held;
    ::close(fd);
    fd = -1;
    return LockResult::InUse;
}

// Errors that say the bytes are not a profile, as opposed to a lock or an I/O error of the moment.
bool IsContentFault(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

// SQLite says only "unable to open database file" when the folder cannot take the file or its journal;
// the system's word for the folder says why, e.g. "Read-only file system".
// A full disk shows as "disk I/O error" when the journal's index cannot grow.
std::string Explained(const std::string& problem, const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    if (::access(folder.c_str(), W_OK) != 0) return problem + ": " + std::strerror(errno);
    struct statvfs disk {};
    const bool full = ::statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0;
    if (full && problem.find("full") == std::string::npos) return problem + ": " + std::strerror(ENOSPC);
    return problem;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, StoreHealth* refused) {
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = path;
    if (TakeLock(path, store->lockFd_) == LockResult::InUse) {
        Log::Warn("settings file ", path, " is in use by another copy of the game; this run keeps nothing");
        if (refused) *refused = {StoreHealth::State::InUse, {}};
        return nullptr;
    }
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    std::string problem;
    // Only a file whose contents are wrong is set aside. A file that is merely locked or unreadable for
    // the moment stays where it is, untouched.
    if (!store->OpenFile(path, problem) && existed && store->contentFault_) {
        store->CloseFile();  // the bad file is closed before it is moved
        store->copy_.DeleteAll();  // and what could be read of it forgotten
        const std::string aside = SetAside(path, problem);
        if (!aside.empty()) {
            Log::Warn("settings file ", path, " is unreadable (", problem, "); moved into ", aside,
                      "/, starting with default settings");
            problem.clear();
            store->contentFault_ = false;
            store->OpenFile(path, problem);
        }
    }
    if (problem.empty()) {
        store->StartWorker(path);
        return store;
    }
    problem = Explained(problem, path);
    std::string readProblem;
    if (existed && store->ReadOnly(path, readProblem)) {
        Log::Error("cannot write settings in ", path, " (", problem,
                   "); showing them as they are, trying again every ", kRetryPeriod.count(), " s");
        store->writeProblem_ = problem;
        store->nextRetry_ = store->now_() + kRetryPeriod;
        return store;
    }
    Log::Error("cannot keep settings in ", path, " (", problem, "); this run's settings will not be saved");
    if (refused) *refused = {StoreHealth::State::NotSaving, problem};
    return nullptr;
}

// Reads the file without writing a byte of it, into the copy, and closes it again: the profile as it is
// on a disk this store cannot write. mode=ro reads the journal too; immutable=1 reads the main file
// alone, for a folder where not even the journal's index (-shm) can be made.
bool SqliteStore::ReadOnly(const std::string& path, std::string& problem) {
    CloseFile();
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        copy_.DeleteAll();
        const std::string uri = FileUri(path, query);
        std::string tables;
        const bool ok = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                            SQLITE_OK &&
                        QueryText(db_, "SELECT count(*) FROM sqlite_schema WHERE name = 'kv'", tables) &&
                        (tables == "0" || Load(problem));
        if (!ok) problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // Busy: another process is writing the main file, which immutable=1 would read torn.
        const bool locked = db_ && (sqlite3_errcode(db_) & 0xff) == SQLITE_BUSY;
        CloseFile();
        if (ok) return true;
        if (locked) return false;
    }
    return false;
}

void SqliteStore::CloseFile() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &upsert_, &erase_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

// A store that could only read its file tries the whole open again, at most once every kRetryPeriod.
// The copy keeps this run's writes over what the file holds.
bool SqliteStore::Reattach() {
    const auto now = now_();
    if (now < nextRetry_) return false;
    nextRetry_ = now + kRetryPeriod;
    if (lockFd_ < 0 && TakeLock(path_, lockFd_) == LockResult::InUse) {
        writeProblem_ = "in use by another copy of the game";
        return false;
    }
    std::string problem;
    contentFault_ = false;
    const bool opened = OpenFile(path_, problem);
    if (!opened) {
        writeProblem_ = Explained(problem, path_);
        CloseFile();
    }
    // OpenFile has read the file into the copy, over this run's writes: put them back.
    if (clearPending_) copy_.DeleteAll();
    for (const auto& [key, value] : dirty_) {
        if (!value)
            copy_.DeleteKey(key);
        else if (const int* i = std::get_if<int>(&*value))
            copy_.SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&*value))
            copy_.SetFloat(key, *f);
        else
            copy_.SetString(key, std::get<std::string>(*value));
    }
    if (opened) StartWorker(path_);
    return opened;
}

StoreHealth SqliteStore::Health() const {
    if (writeProblem_.empty()) return {};
    return {StoreHealth::State::NotSaving, writeProblem_};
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
    nextRetry_ = {};  // one last try for a store that could only read its file
    if (!path_.empty() && !Commit())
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
    if (lockFd_ >= 0) ::close(lockFd_);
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
    if (!db_ && !Reattach()) {
        Commit();  // detached and not yet writable again: the writes stay pending and the failure is noted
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

// On failure the writes stay dirty and the next frame tries again.
bool SqliteStore::Commit() {
    if (dirty_.empty() && !clearPending_) return true;
    std::string problem = writeProblem_;
    if (db_ || Reattach()) {
        if (WriteDirty()) {
            if (failedCommits_ > 0)
                Log::Info("settings: saved again after ", failedCommits_, " failed attempts");
            failedCommits_ = 0;
            writeProblem_.clear();
            dirty_.clear();
            clearPending_ = false;
            unsynced_ = true;
            WakeWorkerWhenDue();
            return true;
        }
        problem = Explained(sqlite3_errmsg(db_), path_);
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
    } else if (!writeProblem_.empty()) {
        problem = writeProblem_;
    }
    NoteFailure(problem);
    return false;
}

// The first failure of a run is logged at once, later ones every kFailureLogPeriod.
void SqliteStore::NoteFailure(const std::string& problem) {
    writeProblem_ = problem.empty() ? "cannot write the file" : problem;
    const auto now = now_();
    if (failedCommits_++ > 0 && now < nextFailureLog_) return;
    nextFailureLog_ = now + kFailureLogPeriod;
    if (failedCommits_ == 1)
        Log::Error("settings: cannot save ", dirty_.size(), " changes (", writeProblem_, "); retrying");
    else
        Log::Error("settings: still cannot save ", dirty_.size(), " changes (", writeProblem_, ") after ",
                   failedCommits_, " attempts; retrying");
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
    if (!db_) return;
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
