// A kill (SIGKILL) at any moment of the duet's coin shower loses no coin the session has counted: each caught
// coin is on disk (StoreCoin::Earn saves durably) before the session counts it. The test starts this binary
// again as a child that plays a duet song's shower against a profile on disk, and kills it at random moments.
#include <gtest/gtest.h>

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
#include "tests/support/KilledChild.h"

namespace {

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
        // Kills the child at once when it has counted `target` coins.
        const int target = killAfter(random);
        const KilledChild child = RunChildUntil("DuetCoinKill.ChildPlaysTheShowerUntilKilled",
                                                {"QUAVERA_DUET_KILL_DB=" + path, "SDL_VIDEODRIVER=dummy"},
                                                "coins ", target);
        ASSERT_TRUE(child.started);
        ASSERT_TRUE(child.killed) << "the child ended by itself";
        const int last = child.last;
        ASSERT_GE(last, target);

        const int coins = ReadCoins(path);
        EXPECT_GE(coins, kStartCoins + last) << "a counted coin was lost";
        EXPECT_LE(coins, kStartCoins + 40) << "more coins than the shower has";
    }
}

}  // namespace
