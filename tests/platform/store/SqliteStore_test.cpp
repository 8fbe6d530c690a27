/*
 * Runs the SQLite settings store on real files and checks what survives reopening, failed commits,
 * damaged files, a second opener, a power cut and a full disk. A test typically writes through the
 * store, ends a frame or closes it, and then judges the result through a new store, a separate
 * SQLite connection or the bytes of the files. The captured log is shared state that each
 * TakeCaptured empties, so the places where it is read decide which messages a check sees. Retry
 * and log periods run on a clock the test moves by hand, so they need no waiting.
 */
#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <regex>
#include <thread>

#include "platform/engine/Log.h"
#include "tests/platform/store/PowerCutDisk.h"
#include "tests/platform/store/TempFolder.h"

namespace fs = std::filesystem;
using Engine::KeyValueStore;
using Engine::Log;
using Engine::SqliteStore;

namespace {

// A plain connection to the store's file, as another process would see it.
class RawDb {
public:
    // sqlite3_open creates a missing file, which makeDatabase below relies on. Being a separate
    // connection, it sees only what the store has committed.
    explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }

    // False for any SQL error, a lock held by another connection included.
    bool Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The first column of the first row as text ("" when there is no row).
    std::string Text(const std::string& sql, const std::string& key = {}) {
        // A statement that fails to prepare leaves this null; stepping it then yields no row, and
        // the result is "".
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
        // Bound rather than pasted into the SQL, because some test keys contain quotes. An empty
        // key means the statement has no parameter.
        if (!key.empty()) sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::string out;
        // A NULL column gives a null pointer, hence the second test. The text is copied as a C
        // string, so it would end at an embedded NUL.
        if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        // sqlite3_close refuses to close a connection that still has an open statement.
        sqlite3_finalize(s);
        return out;
    }
    // SQLite's storage class of the value, such as "integer", "real", "text" or "blob"; "" when
    // the key has no row.
    std::string TypeOnDisk(const std::string& key) {
        return Text("SELECT typeof(value) FROM kv WHERE key = ?1", key);
    }
    // The table must exist already: without it Text returns "" and stoi throws.
    int Rows() { return std::stoi(Text("SELECT count(*) FROM kv")); }
    // The last connection to close normally folds the WAL into the database and removes it. This
    // setting leaves the WAL on disk, as a killed process would.
    bool NoCheckpointOnClose() {
        return sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
};

// A missing file reads as an empty string, which the tests use to tell that there is no WAL.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the
// bytes are in the file on return.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Comparing bits separates -0.0 from 0.0 and lets a NaN equal itself, neither of which == does on
// floats.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// Gives each test its own folder and an emptied, muted log. Stores are locals of the test bodies,
// so they close before the folder member is destroyed.
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::TakeCaptured();
    }
    void TearDown() override { Log::SetQuiet(false); }

    // For tests that expect the open to work. Those that expect a refusal, or want the health of a
    // refused open, call SqliteStore::Open themselves.
    std::unique_ptr<SqliteStore> Open() {
        auto store = SqliteStore::Open(db_.string());
        EXPECT_NE(store, nullptr);
        return store;
    }

    // Must stay above db_, whose initializer uses it: members are initialized in the order they
    // are declared.
    TempFolder folder_;
    fs::path db_ = folder_.path() / "profile.db";
};

