#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The player's settings in one SQLite file (WAL mode), one row per key in the table
// kv(key TEXT PRIMARY KEY, value) whose value keeps its type: INTEGER for ints, REAL for floats,
// TEXT for strings; a NaN float, which SQLite would turn into NULL, is a 4-byte BLOB of its bits.
// Reads come from a copy in memory; writes reach the file in one transaction per frame.
// Use it from one thread (the main thread); its checkpoint worker has a connection of its own.
class SqliteStore : public KeyValueStore {
public:
    using Clock = std::chrono::steady_clock;

    // Opens or creates the file at path (e.g. <data dir>/profile.db) and holds it for this process alone
    // (a lock on <path>.lock, which the system drops when the process ends, however it ends). A file that
    // cannot be read as this store is moved, with its journal, into the folder
    // <path>.corrupt-<YYYYMMDDTHHMMSSZ>/ with a warning, and a fresh one is made. A file that can be read
    // but not written (read-only folder, full disk) is read into memory and kept NotSaving: writes stay
    // in memory and the file is tried again every kRetryPeriod. nullptr, with `refused` saying why, when
    // another process holds the profile (InUse) or nothing can be read or made there (NotSaving).
    static std::unique_ptr<SqliteStore> Open(const std::string& path, StoreHealth* refused = nullptr);
    ~SqliteStore() override;  // commits pending writes, stops the checkpoint worker, drops the lock

    // A file that could not be written is tried again this often; a save that keeps failing is logged
    // again this often (60 failures a second on a full disk would fill the log).
    static constexpr auto kRetryPeriod = std::chrono::seconds(2);
    static constexpr auto kFailureLogPeriod = std::chrono::seconds(30);

    Type TypeOf(std::string_view key) const override { return copy_.TypeOf(key); }
    bool HasKey(std::string_view key) const override { return copy_.HasKey(key); }
    int GetInt(std::string_view key, int fallback = 0) const override { return copy_.GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback = 0.0f) const override {
        return copy_.GetFloat(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
        return copy_.GetString(key, fallback);
    }

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // One transaction for all writes since the last commit, none when there were none. A failed commit
    // is logged and its writes are kept for the next call.
    void EndFrame() override;
    void Save() override;         // the same, now
    void SaveDurably() override;  // the same, with the WAL synced by that commit
    void Checkpoint() override;   // commits pending writes, then folds the WAL into the file and truncates it
    StoreHealth Health() const override;

    // The clock of the retry and log periods (tests move it on; the steady clock by default).
    void SetClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

private:
    SqliteStore() = default;
    bool OpenFile(const std::string& path, std::string& problem);
    bool ReadOnly(const std::string& path, std::string& problem);
    bool Reattach();
    void CloseFile();
    void NoteFailure(const std::string& problem);
    bool Load(std::string& problem);
    bool Commit();
    bool WriteDirty();
    void WakeWorkerWhenDue();
    void StartWorker(const std::string& path);
    void RunWorker();

    using Value = std::variant<int, float, std::string>;
    void MarkDirty(std::string_view key, std::optional<Value> value);

    MemoryStore copy_;
    // Writes since the last commit: the new value, or none for a deleted key.
    std::map<std::string, std::optional<Value>, std::less<>> dirty_;
    bool clearPending_ = false;  // DeleteAll not yet committed
    int failedCommits_ = 0;      // in a row; logged at the first and then every kFailureLogPeriod
    bool contentFault_ = false;  // OpenFile failed because the file is not a profile (not a lock)
    bool unsynced_ = false;      // a commit since the last synced one or checkpoint may not be on the disk yet
    std::string path_;
    int lockFd_ = -1;            // flock'ed for as long as this store lives; -1: not yet taken
    std::string writeProblem_;   // why the last commit or reattach failed; empty while saving
    std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
    Clock::time_point nextRetry_{};
    Clock::time_point nextFailureLog_{};

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;

    // Checkpoint worker: a PASSIVE checkpoint every couple of seconds when there were commits.
    sqlite3* workerDb_ = nullptr;
    std::thread worker_;
    std::mutex checkpointMutex_;  // one checkpoint at a time; EndFrame only ever try-locks it
    std::condition_variable wake_;
    bool checkpointDue_ = false;  // guarded by checkpointMutex_, as is stopping_
    bool stopping_ = false;
    std::chrono::steady_clock::time_point nextCheckpoint_{};
};

}  // namespace Engine
