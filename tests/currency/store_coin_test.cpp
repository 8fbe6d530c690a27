/*
 * Exercises the coin balance and the on-screen coin counter in a simulated home world, then the
 * popup that offers coins for a completed video. The static Spend and Earn change the stored
 * balance at once, while the counter's label catches up over later frames, so the tests read
 * VariableSystem for the money and shown() for the number. Tests of the label store a balance,
 * build the counter and run a frame before they act, which gives the label a known starting
 * number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "currency/StoreCoin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/VariableSystem.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/common/PopupNotEnough.h"

namespace {

using Quavera::Data::StoreCoin;
using Quavera::UI::PopupNotEnough;

// Coin pictures in flight on the scene's flight layer.
int Flying(Engine::World& world) {
    // A scene without the layer counts as no coins in flight.
    Engine::GameObject* layer = world.Find("CanvasFlights");
    if (!layer) return 0;
    int n = 0;
    // A child marked as destroying can still be in the list, so it is left out and a landed coin
    // no longer counts.
    for (auto* child : layer->transform().children())
        if (!child->gameObject().destroying()) ++n;
    return n;
}

class StoreCoinTest : public ::testing::Test {
protected:
    StoreCoin& Counter() {
        // Built on the first call, so a test can store its balance before the counter exists.
        // Later calls give the same object.
        if (!counter_) counter_ = &StoreCoin::Create(home.root(), "coin", {0.5f, 0}, {0, 60});
        return *counter_;
    }
    // Frames until no count runs; the numbers the label showed on the way.
    std::vector<int> Shown(int maxFrames = 600) {
        std::vector<int> seen;
        // At least two frames run even if nothing animates at first, and maxFrames ends the loop
        // should a count never finish.
        for (int i = 0; i < maxFrames && (Counter().animating() || i < 2); ++i) {
            home.Frame();
            // Only changes are kept: 200, 200, 150 on three frames gives {200, 150}.
            if (seen.empty() || seen.back() != Counter().shown()) seen.push_back(Counter().shown());
        }
        home.Frames(2);
        return seen;
    }

    HomeTest::HomeWorld home;
    StoreCoin* counter_ = nullptr;
};

TEST_F(StoreCoinTest, SpendingTakesThePriceOnlyWhenTheBalanceHoldsIt) {
    struct Case {
        int balance, price;
        bool spent;
        int after, totalSpent;
    };
    // The price may equal the balance: 200 for 200 leaves 0, while 150 for 200 is refused and
    // leaves both values alone. A price of 0 succeeds even on an empty balance. A negative price
    // is refused, since taking -50 from 300 would raise it to 350.
    for (const Case& c : std::vector<Case>{{150, 200, false, 150, 0},
                                           {200, 200, true, 0, 200},
                                           {500, 120, true, 380, 120},
                                           {0, 0, true, 0, 0},
                                           {300, -50, false, 300, 0}}) {
        VariableSystem::SetStoreCoin(c.balance);
        VariableSystem::SetTotalCoinSpent(0);
        EXPECT_EQ(StoreCoin::Spend(c.price), c.spent) << c.balance << " for " << c.price;
        EXPECT_EQ(VariableSystem::StoreCoin(), c.after) << c.balance << " for " << c.price;
        EXPECT_EQ(VariableSystem::TotalCoinSpent(), c.totalSpent) << c.balance << " for " << c.price;
    }
}

TEST_F(StoreCoinTest, EarningAddsAtOnceAndCountsTowardsTheTotalOnlyWhenAsked) {
    struct Case {
        int amount;
        bool counts;
        int after, totalEarned;
    };
    // With counts off the balance still goes from 100 to 150, but the total stays 0. An earn of
    // -30 is ignored, so it can't be used to take coins.
    for (const Case& c : std::vector<Case>{
             {50, true, 150, 50}, {50, false, 150, 0}, {0, true, 100, 0}, {-30, true, 100, 0}}) {
        VariableSystem::SetStoreCoin(100);
        VariableSystem::SetTotalCoinEarn(0);
        StoreCoin::Earn(c.amount, c.counts);
        EXPECT_EQ(VariableSystem::StoreCoin(), c.after) << c.amount;
        EXPECT_EQ(VariableSystem::TotalCoinEarn(), c.totalEarned) << c.amount;
    }
}

// A balance stops at the largest int rather than wrapping to a negative number, and so do both totals.
TEST_F(StoreCoinTest, EarningAndSpendingStopAtTheLargestBalance) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int balance, totalEarned, totalSpent;
        int earn, price;
        int after, earnedAfter, spentAfter;
    };
    // The balance and the totals stop independently. In the second row 300 is earned with room for
    // 100 in the balance and 5 in the total, and both end on kMax. In the fourth, 10 is spent with
    // room for 1 in the total, so the total stops while the balance still loses all 10.
    const Case cases[] = {
        {kMax, 0, 0, 300, 0, kMax, 300, 0},
        {kMax - 100, kMax - 5, 0, 300, 0, kMax, kMax, 0},
        {kMax, kMax, 0, kMax, 0, kMax, kMax, 0},
        {kMax, 0, kMax - 1, 0, 10, kMax - 10, 0, kMax},
        {500, 0, kMax, 0, 500, 0, 0, kMax},
    };
    for (const Case& c : cases) {
        VariableSystem::SetStoreCoin(c.balance);
        VariableSystem::SetTotalCoinEarn(c.totalEarned);
        VariableSystem::SetTotalCoinSpent(c.totalSpent);
        // Earn runs before Spend, so the expected balance is the capped sum minus the price: kMax
        // earns 300, stays kMax, then pays.
        StoreCoin::Earn(c.earn, true);
        EXPECT_TRUE(StoreCoin::Spend(c.price)) << c.balance << " for " << c.price;
        EXPECT_EQ(VariableSystem::StoreCoin(), c.after) << c.balance << " + " << c.earn << " - " << c.price;
        EXPECT_EQ(VariableSystem::TotalCoinEarn(), c.earnedAfter) << c.totalEarned << " + " << c.earn;
        EXPECT_EQ(VariableSystem::TotalCoinSpent(), c.spentAfter) << c.totalSpent << " + " << c.price;
    }
}

// A stored balance below 0 (an edited or damaged profile) is spent and shown as 0, and an earn starts from 0.
TEST_F(StoreCoinTest, ANegativeStoredBalanceCountsAsZero) {
    // Written by key rather than through VariableSystem, so that -5 really is what the store
    // holds.
    home.store.SetInt("StoreCoin_Kub", -5);
    Counter();
    home.Frame();
    EXPECT_EQ(home.TextOf("coin/imgPlate/txtCoin"), "0");
    EXPECT_FALSE(StoreCoin::Spend(1));
    // A price of 0 fits a balance read as 0; compared with the raw -5 it would be refused.
    EXPECT_TRUE(StoreCoin::Spend(0));
    StoreCoin::Earn(10, false);
    EXPECT_EQ(VariableSystem::StoreCoin(), 10);
    home.Frame();
    EXPECT_EQ(home.TextOf("coin/imgPlate/txtCoin"), "10");
}

TEST_F(StoreCoinTest, ASpendCountsTheNumberDownToTheBalance) {
    VariableSystem::SetStoreCoin(200);
    Counter();
    home.Frame();
    ASSERT_TRUE(StoreCoin::Spend(200));
    // Spend has already brought the balance to 0. This call runs the label down by 200, with -1 as
    // the direction.
    Counter().SetCoin(200, -1);
    const std::vector<int> seen = Shown();
    ASSERT_GE(seen.size(), 3u) << "a count, not a jump";
    // Sorted when read from the back means the numbers never rise from first to last.
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend())) << "only down";
    EXPECT_LE(seen.front(), 200);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(home.TextOf("coin/imgPlate/txtCoin"), "0");
}

TEST_F(StoreCoinTest, TwoRewardsInQuickSuccessionEndOnTheTrueBalance) {
    VariableSystem::SetStoreCoin(100);
    Counter();
    home.Frame();
    StoreCoin::Earn(50, true);
    // Earn has paid the 50 already and the burst only animates it, so the final 230 is 100 + 50 +
    // 80 with nothing added twice.
    Counter().EffectCoin({540, 1200}, {90, 90}, 50, 10, 0.5f, 0.1f, true);
    home.Frames(6);
    StoreCoin::Earn(80, true);
    Counter().EffectCoin({540, 1400}, {90, 90}, 80, 10, 0.5f, 0.1f, true);
    int highest = 0;
    // The peak is followed on each frame, because a label that overshot and came back would still
    // pass the final check.
    for (int i = 0; i < 180; ++i) {
        home.Frame();
        highest = std::max(highest, Counter().shown());
    }
    EXPECT_EQ(Counter().shown(), 230);
    EXPECT_LE(highest, 230) << "never more than the player has";
    EXPECT_EQ(Flying(home.world), 0) << "every coin landed";
}

TEST_F(StoreCoinTest, AZeroRewardStillFliesTenCoinsAndLeavesTheNumber) {
    VariableSystem::SetStoreCoin(40);
    Counter();
    home.Frame();
    Counter().EffectCoin({540, 1200}, {90, 90}, 0, 10, 0.5f, 0.1f, true);
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        home.Frame();
        most = std::max(most, Flying(home.world));
        EXPECT_EQ(Counter().shown(), 40);
    }
    EXPECT_GE(most, 5) << "coins overlap in flight";
    EXPECT_EQ(Flying(home.world), 0);
}

TEST_F(StoreCoinTest, ABurstWithNoIntervalSpawnsACoinEachFrame) {
    VariableSystem::SetStoreCoin(10);
    Counter();
    home.Frame();
    auto* rect = Counter().gameObject().GetComponent<Engine::RectTransform>();
    StoreCoin::Earn(70, false);
    Counter().SpawnCoinRandomPosition({0, 0}, rect, {40, 40}, {70, 70}, 70, 7, 0.75f, 0.0f, true);
    // The first reading comes before any frame, so the first coin must appear within the call
    // itself. Six frames add one coin each, and the last reading stays at 7 because the burst is
    // complete and none has landed yet.
    std::vector<int> counts{Flying(home.world)};
    for (int i = 0; i < 7; ++i) {
        home.Frame();
        counts.push_back(Flying(home.world));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7}));
    EXPECT_EQ(Counter().shown(), 10) << "the number waits for the coins";
    home.Seconds(3);
    EXPECT_EQ(Counter().shown(), 80);
}

TEST_F(StoreCoinTest, LeavingMidFlightClearsTheCoinsAndShowsTheBalance) {
    VariableSystem::SetStoreCoin(0);
    Counter();
    home.Frame();
    StoreCoin::Earn(500, true);
    Counter().EffectCoin({540, 1200}, {90, 90}, 500, 10, 0.5f, 0.1f, true);
    home.Frames(20);
    // Both conditions must hold for the rest to mean anything: coins are still in the air and the
    // label has not arrived.
    ASSERT_GT(Flying(home.world), 0);
    ASSERT_LT(Counter().shown(), 500);
    // Earn stored the 500 before the flight, so stopping the animation loses no coins and the
    // label only has to jump to the balance.
    Counter().KillAllTween();
    home.Frame();
    EXPECT_EQ(Flying(home.world), 0);
    EXPECT_EQ(Counter().shown(), 500);
    EXPECT_EQ(Counter().gameObject().transform().localScale.x, 1.0f) << "the pulse stopped";
}

TEST_F(StoreCoinTest, ABalanceChangedWithoutAnAnimationShowsOnTheNextFrame) {
    VariableSystem::SetStoreCoin(5);
    Counter();
    home.Frame();
    // The counter is not told of this change, so an idle counter has to read the balance again by
    // itself.
    VariableSystem::SetStoreCoin(905);
    home.Frame();
    EXPECT_EQ(Counter().shown(), 905);
}

class PopupNotEnoughTest : public StoreCoinTest {
protected:
    PopupNotEnough& Popup() {
        if (!popup_) popup_ = &PopupNotEnough::Create(home.root());
        return *popup_;
    }
    PopupNotEnough* popup_ = nullptr;
};

TEST_F(PopupNotEnoughTest, ShowsTheOfferForTheKind) {
    VariableSystem::SetStoreCoin(150);
    ASSERT_FALSE(StoreCoin::Spend(200));
    Popup().ShowPopup(TypeNotEnough::Coin, &Counter());
    home.Frame();
    EXPECT_EQ(home.OpenPanels(), "PopupNotEnough");
    EXPECT_EQ(Popup().txtNotEnough->text(), "NOT ENOUGH COINS");
    EXPECT_EQ(home.TextOf("txtValueAdsCoin"), "+ 200");
    EXPECT_NE(home.Find<Engine::Button>("btnAdsCoin"), nullptr);
    EXPECT_EQ(home.Find<Engine::Button>("btnHeart"), nullptr);
    EXPECT_EQ(VariableSystem::StoreCoin(), 150);

    // Shown again without closing and checked without a frame between, so the switch must take
    // effect at once and hide the coin offer left by the first call.
    Popup().ShowPopup(TypeNotEnough::Heart, nullptr);
    EXPECT_EQ(Popup().txtNotEnough->text(), "NOT ENOUGH HEARTS");
    EXPECT_EQ(home.Find<Engine::Text>("txtValueAdsCoin"), nullptr);
    EXPECT_EQ(home.Find<Engine::Button>("btnAdsCoin"), nullptr);
    EXPECT_NE(home.Find<Engine::Button>("btnHeart"), nullptr);
}

TEST_F(PopupNotEnoughTest, OnlyACompletedVideoPaysAndClosesAndOnlyOnce) {
    VariableSystem::SetStoreCoin(150);
    // With this set, the payment reaches the balance at once but the label only with the coin
    // burst, which the last checks rely on.
    Popup().flightOnReward = true;
    Popup().ShowPopup(TypeNotEnough::Coin, &Counter());
    home.Frame();
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "btnAdsCoin"));
    ASSERT_EQ(home.requests->size(), 1u);
    EXPECT_EQ(home.requests->at(0).where, "GetCoinWhenNotEnough");
    EXPECT_FALSE(Engine::UiSystem::Click(home.world, "btnAdsCoin")) << "no second video while one is pending";

    // An answer of false pays nothing and keeps the popup open. It must also free the button,
    // since the next click has to make a second request.
    home.requests->at(0).answer(false);
    home.Frame();
    EXPECT_EQ(VariableSystem::StoreCoin(), 150);
    EXPECT_EQ(home.OpenPanels(), "PopupNotEnough");

    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "btnAdsCoin"));
    ASSERT_EQ(home.requests->size(), 2u);
    home.requests->at(1).answer(true);
    EXPECT_EQ(VariableSystem::StoreCoin(), 350) << "paid at once";
    home.Frame();
    EXPECT_EQ(home.OpenPanels(), "");
    EXPECT_EQ(Counter().shown(), 150) << "the number waits for the burst";
    home.Seconds(4);
    EXPECT_EQ(Counter().shown(), 350);
}

TEST_F(PopupNotEnoughTest, AnAnswerAfterThePopupWentIsIgnored) {
    VariableSystem::SetStoreCoin(0);
    Popup().ShowPopup(TypeNotEnough::Coin, nullptr);
    home.Frame();
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "btnAdsCoin"));
    // The pending request outlives the popup, so its late answer must neither pay nor touch the
    // destroyed object. popup_ still points there, so Popup() must not be called again in this
    // test.
    home.world.Destroy(Popup().gameObject());
    home.Frame();
    home.requests->at(0).answer(true);
    EXPECT_EQ(VariableSystem::StoreCoin(), 0);
}

}  // namespace
