// The skin shop: what each tab shows on a fresh profile, buying by coins and by videos, equipping, the
// free-coin tile's daily cap, and the faults a purchase must never have (paid twice, paid without the
// skin, a late video paying).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/device/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRig.h"
#include "profile/VariableSystem.h"
#include "state/DataSkin.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/common/PopupNotEnough.h"
#include "ui/home/ElementShopSkin.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PanelShopSkin.h"
#include "ui/home/PopupGiftSkin.h"
#include "ui/home/TabShop.h"
#include "ui/home/UIHomeManager.h"

namespace {

using namespace Quavera::UI::HomeUI;
using Quavera::Data::DataSkin;

// Plays the shop by calling its tap handlers on a loaded home scene, then reads coins, unlocks and
// equipped skins back from the stored state. Videos do not play: a request lands in a list on the
// home world and waits until the test answers it as completed or refused, which lets answers come
// late or twice. A fixed clock decides the day for the free-coin cap. Tests open the shop first,
// then pick a tab and a tile, and then buy.
constexpr SkinFor kKinds[] = {SkinFor::boy, SkinFor::girl, SkinFor::arrow, SkinFor::food};

class SkinShop : public ::testing::Test {
public:
    SkinShop() {
        // Installed before the scene loads, so nothing built with it reads the real time.
        Engine::Clock::Install(&clock);
        home.RegisterHomeScenes();
        home.world.LoadScene("SceneHome");
        home.Frames(2);
        manager = UIHomeManager::instance();
    }
    // The destructor body runs before the members are destroyed, so the global clock pointer is
    // cleared while the clock still exists.
    ~SkinShop() override { Engine::Clock::Install(nullptr); }

    PanelShopSkin& Shop() { return *manager->panelShopSkin.get(); }
    void Open() {
        manager->ShowPanelShopSkin();
        home.Frames(1);
    }
    // Throws on an unknown kind, since a reference cannot stand for a missing tab.
    TabShop& Tab(SkinFor kind) {
        for (const auto& h : Shop().tabs)
            if (h.get()->skinFor == kind) return *h.get();
        throw std::runtime_error("no tab");
    }
    ElementShopSkin& Tile(SkinFor kind, int index) { return *Tab(kind).Tile(index); }
    // Selects the tab and the tile, as the player's taps do.
    void Pick(SkinFor kind, int index) {
        Tab(kind).OnClickSelect();
        Tile(kind, index).OnClickSelect();
    }
    // Takes the newest request off the list before answering, so a request made during the answer
    // is not removed by mistake. With an empty list the assertion leaves just this helper, and the
    // test goes on.
    void Answer(bool rewarded) {
        ASSERT_FALSE(home.requests->empty());
        auto request = home.requests->back();
        home.requests->pop_back();
        request.answer(rewarded);
    }
    // Looks at the parents as well: a button that is itself active but sits in a hidden panel does
    // not count as shown.
    bool Shown(const Engine::Handle<Engine::Button>& b) {
        return b.get() && b->gameObject().activeInHierarchy();
    }
    bool NotEnoughOpen() { return manager->popupNotEnough.get()->isShowing(); }

