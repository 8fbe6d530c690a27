/*
 * Exercises the hearts: the limits of the stored balance, the counter with its countdown label,
 * the refill for time spent closed and the popup that gives a heart for a completed video. The
 * rule tests need no scene and install a memory store of their own where they touch the profile;
 * the others share a home world and build the counter on first use. SetHeart and EffectHeart
 * change the stored balance themselves, before the label starts to count, so balance and label are
 * checked separately.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "currency/RefillTimer.h"
#include "currency/StoreHeart.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/common/PopupGetHeart.h"

namespace {

using Quavera::Data::StoreHeart;
using Quavera::UI::HomeUI::PopupGetHeart;

TEST(StoreHeartRulesTest, APlayTakesOneHeartAndNeverGoesBelowZero) {
    Engine::MemoryStore store;
    // The profile works through a static pointer to this local store, so it is set back to null
    // before the store goes out of scope. The checks between are EXPECT, because a failing ASSERT
    // would return early and skip that.
    CustomPlayerPrefs::SetStore(&store);
    struct Case {
        int balance;
        bool spent;
        int after;
    };
    // A stored -3 is read as 0 and refused in the same way, and the read afterwards gives 0 too.
    for (const Case& c :
         std::vector<Case>{{7, true, 6}, {1, true, 0}, {0, false, 0}, {-3, false, 0}, {12, true, 11}}) {
        store.SetInt("StoreHeart_Kub", c.balance);  // as stored, so a damaged value can be given
        EXPECT_EQ(StoreHeart::SpendHeart(), c.spent) << c.balance;
        EXPECT_EQ(VariableSystem::StoreHeart(), c.after) << c.balance;
    }
    CustomPlayerPrefs::SetStore(nullptr);
}

TEST(StoreHeartRulesTest, HeartsStopAtTheLargestBalance) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Engine::MemoryStore store;
    CustomPlayerPrefs::SetStore(&store);
    struct Case {
        int balance, added, after;
    };
    // kMax - 2 has room for two of the five hearts and stops at kMax. The -3 counts as 0 before
    // the addition, so adding 2 gives 2 and not -1.
    for (const Case& c :
         std::vector<Case>{{kMax, 1, kMax}, {kMax - 2, 5, kMax}, {-3, 2, 2}, {3, kMax, kMax}}) {
        store.SetInt("StoreHeart_Kub", c.balance);
        StoreHeart::AddHeart(c.added);
        EXPECT_EQ(VariableSystem::StoreHeart(), c.after) << c.balance << " + " << c.added;
    }
    CustomPlayerPrefs::SetStore(nullptr);
}

TEST(StoreHeartRulesTest, TheCountdownReadsMinutesAndSecondsAndNeverANegativeTime) {
    struct Case {
        int seconds;
        const char* shown;
    };
    // Seconds are padded to two digits, so 61 s reads 1 : 01. Whole hours are not shown, which
    // makes 3600 s read as 0 : 00, and a negative time reads as zero.
    for (const Case& c : std::vector<Case>{{59, "(0 : 59)"},
                                           {61, "(1 : 01)"},
                                           {60, "(1 : 00)"},
                                           {3599, "(59 : 59)"},
                                           {3600, "(0 : 00)"},
                                           {0, "(0 : 00)"},
                                           {-25, "(0 : 00)"}}) {
        EXPECT_EQ(StoreHeart::FormatCountTime(c.seconds), c.shown) << c.seconds;
    }
}

class StoreHeartTest : public ::testing::Test {
protected:
    StoreHeart& Counter() {
        // Built on the first call. A test that destroys the counter must also clear counter_, or
        // the next call would return the dead object.
        if (!counter_) counter_ = &StoreHeart::Create(home.root(), "heart", {0.5f, 0}, {0, 60});
        return *counter_;
    }
    // The countdown label's text, or "hidden".
    std::string Countdown() {
        Engine::Text* label = Counter().txtCountTime.get();
        // A missing label and one switched off, by itself or through a parent, both read as
        // hidden.
        return label && label->gameObject().activeInHierarchy() ? label->text() : "hidden";
    }

    HomeTest::HomeWorld home;
    StoreHeart* counter_ = nullptr;
};

TEST_F(StoreHeartTest, TheCountdownShowsOnlyBelowTheCeiling) {
    struct Case {
        int balance, countdown;
        const char* shown;
    };
    // In the first case the counter is built only inside Countdown(), after the frame, so it must
    // be right from its creation. The later cases change a counter that already exists, so the
    // label also has to appear when hearts drop from 10 to 5.
    for (const Case& c :
         std::vector<Case>{{7, 60, "hidden"}, {10, 60, "hidden"}, {5, 61, "(1 : 01)"}, {0, 59, "(0 : 59)"}}) {
        VariableSystem::SetStoreHeart(c.balance);
        VariableSystem::SetCountTimeGetHeart(c.countdown);
        home.Frame();
        EXPECT_EQ(Countdown(), c.shown) << c.balance << " hearts";
        EXPECT_EQ(Counter().shown(), c.balance);
    }
}

TEST_F(StoreHeartTest, AFreshProfileShowsSevenHeartsAndNoCountdown) {
    // The test stores no balance, so the 7 is what the profile gives by itself.
    Counter();
    home.Frame();
    EXPECT_EQ(VariableSystem::StoreHeart(), 7);
    EXPECT_EQ(Counter().txtHeart->text(), "7");
    EXPECT_EQ(Countdown(), "hidden");
}

TEST_F(StoreHeartTest, GiftedHeartsAreThePlayersAtOnceAndSurviveLeavingTheScreen) {
    VariableSystem::SetStoreHeart(2);
    Counter();
    home.Frame();
    Counter().EffectHeart({540, 1200}, {90, 90}, 3, 3, 0.5f, 0.1f, true);
    EXPECT_EQ(VariableSystem::StoreHeart(), 5) << "granted before the animation";
    home.Frames(5);
    EXPECT_LT(Counter().shown(), 5) << "the number is still counting";
    // Leaving in the middle of the count must neither lose the gift nor pay it again: 2 + 3 stays
    // 5. The 60 frames give anything left of the animation time to act.
    home.world.Destroy(Counter().gameObject());
    counter_ = nullptr;
    home.Frames(60);
    EXPECT_EQ(VariableSystem::StoreHeart(), 5);
}

TEST_F(StoreHeartTest, ACountEndsOnTheBalance) {
    VariableSystem::SetStoreHeart(7);
    Counter();
    home.Frame();
    Counter().EffectHeart({540, 1200}, {90, 90}, 4, 10, 0.5f, 0.1f, true);
    home.Seconds(2);
    EXPECT_EQ(VariableSystem::StoreHeart(), 11) << "gifts go above the ceiling";
    EXPECT_EQ(Counter().shown(), 11);
    EXPECT_EQ(Countdown(), "hidden");
    // Taking 20 from 11 stops at 0, and the label must end there too rather than on -9.
    Counter().SetHeart(20, -1);
    EXPECT_EQ(VariableSystem::StoreHeart(), 0) << "never below 0";
    home.Seconds(2);
    EXPECT_EQ(Counter().shown(), 0);
    // One below the largest int leaves room for only one of the three hearts added next.
    VariableSystem::SetStoreHeart(std::numeric_limits<int>::max() - 1);
    Counter().SetHeart(3, 1);
    EXPECT_EQ(VariableSystem::StoreHeart(), std::numeric_limits<int>::max()) << "never past the largest int";
    home.Seconds(2);
    EXPECT_EQ(Counter().shown(), std::numeric_limits<int>::max());
}

TEST_F(StoreHeartTest, TheTimersHeartIsShownOnceAndItsSignalConsumed) {
    VariableSystem::SetStoreHeart(3);
    Counter();
    home.Frame();
    // Plays the timer's part by hand: the balance goes up by one and InitHeart is set to 1. The
    // counter must show the heart and put the flag back to 0, so that the same heart is not
    // announced again.
    VariableSystem::SetStoreHeart(4);
    CustomPlayerPrefs::SetInt("InitHeart", 1);
    home.Frame();
    EXPECT_EQ(Counter().shown(), 4);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("InitHeart", 0), 0);
}

// The launch catch-up as the heart counter shows it, with the persistent timer running.
class HeartCatchUpTest : public StoreHeartTest {
protected:
    void SetUp() override {
        // One heart a minute keeps the sums short: 150 s closed is two whole intervals and a half.
        VariableSystem::SetRemoteTimeGetHeartMinutes(1.0f);
        Engine::Clock::Install(&clock_);
        home.world.SetService<Engine::Device>(&device_);
    }
    // The clock is a member of the fixture, so the installed pointer is cleared before the fixture
    // is destroyed.
    void TearDown() override { Engine::Clock::Install(nullptr); }
    // Stores the profile as a closed game would have left it, then starts the timer and the
    // counter. The values must be in place before the timer is created, since the catch-up works
    // from them.
    void LaunchAfter(int hearts, int countdown, int secondsClosed) {
        home.store.SetInt("StoreHeart_Kub", hearts);  // as stored, so a damaged value can be given
        VariableSystem::SetCountTimeGetHeart(countdown);
        VariableSystem::SetTimeEndGame(
            Quavera::Currency::FormatTimeEndGame(clock_.NowUtc() - std::chrono::seconds(secondsClosed)));
        Quavera::Currency::CreateRefillTimer(home.world);
        Counter();
        // A step of zero length runs the world without taking any time off the countdown.
        home.world.Step(0.0);
        home.Frame();
    }
    Engine::FixedClock clock_{Engine::FixedClock::Utc(2026, 12, 23, 11, 0, 0), 3600};
    Engine::Device device_{""};
};

TEST_F(HeartCatchUpTest, FiveHeartsClosedTwoAndAHalfIntervalsFillUp) {
    // Two whole intervals fit into 150 s, so 5 + 2 = 7 hearts, enough to hide the countdown.
    LaunchAfter(5, 20, 150);
    EXPECT_EQ(Counter().shown(), 7);
    EXPECT_EQ(Countdown(), "hidden");
    home.Seconds(1.1);
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), 60) << "reset on the first tick";
}

TEST_F(HeartCatchUpTest, AShortCloseShowsZeroThenPaysOnTheFirstTick) {
    // 45 s is less than one interval, so the launch pays nothing and takes the time off the
    // countdown: 20 - 45 = -25. The first tick finds it run out, pays one heart and starts again
    // at 60.
    LaunchAfter(3, 20, 45);
    EXPECT_EQ(Counter().shown(), 3);
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), -25);
    EXPECT_EQ(Countdown(), "(0 : 00)") << "never a negative time";
    home.Seconds(1.1);
    EXPECT_EQ(Counter().shown(), 4);
    EXPECT_EQ(Countdown(), "(1 : 00)");
}

// A stored count below 0 refills from 0: -3 hearts and two intervals closed make 2, not -1.
TEST_F(HeartCatchUpTest, ANegativeStoredCountRefillsFromZero) {
    LaunchAfter(-3, 20, 150);
    EXPECT_EQ(VariableSystem::StoreHeart(), 2);
    EXPECT_EQ(Counter().shown(), 2);
    // 23 s outlast the 20 s left on the countdown but not the new 60 s after it, so exactly one
    // heart is added.
    home.Seconds(23);
    EXPECT_EQ(VariableSystem::StoreHeart(), 3) << "the stored countdown of 20 s ran on";
}

TEST_F(HeartCatchUpTest, ALaunchThatPaysNothingLeavesANegativeStoredCountAsStored) {
    LaunchAfter(-3, 20, 0);
    EXPECT_EQ(VariableSystem::StoreHeart(), 0);
    EXPECT_EQ(Counter().shown(), 0);
    // Read by key, because VariableSystem would give 0 and hide what is stored.
    EXPECT_EQ(home.store.GetInt("StoreHeart_Kub"), -3) << "read as 0, and not rewritten";
}

class PopupGetHeartTest : public StoreHeartTest {
protected:
    PopupGetHeart& Popup() {
        if (!popup_) {
            popup_ = &PopupGetHeart::Create(home.root());
            // Wired once, when the popup is built, so both work on the counter the test reads.
            popup_->storeHeart = &Counter();
        }
        return *popup_;
    }
    PopupGetHeart* popup_ = nullptr;
};

TEST_F(PopupGetHeartTest, TheEmptyMessageShowsOnlyWithNoHeartLeft) {
    // The same popup serves both rounds, so the message shown at 0 hearts has to be hidden again
    // at 1.
    for (int hearts : {0, 1}) {
        VariableSystem::SetStoreHeart(hearts);
        Popup().ConfigAndShow(nullptr);
        home.Frame();
        EXPECT_EQ(home.TextOf("btnWatch/txtValueHeart_Inbutton"), "+1");
        EXPECT_EQ(home.Find<Engine::Text>("txtContent") != nullptr, hearts == 0) << hearts;
        Popup().OnClickBack();
    }
}

TEST_F(PopupGetHeartTest, ACompletedVideoGivesAHeartAndRetriesTheActionOnce) {
    VariableSystem::SetStoreHeart(0);
    int retries = 0;
    Popup().ConfigAndShow([&retries] { ++retries; });
    home.Frame();
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "btnWatch"));
    ASSERT_EQ(home.requests->size(), 1u);
    EXPECT_EQ(home.requests->at(0).where, "GetHeart_InHome");

    home.requests->at(0).answer(false);
    EXPECT_EQ(VariableSystem::StoreHeart(), 0);
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(home.OpenPanels(), "PopupGetHeart");

    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "btnWatch"));
    home.requests->at(1).answer(true);
    // The second answer to the same request must be ignored; otherwise the balance would be 2 and
    // the action would run twice.
    home.requests->at(1).answer(true);
    EXPECT_EQ(VariableSystem::StoreHeart(), 1);
    EXPECT_EQ(retries, 1);
    home.Frame();
    EXPECT_EQ(home.OpenPanels(), "");
    EXPECT_EQ(Counter().shown(), 1);
}

}  // namespace
