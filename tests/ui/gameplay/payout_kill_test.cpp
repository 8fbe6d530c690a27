// A kill (SIGKILL) at any moment around the payout of a won song neither loses nor doubles coins: the reward
// is one stored step (balance and earned total in the same frame's commit), and the animation after it
// only draws. The test starts this binary again as a child that plays the multiplier panel against a
// profile on disk, and kills it at random moments.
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

#include "app/GameServices.h"
#include "currency/StoreCoin.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "tests/platform/store/TempFolder.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/PanelWin.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStartCoins = 1000;
constexpr int kReward = 250;
constexpr int kGrantFrame = 20;

// The child: a win panel with its multiplier and coin counter, the plain reward taken at kGrantFrame, and
// after every committed frame its number on stdout ("frame N"). Runs until it is killed.
TEST(PayoutKill, ChildPlaysThePayoutUntilKilled) {
    const char* db = std::getenv("QUAVERA_PAYOUT_KILL_DB");
    if (!db) GTEST_SKIP() << "run by PayoutKill.AKillAtAnyMomentNeitherLosesNorDoublesCoins";
    Engine::Log::SetQuiet(true);
    auto store = Engine::SqliteStore::Open(db);
    ASSERT_TRUE(store);
    Engine::World world;
    GameServices services(world, {.profile = store.get(), .sound = false});
    Quavera::UI::PanelLuckyCoin* lucky = nullptr;
    world.RegisterScene("win", 2, [&](Engine::World& w) {
        Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas(w, "canvas");
        Engine::RectTransform& root = canvas.rectTransform();
        auto& win = root.gameObject().AddComponent<Quavera::UI::PanelWin>();
        win.storeCoin = &Quavera::Data::StoreCoin::Create(root, "storeCoin", {1, 0}, {-190, 80});
        Engine::RectTransform& panel = Engine::UiFactory::CreateObject(w, "panelLuckyCoin", &root);
        lucky = &panel.gameObject().AddComponent<Quavera::UI::PanelLuckyCoin>();
        lucky->panelWin = &win;
        win.panelLuckyCoin = lucky;
    });
    world.LoadScene("win");
    world.Step(1.0 / 60);
    lucky->ShowPanel(kReward);
    for (int frame = 1; frame < 100000; ++frame) {
        if (frame == kGrantFrame) lucky->OnClickBack();
        world.Step(1.0 / 60);  // commits the frame's writes at its end
        std::printf("frame %d\n", frame);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

struct Balance {
    int coins = 0, earned = 0;
};

Balance ReadBalance(const std::string& path) {
    auto store = Engine::SqliteStore::Open(path);
    if (!store) return {};
    CustomPlayerPrefs::SetStore(store.get());
    Balance b{VariableSystem::StoreCoin(), VariableSystem::TotalCoinEarn()};
    CustomPlayerPrefs::SetStore(nullptr);
    return b;
}

TEST(PayoutKill, AKillAtAnyMomentNeitherLosesNorDoublesCoins) {
    if (std::getenv("QUAVERA_PAYOUT_KILL_DB")) GTEST_SKIP();
    TempFolder folder;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> killAfter(kGrantFrame - 6, kGrantFrame + 4);
    int granted = 0;
    for (int run = 0; run < 16; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string path = (folder.path() / ("profile" + std::to_string(run) + ".db")).string();
        {
            auto store = Engine::SqliteStore::Open(path);
            ASSERT_TRUE(store);
            CustomPlayerPrefs::SetStore(store.get());
            VariableSystem::SetStoreCoin(kStartCoins);
            VariableSystem::SetTotalCoinEarn(0);
            CustomPlayerPrefs::SetStore(nullptr);
            store->Save();
        }
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string filter = "--gtest_filter=PayoutKill.ChildPlaysThePayoutUntilKilled";
        char* argv[] = {const_cast<char*>("/proc/self/exe"), filter.data(), nullptr};
        std::vector<std::string> env{"QUAVERA_PAYOUT_KILL_DB=" + path, "SDL_VIDEODRIVER=dummy"};
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);

        // Reads the child's committed frames until it has reported `target`, then kills it at once.
        const int target = killAfter(random);
        int last = 0;
        std::string partial;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (last < target && Clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            partial.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1))
                if (partial.rfind("frame ", 0) == 0) last = std::stoi(partial.substr(6, end - 6));
        }
        kill(pid, SIGKILL);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        ASSERT_GE(last, target);

        const Balance b = ReadBalance(path);
        EXPECT_TRUE(b.coins == kStartCoins || b.coins == kStartCoins + kReward) << "coins " << b.coins;
        EXPECT_EQ(b.earned, b.coins - kStartCoins) << "balance and earned total are one step";
        if (last >= kGrantFrame) {
            EXPECT_EQ(b.coins, kStartCoins + kReward) << "a reported payout was lost";
        }
        granted += last >= kGrantFrame;
    }
    EXPECT_GT(granted, 0);
    EXPECT_LT(granted, 16) << "some kills land before the payout";
}

}  // namespace
