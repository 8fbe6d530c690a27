// A kill (SIGKILL) at any moment of the duet's coin shower loses no coin the session has counted: each caught
// coin is on disk (StoreCoin::Earn saves durably) before the session counts it. The test starts this binary
// again as a child that plays a duet song's shower against a profile on disk, and kills it at random moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "gameplay/SongDuet.h"
#include "platform/store/SqliteStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "tests/gameplay/SessionWorld.h"
#include "tests/platform/store/TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStartCoins = 1000;

// Reports the coins the session has counted ("coins N") in the frame, after the physics step that catches
// them and before the frame's end commits its writes, then lingers there: a kill in that gap finds on disk
// only what was saved at the catch itself.
struct CountReporter : Engine::FrameSystem {
    Quavera::GamePlay::SongDuet* song = nullptr;
    void OnPostUpdate(Engine::World&) override {
        if (!song) return;
        std::printf("coins %d\n", song->coinsCaught());
        std::fflush(stdout);
        if (song->isSpawnCoin()) std::this_thread::sleep_for(std::chrono::microseconds(700));
    }
};

// The child: a short duet song with auto-play and the real overlay on a profile on disk, reporting as above.
// Runs until it is killed.
TEST(DuetCoinKill, ChildPlaysTheShowerUntilKilled) {
    const char* db = std::getenv("QUAVERA_DUET_KILL_DB");
    if (!db) GTEST_SKIP() << "run by DuetCoinKill.AKillDuringTheShowerLosesNoCountedCoin";
    auto store = Engine::SqliteStore::Open(db);
    ASSERT_TRUE(store);
    SessionTest::SessionWorld::Setup setup;
    setup.chart = SessionTest::ChartJson({{true, {{2600, 0}, {3000, 3}}}});
    setup.musicSeconds = 3;
    setup.autoPlay = true;
    setup.overlay = false;
    setup.mode = NameMode::DuetMode;
    setup.nameSong = "midnight-arcade";
    setup.duet = true;
    setup.profile = store.get();
    SessionTest::SessionWorld w(setup);
    CountReporter reporter;
    reporter.song = &static_cast<Quavera::GamePlay::SongDuet&>(w.song());
    w.world.AddSystem(reporter);  // after the physics system, which the world's wiring added first
    for (int frame = 1; frame < 1000000; ++frame) w.Step();
}

int ReadCoins(const std::string& path) {
    auto store = Engine::SqliteStore::Open(path);
    if (!store) return -1;
    CustomPlayerPrefs::SetStore(store.get());
    const int coins = VariableSystem::StoreCoin();
    CustomPlayerPrefs::SetStore(nullptr);
    return coins;
}

TEST(DuetCoinKill, AKillDuringTheShowerLosesNoCountedCoin) {
    if (std::getenv("QUAVERA_DUET_KILL_DB")) GTEST_SKIP();
    TempFolder folder;
    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> killAfter(1, 39);
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string path = (folder.path() / ("profile" + std::to_string(run) + ".db")).string();
        {
            auto store = Engine::SqliteStore::Open(path);
            ASSERT_TRUE(store);
            CustomPlayerPrefs::SetStore(store.get());
            VariableSystem::SetStoreCoin(kStartCoins);
            CustomPlayerPrefs::SetStore(nullptr);
            store->Save();
        }
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string filter = "--gtest_filter=DuetCoinKill.ChildPlaysTheShowerUntilKilled";
        char* argv[] = {const_cast<char*>("/proc/self/exe"), filter.data(), nullptr};
        std::vector<std::string> env{"QUAVERA_DUET_KILL_DB=" + path, "SDL_VIDEODRIVER=dummy"};
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);

        // Reads the counted coins until `target`, then kills the child at once.
        const int target = killAfter(random);
        int last = 0;
        std::string partial;
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (last < target && Clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            partial.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1))
                if (partial.rfind("coins ", 0) == 0) last = std::stoi(partial.substr(6, end - 6));
        }
        kill(pid, SIGKILL);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        ASSERT_GE(last, target);

        const int coins = ReadCoins(path);
        EXPECT_GE(coins, kStartCoins + last) << "a counted coin was lost";
        EXPECT_LE(coins, kStartCoins + 40) << "more coins than the shower has";
    }
}

}  // namespace