    // Eight in the evening on the last day of the year, so a step of five hours crosses midnight,
    // the month and the year.
    Engine::FixedClock clock{Engine::FixedClock::Utc(2026, 12, 31, 20, 0)};
    HomeTest::HomeWorld home;
    UIHomeManager* manager = nullptr;
};

TEST_F(SkinShop, AFreshProfileShowsTheFreeCoinTileTheDefaultEquippedAndTheRestLocked) {
    Open();
    for (SkinFor kind : kKinds) {
        Tab(kind).OnClickSelect();
        TabShop& tab = Tab(kind);
        // The count includes the coin tile at index 0. The default skin is at 1, so the locked
        // ones start at 2.
        ASSERT_EQ(static_cast<int>(tab.listElementShopSkin.size()), DataSkin::Count(kind)) << EnumName(kind);
        EXPECT_TRUE(Tile(kind, 0).isCoinTile());
        EXPECT_EQ(tab.selectedSkin.get(), &Tile(kind, 1)) << EnumName(kind) << ": the equipped skin selected";
        EXPECT_TRUE(Tile(kind, 1).imgEquipped->gameObject().activeSelf()) << EnumName(kind);
        EXPECT_FALSE(Shown(tab.btnBuy)) << EnumName(kind) << ": nothing to buy on the default";
        for (int i = 2; i < DataSkin::Count(kind); ++i) {
            EXPECT_TRUE(Tile(kind, i).imgLock->gameObject().activeSelf()) << EnumName(kind) << " " << i;
            EXPECT_FALSE(Tile(kind, i).IsUnlocked()) << EnumName(kind) << " " << i;
        }
        EXPECT_EQ(Tile(kind, 0).txtCoinAmount->text(), "+100");
        EXPECT_EQ(Tile(kind, 0).txtCountAds->text(), "0/5");
    }
}

TEST_F(SkinShop, ALockedSkinIsPreviewedWithItsPricesAndNotEquipped) {
    Open();
    Pick(SkinFor::boy, 2);
    TabShop& tab = Tab(SkinFor::boy);
    // Selecting a locked tile must change the preview alone; the default skin stays in use.
    EXPECT_EQ(DataSkin::GetIdSkinUsing(SkinFor::boy), 1);
    EXPECT_EQ(tab.txtBuy->text(), std::to_string(DataSkin::GetCostSkin(2, SkinFor::boy)));
    EXPECT_EQ(tab.txtBuyAds->text(), "0/" + std::to_string(DataSkin::GetCostAdsSkin(2, SkinFor::boy)));
    EXPECT_TRUE(Shown(tab.btnBuy));
    EXPECT_TRUE(Shown(tab.btnBuyAds));
    EXPECT_EQ(tab.skeletonPlayer->skin(), DataSkin::GetNameSkin(2, SkinFor::boy));
    // Each kind has its own preview: a skin name on the skeleton for the boy, a sprite per
    // direction for arrows, and a single sprite for food.
    Pick(SkinFor::arrow, 2);
    EXPECT_EQ(Tab(SkinFor::arrow).imgUp->sprite, DataSkin::GetSpriteNoteGroup(2, ArrowDir::up).sprNoteObj);
    Pick(SkinFor::food, 3);
    EXPECT_EQ(Tab(SkinFor::food).imgFood->sprite, DataSkin::GetSpriteFood(3));
}

// Per kind: exactly the price buys and equips, leaving 0; one coin short spends nothing and opens the
// not-enough popup; a second tap on the bought skin pays nothing more.
TEST_F(SkinShop, BuyingWithCoinsPaysOnceAndEquipsAtOnce) {
    Open();
    for (SkinFor kind : kKinds) {
        const int index = 2;
        const int cost = DataSkin::GetCostSkin(index, kind);
        ASSERT_GT(cost, 0) << EnumName(kind);
        VariableSystem::SetStoreCoin(cost - 1);
        // Spending adds up over the four kinds, so each one is measured against its own starting
        // total.
        const int spentBefore = VariableSystem::TotalCoinSpent();
        Pick(kind, index);
        Tab(kind).OnClickUnlock();
        EXPECT_EQ(VariableSystem::StoreCoin(), cost - 1) << EnumName(kind);
        EXPECT_FALSE(DataSkin::CheckUnlockSkin(index, kind)) << EnumName(kind);
        EXPECT_TRUE(NotEnoughOpen()) << EnumName(kind);
        // Closed here so that the check after the purchase can tell whether a later tap opened it
        // again.
        manager->popupNotEnough.get()->OnClickHide();

        VariableSystem::SetStoreCoin(cost);
        // Three taps follow, two through the tab and one through the tile. With the balance at 0
        // after the first, the others must see an owned skin; had they tried to pay, the
        // not-enough popup would be open.
        Tab(kind).OnClickUnlock();
        Tab(kind).OnClickUnlock();
        Tile(kind, index).OnClickUnlock();
        EXPECT_EQ(VariableSystem::StoreCoin(), 0) << EnumName(kind);
        // The balance alone could hide a second charge that stopped at zero, so the total spent is
        // checked as well.
        EXPECT_EQ(VariableSystem::TotalCoinSpent(), spentBefore + cost) << EnumName(kind);
        EXPECT_TRUE(DataSkin::CheckUnlockSkin(index, kind)) << EnumName(kind);
        EXPECT_EQ(DataSkin::GetIdSkinUsing(kind), index) << EnumName(kind);
        EXPECT_FALSE(NotEnoughOpen()) << EnumName(kind);
        EXPECT_FALSE(Shown(Tab(kind).btnBuy)) << EnumName(kind);
        EXPECT_FALSE(Shown(Tab(kind).btnBuyAds)) << EnumName(kind);
        // Lets the gift popup run out before the next kind is bought.
        home.Seconds(PopupGiftSkin::kSeconds + 0.5);
    }
}

TEST_F(SkinShop, TappingAnOwnedSkinEquipsItAndTheEquippedOneIsMarked) {
    // Unlocked before the shop opens, so the tile is owned from its first display.
    DataSkin::SetUnlock(3, true, SkinFor::girl);
    Open();
    Pick(SkinFor::girl, 3);
    EXPECT_EQ(DataSkin::GetIdSkinUsing(SkinFor::girl), 3);
    EXPECT_TRUE(Tile(SkinFor::girl, 3).imgEquipped->gameObject().activeSelf());
    // The mark has to leave the old skin, not just appear on the new one.
    EXPECT_FALSE(Tile(SkinFor::girl, 1).imgEquipped->gameObject().activeSelf());
    Pick(SkinFor::girl, 1);
    EXPECT_EQ(DataSkin::GetIdSkinUsing(SkinFor::girl), 1);
}

// Per kind: costAdsSkin - 1 videos count without unlocking; the last one unlocks and equips; a refused
// video and a second answer to one request count nothing.
TEST_F(SkinShop, VideosUnlockAtTheirCountAndCountOnlyCompletedAnswers) {
    Open();
    for (SkinFor kind : kKinds) {
        const int index = 2;
        const int need = DataSkin::GetCostAdsSkin(index, kind);
        // At least two videos are needed, or the loop below would not run and the partial counts
        // would go untested.
        ASSERT_GT(need, 1) << EnumName(kind);
        Pick(kind, index);
        Tab(kind).OnClickUnlockAds();
        // A refused video must also free the button, because the next tap is expected to make a
        // new request.
        Answer(false);
        EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(index, kind), 0) << EnumName(kind);
        // With a need of 3, say, the loop covers 1/3 and 2/3 with the skin still locked, and the
        // video after it unlocks.
        for (int n = 1; n < need; ++n) {
            Tab(kind).OnClickUnlockAds();
            Tab(kind).OnClickUnlockAds();  // a double tap asks once
            ASSERT_EQ(home.requests->size(), 1u) << EnumName(kind);
            // Taken by hand instead of through Answer, because the same request is answered twice
            // below.
            auto request = home.requests->back();
            home.requests->pop_back();
            request.answer(true);
            request.answer(true);  // a duplicated answer
            EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(index, kind), n) << EnumName(kind);
            EXPECT_FALSE(DataSkin::CheckUnlockSkin(index, kind)) << EnumName(kind);
            EXPECT_EQ(Tab(kind).txtBuyAds->text(), std::to_string(n) + "/" + std::to_string(need));
        }
        Tab(kind).OnClickUnlockAds();
        Answer(true);
        EXPECT_TRUE(DataSkin::CheckUnlockSkin(index, kind)) << EnumName(kind);
        EXPECT_EQ(DataSkin::GetIdSkinUsing(kind), index) << EnumName(kind);
        EXPECT_FALSE(Shown(Tab(kind).btnBuyAds)) << EnumName(kind);
        home.Seconds(PopupGiftSkin::kSeconds + 0.5);
    }
}