TEST_F(SqliteStoreTest, ValuesKeepTheirTypeAndExactBitsAcrossAReopen) {
    const struct {
        const char* key;
        int value;
    } ints[] = {
        {"int.zero", 0},
        {"int.minusOne", -1},
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
    };
    // SQLite turns a NaN bound as a REAL into NULL, so NaNs are expected as blobs, which can hold
    // their payload bits. Other floats, infinities and denormals included, convert to the 8-byte
    // REAL and back without loss.
    const struct {
        const char* key;
        float value;
        const char* onDisk;
    } floats[] = {
        {"float.tenth", 0.1f, "real"},
        {"float.negZero", -0.0f, "real"},
        {"float.denormMin", std::numeric_limits<float>::denorm_min(), "real"},
        {"float.denorm", std::bit_cast<float>(0x000abcdeu), "real"},
        {"float.max", FLT_MAX, "real"},
        {"float.lowest", -FLT_MAX, "real"},
        {"float.inf", std::numeric_limits<float>::infinity(), "real"},
        {"float.minusInf", -std::numeric_limits<float>::infinity(), "real"},
        {"float.whole", 3.0f, "real"},  // an integral REAL must not come back as an INTEGER
        {"float.nan", std::numeric_limits<float>::quiet_NaN(), "blob"},
        {"float.nanPayload", std::bit_cast<float>(0x7fc12345u), "blob"},
        {"float.negNan", std::bit_cast<float>(0xffc00001u), "blob"},
        {"float.signalingNan", std::bit_cast<float>(0x7f800001u), "blob"},
    };
    // The value with a NUL is given its length, 3, since the literal alone would stop after "a".
    // The text that would drop the table if pasted into SQL is tried both as a value and as a key.
    const struct {
        std::string key;
        std::string value;
    } strings[] = {
        {"string.empty", ""},
        {"string.unicode", "Jos\xc3\xa9 \xe2\x99\xaa \xe9\x9f\xb3\xe7\xac\xa6 \xf0\x9f\x8e\xb5"},
        {"string.quotes", "it's \"quoted\"; -- and \\ too"},
        {"string.injection", "'); DROP TABLE kv; --"},
        {"'); DROP TABLE kv; --", "the key is bound too"},
        {"string.nul", std::string("a\0b", 3)},
        {"string.long", std::string(100000, 'x')},
    };

    {
        // The inner scope destroys this store, so the values below are read from the file and not
        // from its memory.
        auto store = Open();
        for (const auto& c : ints) store->SetInt(c.key, c.value);
        for (const auto& c : floats) store->SetFloat(c.key, c.value);
        for (const auto& c : strings) store->SetString(c.key, c.value);
        store->EndFrame();
    }

    auto store = Open();
    RawDb raw(db_);
    for (const auto& c : ints) {
        EXPECT_EQ(store->TypeOf(c.key), KeyValueStore::Type::Int) << c.key;
        // The fallback 7 is none of the stored values, so a lost key cannot pass for a kept one.
        EXPECT_EQ(store->GetInt(c.key, 7), c.value) << c.key;
        EXPECT_EQ(raw.TypeOnDisk(c.key), "integer") << c.key;
    }
    for (const auto& c : floats) {
        EXPECT_EQ(store->TypeOf(c.key), KeyValueStore::Type::Float) << c.key;
        EXPECT_EQ(Bits(store->GetFloat(c.key, 7.0f)), Bits(c.value)) << c.key;
        EXPECT_EQ(raw.TypeOnDisk(c.key), c.onDisk) << c.key;
    }
    for (const auto& c : strings) {
        EXPECT_EQ(store->TypeOf(c.key), KeyValueStore::Type::String) << c.key;
        EXPECT_EQ(store->GetString(c.key, "fallback"), c.value) << c.key;
        EXPECT_EQ(raw.TypeOnDisk(c.key), "text") << c.key;
    }
    // 4 ints, 13 floats and 7 strings make 24 rows: no key was merged with another and nothing
    // extra was written.
    EXPECT_EQ(raw.Rows(), static_cast<int>(std::size(ints) + std::size(floats) + std::size(strings)));
}

