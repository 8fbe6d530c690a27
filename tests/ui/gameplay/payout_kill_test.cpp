// A kill (SIGKILL) at any moment around the payout of a won song neither loses nor doubles coins: the reward
// is one stored step (balance and earned total in the same frame's commit), and the animation after it
// only draws. The test starts this binary again as a child that plays the multiplier panel against a
// profile on disk, and kills it at random moments.
#include <gtest/gtest.h>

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
#include "tests/support/KilledChild.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/PanelWin.h"

namespace {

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
        // Kills the child at once when it has reported committing frame `target`.
        const int target = killAfter(random);
        const KilledChild child = RunChildUntil("PayoutKill.ChildPlaysThePayoutUntilKilled",
                                                {"QUAVERA_PAYOUT_KILL_DB=" + path, "SDL_VIDEODRIVER=dummy"},
                                                "frame ", target, std::chrono::seconds(30));
        ASSERT_TRUE(child.started);
        ASSERT_TRUE(child.killed) << "the child ended by itself";
        const int last = child.last;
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
