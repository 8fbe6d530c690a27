/*
 * Kills a store-writing child process with SIGKILL thirty times over, on one database file, and
 * checks what survives. The child prints the number of each frame to its standard output, which is
 * a pipe that Reports reads. After each kill the test drains the pipe, reaps the child and opens
 * the file with plain SQLite to compare it with the last number printed. The frame found there
 * carries over to the next run, whose child must continue from it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "tests/platform/store/TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The frame numbers the child has printed, read from its end of a pipe.
struct Reports {
    int fd = -1;
    // Text after the last newline waits here, since a read can end in the middle of a number.
    std::string partial;
    // Zero means that nothing has been reported yet, so this works only for frame numbers that
    // start at 1.
    int first = 0;
    int last = 0;

    // Reads until the deadline (or, with untilFirst, the first report); false at end of file.
    bool ReadUntil(Clock::time_point deadline, bool untilFirst = false) {
        while (!(untilFirst && last > 0)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return true;
            pollfd p{fd, POLLIN, 0};
            // A timeout and an interrupted poll both go round again, where the time left is worked
            // out afresh.
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            partial.append(buffer, n);
            // Takes whole lines only: "12\n13\n1" sets last to 13 and leaves "1" for the next read
            // to complete.
            for (size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1)) {
                last = std::stoi(partial.substr(0, end));
                if (first == 0) first = last;
            }
        }
        return true;
    }
};

struct Stored {
    int frame = 0;
    double half = 0;
    std::string label;
};

// Checks the file the way a fresh process would see it, without folding the WAL in on close, so the
// next child has to recover a WAL exactly as the kill left it.
Stored CheckFile(const std::string& path) {
    Stored stored;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "SELECT key, value FROM kv WHERE key IN ('frame', 'half', 'label')", -1, &s,
                       nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (key == "frame") stored.frame = sqlite3_column_int(s, 1);
        if (key == "half") stored.half = sqlite3_column_double(s, 1);
        if (key == "label") stored.label = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return stored;
}

TEST(SqliteStoreKill, KilledAtAnyMomentKeepsEveryReportedFrameAndAnIntactFile) {
    TempFolder folder;
    const std::string path = (folder.path() / "profile.db").string();
    // The fixed seed repeats the same delays on each execution, though the scheduler still varies
    // where in a frame the kill lands.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMs(20, 150);
    int stored = 0;

    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        // Close-on-exec keeps the original pipe ends out of the child; the copy that dup2 puts on
        // standard output lacks the flag and stays open.
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        char* argv[] = {const_cast<char*>(QUAVERA_STORE_KILL_CHILD), const_cast<char*>(path.c_str()),
                        nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // With this write end left open the pipe would not reach end of file when the child dies,
        // and the drain below would wait its full five seconds.
        close(fds[1]);

        Reports reports;
        reports.fd = fds[0];
        // Waiting for the first report makes the random delay count from working frames instead of
        // from process start.
        const bool running = reports.ReadUntil(Clock::now() + std::chrono::seconds(20), true);
        if (running && reports.last > 0)
            reports.ReadUntil(Clock::now() + std::chrono::milliseconds(delayMs(random)));
        kill(pid, SIGKILL);
        reports.ReadUntil(Clock::now() + std::chrono::seconds(5));  // frames printed before the kill
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_GT(reports.last, 0) << "the child never committed a frame";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";

        EXPECT_EQ(reports.first, stored + 1) << "the child did not start from the last stored frame";
        const Stored now = CheckFile(path);
        // The file may be ahead of the pipe, because the kill can fall between a commit and its
        // report; being behind would mean a reported frame was lost.
        EXPECT_GE(now.frame, reports.last);
        // One frame's keys are one transaction: the other keys belong to the same frame as the counter.
        EXPECT_EQ(now.half, now.frame * 0.5);
        // Frame 27, for example, needs "frame 27" followed by 6000 times 'b', since 27 % 26 is 1.
        EXPECT_EQ(now.label,
                  "frame " + std::to_string(now.frame) + std::string(6000, char('a' + now.frame % 26)));
        stored = now.frame;
    }
}

}  // namespace
