#pragma once
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A power cut, modelled: a SQLite file system over the real one that records every write, truncate and sync
// of the files in one folder, and rebuilds that folder as a power cut after any of those events would leave
// it: each file as it was at its last sync, a file never synced absent, the shared-memory index gone (SQLite
// rebuilds it from the WAL). While it lives it is the default file system, so a store opened without naming
// one goes through it, its checkpoint worker's connection too.
class PowerCutDisk {
public:
    // The disk as a cut leaves it, the same from event `first` to event `last`: a cut after any event of the
    // span leaves these files. Paths are relative to the watched folder; nullopt: the file is not there.
    struct Span {
        long first = 0, last = 0;
        std::map<std::string, std::optional<std::string>> files;
    };

    explicit PowerCutDisk(const std::filesystem::path& folder) : folder_(std::filesystem::canonical(folder)) {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "power-cut";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~PowerCutDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    long events() const { return events_.load(); }  // writes, truncates, syncs and deletes so far
    long syncs() const { return syncs_.load(); }

    // Every distinct state a cut can leave, in event order; the first is the cut before any event.
    std::vector<Span> Spans() const {
        std::lock_guard lock(mutex_);
        std::vector<Span> spans(1);
        for (const Change& c : changes_) {
            spans.back().last = c.event - 1;
            Span next{c.event, c.event, spans.back().files};
            next.files[c.name] = c.bytes;
            spans.push_back(std::move(next));
        }
        spans.back().last = events_.load();
        return spans;
    }

    // Writes the span's files into `into`, an empty folder, as a fresh start after the cut would find them.
    static void Restore(const Span& span, const std::filesystem::path& into) {
        for (const auto& [name, bytes] : span.files) {
            if (!bytes || name.ends_with("-shm")) continue;
            std::ofstream(into / name, std::ios::binary)
                .write(bytes->data(), static_cast<long>(bytes->size()));
        }
    }

private:
    struct File {
        sqlite3_file base;
        PowerCutDisk* disk;
        int name;  // index in names_; -1 for a file outside the folder
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    // A sync or a delete: what a cut after it keeps of that file.
    struct Change {
        long event;
        std::string name;
        std::optional<std::string> bytes;
    };

    static PowerCutDisk& Of(sqlite3_vfs* vfs) { return *static_cast<PowerCutDisk*>(vfs->pAppData); }
    static File& Of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }
    static sqlite3_file* R(sqlite3_file* f) { return Of(f).real(); }

    std::optional<std::string> Relative(const char* path) const {
        if (!path) return std::nullopt;
        const std::filesystem::path p(path);
        if (p.parent_path() != folder_) return std::nullopt;
        return p.filename().string();
    }
    void Count() { events_.fetch_add(1); }
    void Record(int name, std::optional<std::string> bytes) {
        std::lock_guard lock(mutex_);
        changes_.push_back(
            {events_.fetch_add(1) + 1, names_[static_cast<std::size_t>(name)], std::move(bytes)});
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename path, sqlite3_file* f, int flags, int* outFlags) {
        PowerCutDisk& disk = Of(vfs);
        File& file = Of(f);
        const int rc = disk.real_->xOpen(disk.real_, path, file.real(), flags, outFlags);
        if (rc != SQLITE_OK || !file.real()->pMethods) {
            f->pMethods = nullptr;
            return rc;
        }
        file.disk = &disk;
        file.name = -1;
        if (const std::optional<std::string> name = disk.Relative(path)) {
            std::lock_guard lock(disk.mutex_);
            file.name = static_cast<int>(disk.names_.size());
            disk.names_.push_back(*name);
        }
        f->pMethods = &kMethods;
        return rc;
    }
    static int Delete(sqlite3_vfs* vfs, const char* path, int dirSync) {
        PowerCutDisk& disk = Of(vfs);
        const int rc = disk.real_->xDelete(disk.real_, path, dirSync);
        if (const auto name = disk.Relative(path); name && rc == SQLITE_OK) {
            std::lock_guard lock(disk.mutex_);
            disk.changes_.push_back({disk.events_.fetch_add(1) + 1, *name, std::nullopt});
        }
        return rc;
    }

    static int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        File& file = Of(f);
        const int rc = file.real()->pMethods->xWrite(file.real(), data, amount, offset);
        if (file.name >= 0) file.disk->Count();
        return rc;
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        File& file = Of(f);
        const int rc = file.real()->pMethods->xTruncate(file.real(), size);
        if (file.name >= 0) file.disk->Count();
        return rc;
    }
    static int Sync(sqlite3_file* f, int flags) {
        File& file = Of(f);
        sqlite3_file* real = file.real();
        const int rc = real->pMethods->xSync(real, flags);
        if (file.name < 0 || rc != SQLITE_OK) return rc;
        sqlite3_int64 size = 0;
        real->pMethods->xFileSize(real, &size);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (size > 0) real->pMethods->xRead(real, bytes.data(), static_cast<int>(size), 0);
        file.disk->syncs_.fetch_add(1);
        file.disk->Record(file.name, std::move(bytes));
        return rc;
    }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        &Close,
        [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), d, n, o); },
        &Write,
        &Truncate,
        &Sync,
        [](sqlite3_file* f, sqlite3_int64* s) { return R(f)->pMethods->xFileSize(R(f), s); },
        [](sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); },
        [](sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); },
        [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); },
        [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); },
        [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
        },
        [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); },
        [](sqlite3_file* f, int del) { return R(f)->pMethods->xShmUnmap(R(f), del); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return R(f)->pMethods->xFetch(R(f), o, n, p);
        },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); },
    };

    std::filesystem::path folder_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::atomic<long> events_{0};
    std::atomic<long> syncs_{0};
    mutable std::mutex mutex_;
    std::vector<Change> changes_;
    std::vector<std::string> names_;  // of every file opened in the folder
};