// Nothing is converted between types: the string "7" does not read as 7, and 2.5 is not cut to 2.
// A wrong type looks to the caller just like an absent key.
TEST_F(SqliteStoreTest, GettersOfAnotherTypeReturnTheFallback) {
    {
        auto store = Open();
        store->SetInt("anInt", 5);
        store->SetFloat("aFloat", 2.5f);
        store->SetString("aString", "7");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("aFloat", -1), -1);
    EXPECT_EQ(store->GetInt("aString", -1), -1);
    EXPECT_EQ(store->GetFloat("anInt", -1.0f), -1.0f);
    EXPECT_EQ(store->GetFloat("aString", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("anInt", "none"), "none");
    EXPECT_EQ(store->GetString("aFloat", "none"), "none");
    EXPECT_EQ(store->GetInt("absent", -1), -1);
    EXPECT_EQ(store->TypeOf("absent"), KeyValueStore::Type::None);
}

TEST_F(SqliteStoreTest, WritingAnotherTypeReplacesTheValueOnDisk) {
    {
        // "mixed" changes type between two commits, so a row already on disk is replaced; "twice"
        // changes while both writes are still pending.
        auto store = Open();
        store->SetInt("mixed", 5);
        store->EndFrame();
        store->SetString("mixed", "five");
        store->EndFrame();
        store->SetFloat("twice", 1.0f);
        store->SetInt("twice", 2);  // replaced within one frame
    }
    auto store = Open();
    EXPECT_EQ(store->TypeOf("mixed"), KeyValueStore::Type::String);
    EXPECT_EQ(store->GetString("mixed"), "five");
    EXPECT_EQ(store->GetInt("mixed", -1), -1);
    EXPECT_EQ(store->GetInt("twice"), 2);
    RawDb raw(db_);
    EXPECT_EQ(raw.TypeOnDisk("mixed"), "text");
    EXPECT_EQ(raw.TypeOnDisk("twice"), "integer");
}

TEST_F(SqliteStoreTest, WritesReachTheFileAtEndFrameAndTheDestructor) {
    auto store = Open();
    RawDb raw(db_);
    store->SetInt("a", 1);
    store->SetString("b", "two");
    // Rows can be counted at this point because opening the store has already created the table.
    EXPECT_EQ(raw.Rows(), 0) << "written before the end of the frame";
    store->EndFrame();
    EXPECT_EQ(raw.Rows(), 2);

    store->SetInt("a", 3);
    // Save commits without waiting for the end of the frame.
    store->Save();
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'a'"), "3");

    store->SetInt("c", 4);
    store.reset();
    EXPECT_EQ(raw.Text("SELECT value FROM kv WHERE key = 'c'"), "4")
        << "the destructor dropped pending writes";
}

TEST_F(SqliteStoreTest, DeletesReachTheFileAtOnce) {
    auto store = Open();
    RawDb raw(db_);
    store->SetInt("keep", 1);
    store->SetInt("drop", 2);
    store->EndFrame();

    // No EndFrame follows, so the row must be gone by the time DeleteKey returns.
    store->DeleteKey("drop");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM kv WHERE key = 'drop'"), "0");
    EXPECT_EQ(raw.Rows(), 1);
    store->DeleteKey("absent");

    // Still only in memory when DeleteAll runs. It has to be dropped from the pending writes too,
    // or the next commit would bring it back.
    store->SetInt("pending", 3);
    store->DeleteAll();
    EXPECT_EQ(raw.Rows(), 0);
    store->SetInt("after", 4);
    store.reset();

    store = Open();
    EXPECT_FALSE(store->HasKey("keep"));
    EXPECT_FALSE(store->HasKey("drop"));
    EXPECT_FALSE(store->HasKey("pending"));
    EXPECT_EQ(store->GetInt("after"), 4);
}

// While another connection holds the write lock every commit fails: an idle frame must not even try,
// a frame with writes fails once in the log and keeps its writes for the next frame.
TEST_F(SqliteStoreTest, FailedCommitKeepsTheWritesUntilAFrameSucceeds) {
    auto store = Open();
    RawDb other(db_);
    // BEGIN IMMEDIATE takes the write lock at once, with no need to change a row.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));

    store->EndFrame();
    EXPECT_EQ(Log::TakeCaptured(), "") << "an idle frame started a transaction";

    store->SetInt("score", 10);
    // Three frames fail in a row: one with the first write, one with nothing new, and one after 11
    // has replaced the pending 10.
    store->EndFrame();
    store->EndFrame();
    store->SetInt("score", 11);
    store->EndFrame();
    const std::string failures = Log::TakeCaptured();
    EXPECT_NE(failures.find("error: settings: cannot save"), std::string::npos) << failures;
    // First and last match at the same position means a single error line; the check above rules
    // out there being none.
    EXPECT_EQ(failures.find("error:"), failures.rfind("error:")) << "logged every frame: " << failures;
    EXPECT_EQ(store->GetInt("score"), 11);

    ASSERT_TRUE(other.Exec("ROLLBACK"));
    store->EndFrame();
    EXPECT_EQ(other.Text("SELECT value FROM kv WHERE key = 'score'"), "11");
    EXPECT_NE(Log::TakeCaptured().find("saved again"), std::string::npos);
}

TEST_F(SqliteStoreTest, UnreadableFileIsSetAsideAndAFreshStoreStarts) {
    // With wal, left as a killed process leaves it: the last commit still in the WAL.
    const auto makeDatabase = [](const fs::path& db, bool wal, const char* sql) {
        RawDb raw(db);
        ASSERT_TRUE(!wal || raw.Exec("PRAGMA journal_mode=WAL"));
        ASSERT_TRUE(raw.Exec(sql));
        ASSERT_TRUE(raw.NoCheckpointOnClose());
    };
    // 400 values of 300 bytes are 120,000 bytes, spread over many pages. Closing the store folds
    // them into the main file, so that file can then be damaged on its own.
    const auto makeStore = [](const fs::path& db) {
        auto store = SqliteStore::Open(db.string());
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(300, 'v'));
    };
    const struct Case {
        const char* name;
        bool withWal;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"garbage bytes with a garbage WAL", true,
         [](const fs::path& db) {
             WriteBytes(db, RandomBytes(8192, 1));
             WriteBytes(db.string() + "-wal", RandomBytes(1000, 2));
         }},
        {"truncated database", false,
         [&](const fs::path& db) {
             makeStore(db);
             const std::string whole = ReadBytes(db);
             // Makes sure the rows really are in the main file, so that cutting it in half loses
             // pages in use.
             ASSERT_GT(whole.size(), 40000u);
             WriteBytes(db, whole.substr(0, whole.size() / 2));
         }},
        {"damaged index page, which reading the rows never touches", false,
         [&](const fs::path& db) {
             makeStore(db);
             // The temporary connection closes at the end of this statement, before the file is
             // read and rewritten.
             const int root =
                 std::stoi(RawDb(db).Text("SELECT rootpage FROM sqlite_schema WHERE type = 'index'"));
             std::string bytes = ReadBytes(db);
             // SQLite numbers pages from 1, so page n starts at (n - 1) * 4096: root page 3 would
             // be at byte 8192. This counts on a page size of 4096.
             bytes.replace((root - 1) * 4096, 4096, RandomBytes(4096, 3));
             WriteBytes(db, bytes);
         }},
        {"database with another table", true,
         [&](const fs::path& db) {
             makeDatabase(
                 db, true,
                 "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('key0', 1)");
         }},
        {"our table without its primary key", true,
         [&](const fs::path& db) {
             makeDatabase(db, true, "CREATE TABLE kv (key, value); INSERT INTO kv VALUES ('key0', 1)");
         }},
        {"our table beside another, not yet in WAL mode", false,
         [&](const fs::path& db) {
             makeDatabase(db, false,
                          "CREATE TABLE kv (key TEXT PRIMARY KEY, value); CREATE TABLE extra (x);"
                          "INSERT INTO kv VALUES ('key0', 1)");
         }},
    };

    // A zone far from UTC shows a local time where a UTC one belongs.
    const char* oldTz = getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv; afterwards oldTz only tells
    // whether TZ was set at all.
    const std::string savedTz = oldTz ? oldTz : "";
    // POSIX reverses the sign: XYZ-5:45 is 5 hours 45 minutes ahead of UTC. A local stamp would be
    // 20,700 seconds off, far outside the window checked below.
    setenv("TZ", "XYZ-5:45", 1);
    tzset();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path db = folder.path() / "profile.db";
        c.make(db);
        // Taken before the store opens the file, to prove later that setting it aside changed no
        // byte.
        const std::string oldBytes = ReadBytes(db);
        const std::string oldWal = ReadBytes(db.string() + "-wal");
        // Checks the setup itself: a WAL must be there in just the cases that claim one.
        ASSERT_EQ(oldWal.empty(), !c.withWal);
        Log::TakeCaptured();

        const std::time_t before = std::time(nullptr);
        auto store = SqliteStore::Open(db.string());
        ASSERT_NE(store, nullptr);
        // The cases that build a database put 'key0' in it, so finding it here would mean the old
        // data is still in use.
        EXPECT_FALSE(store->HasKey("key0"));

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("profile.db.corrupt-")) aside.push_back(entry.path());
        }
        // Exactly one aside: the database and its WAL must go together into a single folder.
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_TRUE(fs::is_directory(aside[0])) << aside[0];
        const std::string name = aside[0].filename().string();
        std::smatch stamp;
        // regex_match must cover the entire name, so a suffix after the Z fails. Group 1 is the
        // stamp without that Z.
        ASSERT_TRUE(std::regex_match(name, stamp, std::regex(R"(profile\.db\.corrupt-(\d{8}T\d{6})Z)")))
            << name;
        std::tm tm{};
        ASSERT_NE(strptime(stamp[1].str().c_str(), "%Y%m%dT%H%M%S", &tm), nullptr);
        // timegm reads the fields as UTC whatever TZ says, where mktime would apply the zone set
        // above.
        const std::time_t when = timegm(&tm);
        EXPECT_GE(when, before - 1) << name;
        EXPECT_LE(when, std::time(nullptr) + 1) << name;

        EXPECT_EQ(ReadBytes(aside[0] / "profile.db"), oldBytes) << "the old file was changed";
        if (c.withWal) {
            EXPECT_EQ(ReadBytes(aside[0] / "profile.db-wal"), oldWal) << "the old WAL was not kept";
        }
        const std::string log = Log::TakeCaptured();
        EXPECT_NE(log.find("warning: settings file"), std::string::npos) << log;
        EXPECT_NE(log.find(name), std::string::npos) << log;

        store->SetInt("fresh", 1);
        store.reset();
        // Opening the replacement again must log nothing, so a fresh file has to pass the same
        // checks that condemned the old one.
        store = SqliteStore::Open(db.string());
        EXPECT_EQ(store->GetInt("fresh"), 1);
        EXPECT_EQ(Log::TakeCaptured(), "") << "the fresh file was set aside too";
    }

    // TZ unset and TZ empty are different states, so a variable that was not there is removed
    // instead of being set to "".
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(SqliteStoreTest, EmptyOrMissingFileOpensWithoutAWarning) {
    WriteBytes(db_, "");
    // The first pass opens a file of zero bytes, the second no file at all, because the first one
    // removes it at its end.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto store = Open();
        EXPECT_EQ(Log::TakeCaptured(), "");
        store.reset();
        fs::remove(db_);
    }
    // Only the lock file stays: removing it at close would let a third copy lock a new file while a
    // second still holds the old one.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder_.path())) left.push_back(entry.path().filename());
    // The exact list also shows that closing leaves no WAL or shared-memory file behind.
    EXPECT_EQ(left, std::vector<std::string>{"profile.db.lock"});
}