TEST_F(SkinShop, AVideoThatEndsAfterTheSkinWasBoughtOrTheShopClosedPaysNothing) {
    Open();
    Pick(SkinFor::boy, 2);
    // The video is still pending when the coins buy the same skin, so its answer finds nothing
    // left to pay for.
    Tab(SkinFor::boy).OnClickUnlockAds();
    VariableSystem::SetStoreCoin(DataSkin::GetCostSkin(2, SkinFor::boy));
    Tab(SkinFor::boy).OnClickUnlock();
    Answer(true);
    EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(2, SkinFor::boy), 0);

    Pick(SkinFor::boy, 3);
    Tab(SkinFor::boy).OnClickUnlockAds();
    // Closing the shop must drop the pending video, even though it is later answered as completed.
    Shop().OnClickBackHome();
    Answer(true);
    EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(3, SkinFor::boy), 0);

    Open();
    Tab(SkinFor::boy).OnClickSelect();
    // On the coin tile a selection itself asks for a video; there is no separate buy button to
    // tap.
    Tile(SkinFor::boy, 0).OnClickSelect();
    // Read after the request and before the answer, so a late reward would show as a difference.
    const int coins = VariableSystem::StoreCoin();
    Shop().OnClickBackHome();
    Answer(true);
    EXPECT_EQ(VariableSystem::StoreCoin(), coins);
}

