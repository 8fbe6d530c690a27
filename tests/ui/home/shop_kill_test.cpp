// A kill (SIGKILL) at any moment around a skin bought in the shop keeps the skin it paid for and never
// pays twice: the spend and the unlock reach the disk in one durable save before the burst, the gift
// popup and the counter's count start, and a second tap, or the same tap after a restart, meets an
// unlocked skin. The test starts this binary again as a child that runs the real home scene against a
// profile on disk, buys at kBuyFrame (twice, as a double tap), and is killed at random moments.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "app/GameServices.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/store/SqliteStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "state/DataSkin.h"
#include "state/SceneIndex.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/support/KilledChild.h"
#include "ui/home/ElementShopSkin.h"
#include "ui/home/PanelShopSkin.h"
#include "ui/home/SceneHome.h"
#include "ui/home/TabShop.h"
#include "ui/home/UIHomeManager.h"

namespace {

using Quavera::Data::DataSkin;
using namespace Quavera::UI::HomeUI;
constexpr int kStartCoins = 2000;
constexpr int kSkin = 2;  // the boy's neon
constexpr int kBuyFrame = 20;

// The child: the home scene, the shop open on the boy's tab with kSkin selected, its coin button tapped
// twice at kBuyFrame, and after every committed frame its number on stdout ("frame N"). Runs until killed.
TEST(ShopKill, ChildBuysASkinUntilKilled) {
    const char* db = std::getenv("QUAVERA_SHOP_KILL_DB");
    if (!db) GTEST_SKIP() << "run by ShopKill.AKillDuringTheUnlockKeepsTheSkinAndPaysOnce";
    Engine::Log::SetQuiet(true);
    auto store = Engine::SqliteStore::Open(db);
    ASSERT_TRUE(store);
    Engine::World world;
    GameServices services(world, {.profile = store.get(), .sound = false});
    world.RegisterScene("SceneHome", Quavera::SceneIndex::kHome,
                        [](Engine::World& w) { Quavera::UI::BuildSceneHome(w); });
    world.LoadScene("SceneHome");
    world.Step(1.0 / 60);
    UIHomeManager* home = UIHomeManager::instance();
    ASSERT_NE(home, nullptr);
    home->ShowPanelShopSkin();
    world.Step(1.0 / 60);
    TabShop* boy = home->panelShopSkin->tabs.front().get();
    ASSERT_EQ(boy->skinFor, SkinFor::boy);
    boy->Tile(kSkin)->OnClickSelect();
    for (int frame = 1; frame < 100000; ++frame) {
        if (frame == kBuyFrame) {
            boy->OnClickUnlock();
            boy->OnClickUnlock();
        }
        world.Step(1.0 / 60);
        std::printf("frame %d\n", frame);
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

struct Profile {
    int coins = 0, spent = 0, equipped = 0;
    bool unlocked = false;
};

Profile Read(const std::string& path) {
    auto store = Engine::SqliteStore::Open(path);
    if (!store) return {};
    CustomPlayerPrefs::SetStore(store.get());
    Profile p{VariableSystem::StoreCoin(), VariableSystem::TotalCoinSpent(), VariableSystem::IdSkinUsing(),
              DataSkin::CheckUnlockSkin(kSkin, SkinFor::boy)};
    CustomPlayerPrefs::SetStore(nullptr);
    return p;
}

// Runs the child on `path` and kills it once it has committed `target` frames; the last frame it reported.
int RunAndKill(const std::string& path, int target) {
    const KilledChild child = RunChildUntil("ShopKill.ChildBuysASkinUntilKilled",
                                            {"QUAVERA_SHOP_KILL_DB=" + path, "SDL_VIDEODRIVER=dummy"}, "frame ", target);
    if (!child.started) return -1;
    EXPECT_TRUE(child.killed) << "the child ended by itself";
    return child.last;
}

// Each profile is bought on twice: a first child killed around its tap (before, in the frame, or during
// the 0.8 s burst and the gift popup), then a second one that taps again and is killed after.
TEST(ShopKill, AKillDuringTheUnlockKeepsTheSkinAndPaysOnce) {
    if (std::getenv("QUAVERA_SHOP_KILL_DB")) GTEST_SKIP();
    TempFolder folder;
    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> killAfter(kBuyFrame - 4, kBuyFrame + 50);
    const int cost = [] { return DataSkin::GetCostSkin(kSkin, SkinFor::boy); }();
    ASSERT_GT(cost, 0);
    int bought = 0;
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string path = (folder.path() / ("profile" + std::to_string(run) + ".db")).string();
        {
            auto store = Engine::SqliteStore::Open(path);
            ASSERT_TRUE(store);
            CustomPlayerPrefs::SetStore(store.get());
            VariableSystem::SetStoreCoin(kStartCoins);
            VariableSystem::SetTotalCoinSpent(0);
            CustomPlayerPrefs::SetStore(nullptr);
            store->Save();
        }
        const int last = RunAndKill(path, killAfter(random));
        const Profile p = Read(path);
        if (p.unlocked) {
            EXPECT_EQ(p.coins, kStartCoins - cost);
            EXPECT_EQ(p.spent, cost);
        } else {
            EXPECT_EQ(p.coins, kStartCoins) << "coins gone without the skin";
            EXPECT_EQ(p.spent, 0);
        }
        if (last >= kBuyFrame) {
            EXPECT_TRUE(p.unlocked) << "a reported purchase was lost";
            EXPECT_EQ(p.equipped, kSkin);
        }
        bought += p.unlocked;

        RunAndKill(path, kBuyFrame + 30);
        const Profile again = Read(path);
        EXPECT_TRUE(again.unlocked);
        EXPECT_EQ(again.coins, kStartCoins - cost) << "paid once over two runs and three taps";
        EXPECT_EQ(again.spent, cost);
    }
    EXPECT_GT(bought, 0);
}

}  // namespace