TEST_F(SqliteStoreTest, UnwritableFolderGivesNoStoreAndAnError) {
    // A regular file where a folder is needed blocks even a privileged user, whom permission bits
    // would not stop.
    const fs::path notAFolder = folder_.path() / "file";
    WriteBytes(notAFolder, "player's file");
    EXPECT_EQ(SqliteStore::Open((notAFolder / "profile.db").string()), nullptr);
    EXPECT_NE(Log::TakeCaptured().find("error: cannot keep settings"), std::string::npos);
    EXPECT_EQ(ReadBytes(notAFolder), "player's file");
}

TEST_F(SqliteStoreTest, CheckpointFoldsTheJournalIntoTheFile) {
    auto store = Open();
    // No frame ends before the checkpoint, so Checkpoint has to commit the pending writes itself.
    for (int i = 0; i < 50; ++i) store->SetString("key" + std::to_string(i), std::string(1000, 'c'));
    store->Checkpoint();
    EXPECT_EQ(fs::file_size(db_.string() + "-wal"), 0u);
    // The main file alone, as after a power loss that took the WAL, holds the writes.
    const fs::path copy = folder_.path() / "copy.db";
    // Under its new name the copy has no WAL beside it, so SQLite has nothing to replay into it.
    fs::copy_file(db_, copy);
    RawDb raw(copy);
    EXPECT_EQ(raw.Rows(), 50);
}