TEST_F(SkinShop, TheFreeCoinTilePaysFiveGrowingRewardsADayAndThenIgnoresTaps) {
    Open();
    ElementShopSkin& coin = Tile(SkinFor::boy, 0);
    const int earned = VariableSystem::TotalCoinEarn();
    int total = 0;
    // Each reward is 50 more than the last, so the balance runs 150, 350, 600, 900, 1250. It is
    // compared with the sum directly, which relies on the fresh profile holding no coins.
    for (int reward : {150, 200, 250, 300, 350}) {
        coin.OnClickSelect();
        Answer(true);
        total += reward;
        EXPECT_EQ(VariableSystem::StoreCoin(), total);
    }
    EXPECT_EQ(VariableSystem::TotalCoinEarn(), earned + total);
    EXPECT_FALSE(coin.txtCountAds->gameObject().activeSelf()) << "the spent tile greys";
    coin.OnClickSelect();
    EXPECT_TRUE(home.requests->empty()) << "a sixth tap asks for no video";
    // Another tab's tile shares the day's count.
    Tile(SkinFor::food, 0).OnClickSelect();
    EXPECT_TRUE(home.requests->empty());
}

// The day's count follows the game's day rule: midnight starts a new count; a clock set back to the day
// before resets nothing; a sixth answer arriving just before midnight pays nothing.
TEST_F(SkinShop, TheFreeCoinCapHoldsAcrossMidnightAndAClockSetBack) {
    Open();
    ElementShopSkin& coin = Tile(SkinFor::boy, 0);
    // Four rewards leave one for the day, so the double tap and double answer that follow both
    // fall on the cap.
    for (int i = 0; i < 4; ++i) {
        coin.OnClickSelect();
        Answer(true);
    }
    coin.OnClickSelect();
    coin.OnClickSelect();  // double tap: one request
    ASSERT_EQ(home.requests->size(), 1u);
    auto fifth = home.requests->back();
    home.requests->pop_back();
    fifth.answer(true);
    const int afterFive = VariableSystem::StoreCoin();
    // The second answer would be a sixth reward, so the balance must not move.
    fifth.answer(true);
    EXPECT_EQ(VariableSystem::StoreCoin(), afterFive);

    clock.Advance(std::chrono::hours(5));  // 01:00 on January 1st
    // Selecting the tab again refreshes the tile's text, which is read next.
    Tab(SkinFor::boy).OnClickSelect();
    EXPECT_EQ(coin.txtCountAds->text(), "0/5");
    coin.OnClickSelect();
    Answer(true);
    // The amount starts over with the count, so the first reward of the new day is 150 again.
    EXPECT_EQ(VariableSystem::StoreCoin(), afterFive + 150);
    // The date is now earlier than the day of the last reward. The count stays at the one reward
    // taken on January 1st, so moving the clock back gains no new rewards.
    clock.Advance(-std::chrono::hours(24));  // set back to December 31st
    Tab(SkinFor::boy).OnClickSelect();
    EXPECT_EQ(coin.txtCountAds->text(), "1/5") << "a clock set back resets nothing";
}

TEST_F(SkinShop, TheShopButtonOpensTheShopAndBackReturnsHome) {
    home.Frames(1);
    Engine::Button* button = home.Find<Engine::Button>("btnShopSkin");
    ASSERT_NE(button, nullptr);
    // Goes through the real button, unlike the other tests here, which open the shop by calling
    // the manager.
    button->Click();
    home.Frames(1);
    EXPECT_TRUE(Shop().isShowing());
    EXPECT_FALSE(manager->panelHomeUI.get()->isShowing());
    Shop().OnClickBackHome();
    home.Frames(1);
    EXPECT_FALSE(Shop().isShowing());
    EXPECT_TRUE(manager->panelHomeUI.get()->isShowing());
}

}  // namespace