// The worker checkpoints a couple of seconds after commits; waits for it (no timing is asserted) by
// watching the main file grow as the WAL is folded in.
// Frames of plain commits with a purchase now and then, frames back to back so the worker's checkpoints
// hardly ever come: from the moment SaveDurably returns, a power cut keeps that purchase. The last one is
// committed first by a delete, so SaveDurably has nothing left to commit and must still sync.
TEST_F(SqliteStoreTest, APurchaseSavedDurablySurvivesEveryPowerCutAfterwards) {
    // Must exist before the store is opened, since a store picks up the default file system. It
    // must also outlive that store, which the inner scope sees to.
    PowerCutDisk disk(folder_.path());
    std::vector<long> shownAt;  // purchase n + 1 is on the screen from event shownAt[n] on
    {
        auto store = Open();
        store->Checkpoint();
        for (int purchase = 1; purchase <= 6; ++purchase) {
            for (int frame = 0; frame < 20; ++frame) {
                store->SetInt("frame", frame);
                store->EndFrame();
            }
            store->SetInt("purchases", purchase);
            if (purchase == 6) store->DeleteKey("frame");
            store->SaveDurably();
            // The event count just after SaveDurably returned: a cut at this event or later has to
            // keep the purchase.
            shownAt.push_back(disk.events());
        }
    }
    TempFolder restored;
    long cuts = 0, lost = 0;
    // The files are the same throughout a span, so they are restored and opened once and the
    // result is judged for each event in it. These stores also go through the disk, but their
    // files lie outside the watched folder and add no events.
    for (const PowerCutDisk::Span& span : disk.Spans()) {
        // Spans start at different events, so the number makes a unique folder name.
        const fs::path into = restored.path() / std::to_string(span.first);
        fs::create_directory(into);
        PowerCutDisk::Restore(span, into);
        const int kept = SqliteStore::Open((into / "profile.db").string())->GetInt("purchases");
        for (long at = span.first; at <= span.last; ++at) {
            // upper_bound finds how many purchases had been shown by event `at`. With shownAt {90,
            // 180}, event 89 gives 0, event 90 gives 1 and event 200 gives 2.
            const auto shown = std::upper_bound(shownAt.begin(), shownAt.end(), at) - shownAt.begin();
            ++cuts;
            // Keeping more than was shown is fine: a purchase may reach the disk before its call
            // returns.
            if (kept < shown) ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << lost << " of " << cuts << " cuts lost a purchase SaveDurably had returned from";
}

TEST_F(SqliteStoreTest, WorkerFoldsTheJournalInWhileFramesGoOn) {
    auto store = Open();
    store->EndFrame();
    const auto sizeBefore = fs::file_size(db_);
    // 50 values of 1000 bytes: the main file must grow by more than these 50,000 bytes once they
    // are folded in.
    for (int i = 0; i < 50; ++i) store->SetString("key" + std::to_string(i), std::string(1000, 'w'));
    store->EndFrame();
    // Only bounds the wait if the worker never comes; the loop ends as soon as the file has grown.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int frame = 0; fs::file_size(db_) <= sizeBefore && std::chrono::steady_clock::now() < deadline;
         ++frame) {
        store->SetInt("frame", frame);
        store->EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_GT(fs::file_size(db_), sizeBefore + 50 * 1000) << "the worker never checkpointed";
    EXPECT_EQ(Log::TakeCaptured(), "");
}

}  // namespace

TEST_F(SqliteStoreTest, ALockedProfileIsLeftWhereItIs) {
    {
        auto store = Open();
        store->SetInt("StoreCoin_Kub", 1234);
    }
    // Another copy of the game holds the file in exclusive mode: we must not take it for a broken one.
    RawDb other(db_);
    // In this mode SQLite keeps its file locks between transactions instead of releasing them
    // after each one.
    ASSERT_TRUE(other.Exec("PRAGMA locking_mode=EXCLUSIVE"));
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.Exec("INSERT OR REPLACE INTO kv (key, value) VALUES ('held', 1)"));
    // A locked file must give no store, not a fresh one, and the folder must hold no aside
    // afterwards.
    EXPECT_EQ(SqliteStore::Open(db_.string()), nullptr);
    EXPECT_NE(Log::TakeCaptured().find("error: cannot keep settings"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(folder_.path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    ASSERT_TRUE(other.Exec("ROLLBACK"));
}

// Names already in the way of an aside (a folder left by hand, a clock turned back) must not leave the
// profile moved and its journal behind: a journal beside a fresh file would be replayed into it.
TEST_F(SqliteStoreTest, SettingAsideNeverPartsTheProfileFromItsJournal) {
    WriteBytes(db_, RandomBytes(8192, 1));
    WriteBytes(db_.string() + "-wal", RandomBytes(1000, 2));
    const std::string oldWal = ReadBytes(db_.string() + "-wal");
    const std::time_t now = std::time(nullptr);
    // Blocks this second and the next two, because the clock may tick before Open picks its stamp.
    for (std::time_t t = now; t <= now + 2; ++t) {
        char stamp[32];
        std::tm utc{};
        gmtime_r(&t, &utc);
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
        const fs::path blocker = db_.string() + ".corrupt-" + stamp + "-wal";
        // The inner folder keeps the blocker from being empty, as a rename can replace an empty
        // folder but not a full one. It also marks blockers for the loop below.
        fs::create_directories(blocker / "kept");
    }
    auto store = SqliteStore::Open(db_.string());
    EXPECT_NE(store, nullptr);
    store.reset();
    int withWal = 0;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
        // Passes over the blockers and looks for the folder that received the journal; the profile
        // must be in that same folder.
        if (!fs::is_directory(entry.path() / "kept") && fs::exists(entry.path() / "profile.db-wal")) {
            EXPECT_TRUE(fs::exists(entry.path() / "profile.db")) << entry.path();
            // Adds 1 when the bytes match, so the final count of 1 means that the journal was kept
            // once and whole.
            withWal += ReadBytes(entry.path() / "profile.db-wal") == oldWal;
        }
        EXPECT_FALSE(entry.path().string().ends_with(".partial")) << entry.path();
    }
    EXPECT_EQ(withWal, 1) << "the old journal is not aside with its profile";
    EXPECT_FALSE(ReadBytes(db_.string() + "-wal") == oldWal) << "the old journal is still beside the profile";
}

// Another copy of the game on the same profile would write its own balance over ours.
TEST_F(SqliteStoreTest, ASecondStoreOnTheSameFileIsRefusedAsInUse) {
    auto first = Open();
    first->SetInt("StoreCoin_Kub", 700);
    first->EndFrame();
    // Open can only return null, so this is how the caller learns that the profile is in use and
    // not broken.
    Engine::StoreHealth refused;
    EXPECT_EQ(SqliteStore::Open(db_.string(), &refused), nullptr);
    EXPECT_EQ(refused.state, Engine::StoreHealth::State::InUse);
    EXPECT_NE(Log::TakeCaptured().find("in use by another copy"), std::string::npos);
    // Closing the first store must release the lock, although the lock file itself stays in the
    // folder.
    first.reset();
    auto second = Open();
    EXPECT_EQ(second->GetInt("StoreCoin_Kub"), 700);
    EXPECT_EQ(second->Health().state, Engine::StoreHealth::State::Saving);
}

// A journal that cannot be opened (here a folder in its place, as a read-only folder or a file of
// another user would do): the profile is shown as it is, writes stay in memory, and once the file can
// be written again they reach it, every one of them.
TEST_F(SqliteStoreTest, AFileThatCannotBeWrittenIsShownAndSavedOnceItCanBe) {
    {
        auto store = Open();
        store->SetInt("StoreCoin_Kub", 900);
        store->SetInt("gone", 1);
    }
    const fs::path wal = db_.string() + "-wal";
    // The subfolder makes the obstacle non-empty, so it cannot be removed as an empty folder
    // could.
    fs::create_directories(wal / "in the way");
    Log::TakeCaptured();
    auto store = SqliteStore::Open(db_.string());
    ASSERT_NE(store, nullptr) << Log::TakeCaptured();
    auto now = std::chrono::steady_clock::now();  // not before Open, which set the first retry's time
    // The lambda holds `now` by reference, so adding to `now` later moves the store's clock.
    store->SetClock([&] { return now; });
    EXPECT_EQ(store->GetInt("StoreCoin_Kub"), 900) << "the real profile is not shown";
    EXPECT_EQ(store->Health().state, Engine::StoreHealth::State::NotSaving);
    EXPECT_FALSE(store->Health().reason.empty());

    store->SetInt("StoreCoin_Kub", 1202);
    // A delete has to be remembered as well as a changed value, or the row would come back when
    // the file is reopened.
    store->DeleteKey("gone");
    store->EndFrame();
    EXPECT_EQ(store->GetInt("StoreCoin_Kub"), 1202);
    EXPECT_NE(Log::TakeCaptured().find("cannot save"), std::string::npos);

    fs::remove_all(wal);
    // The obstacle is gone but the clock has not moved, so the store must still wait for its retry
    // time.
    store->EndFrame();
    EXPECT_EQ(store->Health().state, Engine::StoreHealth::State::NotSaving) << "retried before its time";
    now += SqliteStore::kRetryPeriod;
    store->EndFrame();
    EXPECT_EQ(store->Health().state, Engine::StoreHealth::State::Saving) << store->Health().reason;
    EXPECT_EQ(store->GetInt("StoreCoin_Kub"), 1202);
    EXPECT_FALSE(store->HasKey("gone"));
    // The checks above could be met from memory; reopening shows that both the change and the
    // delete reached the file.
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("StoreCoin_Kub"), 1202);
    EXPECT_FALSE(store->HasKey("gone"));
}

// A disk that fills up: every frame's commit fails and keeps its writes, the log says so at its first
// failure and again every kFailureLogPeriod (not 60 times a second, and not only once), and the first
// commit after the disk frees up saves them all. A file size limit of 0 makes every write that grows the
// journal fail, as a full disk does.
TEST_F(SqliteStoreTest, AFullDiskKeepsTheWritesAndSaysSoAtABoundedRate) {
    auto store = Open();
    auto now = std::chrono::steady_clock::now();
    store->SetClock([&] { return now; });
    store->SetInt("StoreCoin_Kub", 1);
    // Leaves the journal at zero length, so the next commit has to grow it and runs into the limit
    // at once.
    store->Checkpoint();
    ASSERT_EQ(fs::file_size(db_.string() + "-wal"), 0u);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; when it is ignored, the write past the limit fails with
    // an error that SQLite can report.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
    // again.
    full.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    for (int frame = 0; frame < 600; ++frame) {
        store->SetInt("StoreCoin_Kub", 100 + frame);
        store->EndFrame();
    }
    // The clock stood still for all 600 frames, so they may produce one error line between them.
    const std::string firstMinutes = Log::TakeCaptured();
    now += SqliteStore::kFailureLogPeriod;
    // Nothing new is set here: the writes still pending make this frame try again, now one log
    // period later.
    store->EndFrame();
    const std::string later = Log::TakeCaptured();
    const Engine::StoreHealth health = store->Health();
    // The results are collected first and checked only after the limit is lifted, since a test
    // report going to a file could not grow under it either.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(firstMinutes.find("error:"), firstMinutes.rfind("error:")) << firstMinutes;
    EXPECT_NE(firstMinutes.find("cannot save"), std::string::npos) << firstMinutes;
    EXPECT_NE(later.find("still cannot save"), std::string::npos) << "a lasting failure went silent";
    EXPECT_EQ(health.state, Engine::StoreHealth::State::NotSaving);

    // Again without a new write, so what gets saved is what the failed frames kept.
    store->EndFrame();
    EXPECT_EQ(store->Health().state, Engine::StoreHealth::State::Saving);
    EXPECT_NE(Log::TakeCaptured().find("saved again"), std::string::npos);
    // The last of the 600 frames wrote 100 + 599 = 699.
    EXPECT_EQ(RawDb(db_).Text("SELECT value FROM kv WHERE key = 'StoreCoin_Kub'"), "699");
}
