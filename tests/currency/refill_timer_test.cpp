/*
 * Tests a timer that adds units to a balance, up to a ceiling, both while the game runs and for
 * the time it was closed. The arithmetic comes first: TickRefill for running frames, CatchUpRefill
 * for closed time, and the stored text from which the closed seconds are worked out. The last
 * group runs the component on a world, where the first step pays the catch-up and later steps
 * tick. Those tests reach the profile and the clock through global hooks, so the fixture installs
 * both first, and a test sets its balances before Launch().
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "currency/RefillTimer.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "tests/platform/engine/Probe.h"

namespace {

using Quavera::Currency::CatchUpRefill;
using Quavera::Currency::RefillBalance;
using Quavera::Currency::RefillCounter;
using Quavera::Currency::RefillTimer;
using Quavera::Currency::TickRefill;

// Ticks of exactly one second each until a unit arrives; -1 if none within `limit`.
int TicksUntilUnit(RefillCounter& counter, int limit) {
    for (int tick = 1; tick <= limit; ++tick)
        if (TickRefill(counter, 1.0f)) return tick;
    return -1;
}

// A tick lowers the countdown by one, and a tick that finds it at 0 or below pays a unit and
// restarts it. From 60, sixty ticks reach 0 and the 61st pays; from 5 it is the 6th, and from 0 or
// -25 the very first.
TEST(RefillTickTest, OneUnitTakesTheIntervalPlusOneSecond) {
    struct Case {
        int countdown;
        float interval;
        int expectedTicks;
    };
    for (const Case& c : std::vector<Case>{{60, 60.0f, 61}, {7200, 7200.0f, 7201}, {0, 60.0f, 1}, {-25, 60.0f, 1},
                                           {5, 60.0f, 6}}) {
        RefillCounter counter{3, 7, c.countdown, c.interval};
        EXPECT_EQ(TicksUntilUnit(counter, 10'000), c.expectedTicks) << "countdown " << c.countdown;
        EXPECT_EQ(counter.balance, 4);
        EXPECT_EQ(counter.countdown, static_cast<int>(c.interval));
    }
}

// Frames add up until they reach a second, which then lowers the countdown by one and clears the
// sum. Two frames of 1.5 s thus count 2 seconds and not 3, giving 58. Zero, negative and NaN
// frames must add nothing; a NaN let into the sum would stay there and stop the timer for good.
TEST(RefillTickTest, CountsWholeSecondsOfScaledTimeAndDropsTheExcess) {
    struct Case {
        float frame;
        int frames;
        int expectedCountdown;
    };
    for (const Case& c : std::vector<Case>{{1.0f / 60, 60, 60},   // rounding leaves it just short of 1 s
                                           {1.0f / 60, 61, 59},
                                           {0.5f, 4, 58},
                                           {1.5f, 2, 58},      // 0.5 s dropped at each tick
                                           {0.0f, 1000, 60},   // time scale 0 holds the timer
                                           {-5.0f, 10, 60},
                                           {std::numeric_limits<float>::quiet_NaN(), 10, 60}}) {
        RefillCounter counter{3, 7, 60, 60.0f};
        for (int i = 0; i < c.frames; ++i) TickRefill(counter, c.frame);
        EXPECT_EQ(counter.countdown, c.expectedCountdown) << "frame " << c.frame << " x" << c.frames;
        EXPECT_EQ(counter.balance, 3);
    }
}

// The countdown starts at 12 and must go back to the full interval, so that a unit spent later
// takes a whole interval to return and not the rest of an old one. A balance of 10 stays above the
// ceiling of 7.
TEST(RefillTickTest, AtOrAboveTheCeilingNothingCounts) {
    for (int balance : {7, 10}) {
        RefillCounter counter{balance, 7, 12, 60.0f};
        for (int i = 0; i < 500; ++i) EXPECT_FALSE(TickRefill(counter, 1.0f));
        EXPECT_EQ(counter.balance, balance);
        EXPECT_EQ(counter.countdown, 60) << "the countdown rests at the interval";
    }
}

// The two units from 5 to 7 take 2 x 61 = 122 ticks; the other 878 must pay nothing.
TEST(RefillTickTest, StopsAtTheCeilingAfterRefilling) {
    RefillCounter counter{5, 7, 60, 60.0f};
    int units = 0;
    for (int i = 0; i < 1000; ++i) units += TickRefill(counter, 1.0f);
    EXPECT_EQ(units, 2);
    EXPECT_EQ(counter.balance, 7);
}

// The lowest int can't be lowered by one without overflow, so the tick has to test for 0 or below
// before it subtracts.
TEST(RefillTickTest, AnEditedCountdownNeverOverflows) {
    RefillCounter counter{3, 7, std::numeric_limits<int>::min(), 60.0f};
    EXPECT_TRUE(TickRefill(counter, 1.0f));
    EXPECT_EQ(counter.countdown, 60);
}

TEST(RefillCatchUpTest, PaysWholeIntervalsUpToTheCeiling) {
    constexpr std::int64_t kDay = 86'400;
    struct Case {
        const char* name;
        RefillBalance start;
        int ceiling;
        float interval;
        std::int64_t elapsed;
        RefillBalance expected;
    };
    // In the 45 s row no interval is complete, so the countdown goes from 20 to 20 - 45 = -25 and
    // the unit waits for the first tick. In the 90 s row one interval of 60 pays a unit and the 30
    // s left take the countdown from 0 to -30. The longest elapsed time holds far more units than
    // an int can, so the ceiling must be applied before they are added to the balance. A ceiling
    // limits what is paid but does not cut a balance of 10 down to 7.
    const std::vector<Case> cases{
        {"closed 0 s", {3, 20}, 7, 60, 0, {3, 20}},
        {"closed 30 s", {3, 40}, 7, 60, 30, {3, 10}},
        {"closed 45 s with 20 left", {3, 20}, 7, 60, 45, {3, -25}},
        {"closed one interval", {3, 20}, 7, 60, 60, {4, 20}},
        {"closed 150 s with 20 left", {3, 20}, 7, 60, 150, {5, 20}},
        {"closed 150 s, two short of full", {5, 20}, 7, 60, 150, {7, 20}},
        {"closed many intervals", {0, 60}, 7, 60, 600, {7, 60}},
        {"closed days", {1, 60}, 7, 60, 3 * kDay, {7, 60}},
        {"closed longer than any calendar", {1, 60}, 7, 60, std::numeric_limits<std::int64_t>::max(), {7, 60}},
        {"gifts above the ceiling are kept", {10, 60}, 7, 60, 3 * kDay, {10, 60}},
        {"gifts above the ceiling, closed 0 s", {10, 60}, 7, 60, 0, {10, 60}},
        {"countdown at 0, closed 0 s, restarts", {3, 0}, 7, 60, 0, {3, 60}},
        {"countdown at 0 is lowered too", {3, 0}, 7, 60, 10, {3, -10}},
        {"countdown at 0 after an interval pays next tick", {3, 0}, 7, 60, 90, {4, -30}},
        {"negative elapsed counts as 0", {3, 20}, 7, 60, -500, {3, 20}},
        {"free spins after 3 hours", {0, 7200}, 1, 7200, 3 * 3600, {1, 7200}},
        {"free spins after 1 hour", {0, 7200}, 1, 7200, 3600, {0, 3600}},
        {"an interval that is no interval changes nothing", {3, 20}, 7, 0, 3 * kDay, {3, 20}},
    };
    for (const Case& c : cases) {
        const RefillBalance got = CatchUpRefill(c.start, c.ceiling, c.interval, c.elapsed);
        EXPECT_EQ(got.balance, c.expected.balance) << c.name;
        EXPECT_EQ(got.countdown, c.expected.countdown) << c.name;
    }
}

// Joins the two halves: the countdown of -25 left by the catch-up is a valid start for TickRefill,
// which pays on its first second and restarts at 60, without making up for the 25 s.
TEST(RefillCatchUpTest, ANegativeCountdownPaysAtTheFirstTick) {
    RefillBalance after = CatchUpRefill({3, 20}, 7, 60, 45);
    RefillCounter counter{after.balance, 7, after.countdown, 60.0f};
    EXPECT_TRUE(TickRefill(counter, 1.0f));
    EXPECT_EQ(counter.balance, 4);
    EXPECT_EQ(counter.countdown, 60);
}

class TimeEndGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
    }
    void TearDown() override { Engine::Log::SetQuiet(false); }
    // Now is 11:00 UTC and 12:00 local time, an offset of 3600 s. The expected values for texts in
    // the local form depend on that hour.
    Engine::FixedClock clock{Engine::FixedClock::Utc(2026, 12, 23, 11, 0, 0), 3600};
};

// Milliseconds are dropped and not rounded, so 5.999 s is written as 05. The Z form already is
// UTC, so the offset handed to the parser must not change the result.
TEST_F(TimeEndGameTest, WritesAUtcInstantThatReadsBack) {
    const auto moment = Engine::FixedClock::Utc(2026, 3, 29, 1, 30, 5);
    const std::string text = Quavera::Currency::FormatTimeEndGame(moment + std::chrono::milliseconds(999));
    EXPECT_EQ(text, "2026-03-29T01:30:05Z");
    for (int offset : {0, 3600, -18000})
        EXPECT_EQ(Quavera::Currency::ParseTimeEndGame(text, offset),
                  std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count());
}

TEST_F(TimeEndGameTest, ElapsedSecondsFromTheStoredText) {
    struct Case {
        const char* saved;
        std::int64_t expected;
        bool logged;
    };
    // Empty text means nothing was saved yet and gives 0 without a log line. A moment later than
    // now, a date that doesn't exist, or text in neither form gives 0 too, but is logged. The
    // local form is turned into UTC first: 11:58 AM at UTC+1 is 10:58 UTC, 120 s before now.
    // Without its Z the ISO text fits neither form.
    const std::vector<Case> cases{
        {"", 0, false},
        {"2026-12-23T11:00:00Z", 0, false},
        {"2026-12-23T10:59:30Z", 30, false},
        {"2026-12-23T10:59:00Z", 60, false},
        {"2026-12-20T11:00:00Z", 3 * 86'400, false},
        {"0001-01-01T00:00:00Z", 63'933'620'400, false},
        {"12/23/2026 11:58:00 AM", 120, false},  // older local form at UTC+1
        {"12/23/2026 11:58:00", 120, false},
        {"12/23/2026 12:00:00 AM", 12 * 3600, false},  // midnight local is 23:00 UTC
        {"2026-12-23T11:05:00Z", 0, true},  // clock set back
        {"9999-12-31T23:59:59Z", 0, true},
        {"garbage", 0, true},
        {"2026-13-01T00:00:00Z", 0, true},
        {"2026-02-30T00:00:00Z", 0, true},
        {"2026-12-23T11:00:00", 0, true},
        {"12/23/2026 13:00:00 PM", 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Quavera::Currency::SecondsSinceTimeEndGame(c.saved, clock), c.expected) << c.saved;
        EXPECT_EQ(!Engine::Log::TakeCaptured().empty(), c.logged) << c.saved;
    }
}

// Both moments are compared in UTC, so moving the offset from 3600 to 7200 leaves 10 minutes as
// 600 s; in local time it would look like 4200 s.
TEST_F(TimeEndGameTest, ASummerTimeJumpDoesNotMoveTheElapsedTime) {
    const std::string saved = Quavera::Currency::FormatTimeEndGame(clock.NowUtc());
    clock.Advance(std::chrono::minutes(10));
    clock.SetUtcOffset(7200);
    EXPECT_EQ(Quavera::Currency::SecondsSinceTimeEndGame(saved, clock), 600);
}

// The component on a world, with the profile in memory and the clock held still.
class RefillTimerTest : public EngineTest::EngineFixture {
protected:
    // The store has to be in place before VariableSystem is used, so that values land in this
    // test's memory. One minute per heart gives the 60 s interval that the tests count with.
    void SetUp() override {
        EngineFixture::SetUp();
        CustomPlayerPrefs::SetStore(&store_);
        VariableSystem::SetRemoteTimeGetHeartMinutes(1.0f);
        Engine::Clock::Install(&clock_);
        world.SetService<Engine::Device>(&device_);
    }
    // The world shuts down first, while the clock and store that its timer uses are still
    // installed. Both are then taken out, since the global hooks point at members that die with
    // this fixture.
    void TearDown() override {
        world.Shutdown();
        Engine::Clock::Install(nullptr);
        CustomPlayerPrefs::SetStore(nullptr);
        EngineFixture::TearDown();
    }
    // Closed `secondsAgo` seconds before now.
    void ClosedFor(std::int64_t secondsAgo) {
        // The moment is written through the same formatter the timer uses, so a test only has to
        // say how long the game was closed.
        VariableSystem::SetTimeEndGame(
            Quavera::Currency::FormatTimeEndGame(clock_.NowUtc() - std::chrono::seconds(secondsAgo)));
    }
    void Launch() {
        Quavera::Currency::CreateRefillTimer(world);
        world.Step(0.0);  // Start runs the catch-up; a zero frame ticks nothing
    }
    // One step per second, because TickRefill drops what a frame has beyond a second; a single
    // long step would not count as many.
    void Seconds(int seconds) {
        for (int i = 0; i < seconds; ++i) world.Step(1.0);
    }

    Engine::MemoryStore store_;
    Engine::FixedClock clock_{Engine::FixedClock::Utc(2026, 12, 23, 11, 0, 0)};
    Engine::Device device_{""};
};

// Closed for 45 s with 20 s left, the heart is due but not yet paid, and the first running second
// pays it. The countdown then restarts at 60, so 60 more seconds bring nothing and the one after
// them pays.
TEST_F(RefillTimerTest, CatchesUpAtLaunchThenRefillsEveryIntervalPlusOne) {
    VariableSystem::SetStoreHeart(3);
    VariableSystem::SetCountTimeGetHeart(20);
    ClosedFor(45);
    Launch();
    EXPECT_EQ(VariableSystem::StoreHeart(), 3);
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), -25);
    Seconds(1);
    EXPECT_EQ(VariableSystem::StoreHeart(), 4);
    EXPECT_EQ(CustomPlayerPrefs::GetInt("InitHeart"), 1);
    Seconds(60);
    EXPECT_EQ(VariableSystem::StoreHeart(), 4);
    Seconds(1);
    EXPECT_EQ(VariableSystem::StoreHeart(), 5);
}

// Three days are worth far more than 7 hearts and 1 spin, so both stop at their ceilings, and five
// more seconds must leave the countdowns at their full intervals.
TEST_F(RefillTimerTest, FillsUpFromDaysClosedAndRestsAtTheCeiling) {
    VariableSystem::SetStoreHeart(0);
    VariableSystem::SetAmountFreeSpinLuckyWheel(0);
    ClosedFor(3 * 86'400);
    Launch();
    EXPECT_EQ(VariableSystem::StoreHeart(), 7);
    EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 1);
    Seconds(5);
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), 60);
    EXPECT_EQ(VariableSystem::CountTimeGetSpinFree(), 7200);
}

TEST_F(RefillTimerTest, AClockSetBackOrGarbageAddsNothingAndIsLogged) {
    // The first text lies a day ahead of the clock and the second is no date. Either must act like
    // zero closed time, leaving balances and countdowns alone.
    for (const std::string& saved : {std::string("2026-12-24T11:00:00Z"), std::string("not a date")}) {
        VariableSystem::SetStoreHeart(2);
        VariableSystem::SetCountTimeGetHeart(30);
        VariableSystem::SetAmountFreeSpinLuckyWheel(0);
        VariableSystem::SetCountTimeGetSpinFree(100);
        VariableSystem::SetTimeEndGame(saved);
        Engine::Log::TakeCaptured();
        {
            // Each text gets a world of its own, gone at the end of the block, so the catch-up at
            // start-up runs again for the second one.
            Engine::World launch;
            Quavera::Currency::CreateRefillTimer(launch);
            launch.Step(0.0);
            EXPECT_NE(Engine::Log::TakeCaptured().find("TimeEndGame"), std::string::npos) << saved;
            EXPECT_EQ(VariableSystem::StoreHeart(), 2) << saved;
            EXPECT_EQ(VariableSystem::CountTimeGetHeart(), 30) << saved;
            EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 0) << saved;
            EXPECT_EQ(VariableSystem::CountTimeGetSpinFree(), 100) << saved;
            launch.Step(0.0);
            EXPECT_EQ(VariableSystem::TimeEndGame(), "2026-12-23T11:00:00Z") << "rewritten in the UTC form";
        }
    }
}

// Without closed time both countdowns start at their full intervals. The 500 paused seconds must
// not be saved up: after the pause ten seconds take off exactly ten.
TEST_F(RefillTimerTest, TimeScaleZeroHoldsBothTimers) {
    VariableSystem::SetStoreHeart(3);
    VariableSystem::SetAmountFreeSpinLuckyWheel(0);
    Launch();
    Engine::Time::timeScale = 0.0f;
    Seconds(500);
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), 60);
    EXPECT_EQ(VariableSystem::CountTimeGetSpinFree(), 7200);
    Engine::Time::timeScale = 1.0f;
    Seconds(10);
    EXPECT_EQ(VariableSystem::CountTimeGetHeart(), 50);
    EXPECT_EQ(VariableSystem::CountTimeGetSpinFree(), 7190);
}

// A running frame stores the current moment, even one too short to tick. SaveTimeEndGame is static
// and stores it without a step, so the 3 s since the last frame are not lost.
TEST_F(RefillTimerTest, KeepsTimeEndGameAndSavesItOnRequest) {
    Launch();
    clock_.Advance(std::chrono::seconds(42));
    world.Step(1.0 / 60);
    EXPECT_EQ(VariableSystem::TimeEndGame(), "2026-12-23T11:00:42Z");
    clock_.Advance(std::chrono::seconds(3));
    RefillTimer::SaveTimeEndGame();
    EXPECT_EQ(VariableSystem::TimeEndGame(), "2026-12-23T11:00:45Z");
}

// A second CreateRefillTimer must leave the first timer in charge, and so must a scene load. The
// vibration count of 1 shows that the device was not buzzed once per call. Shutdown clears
// instance(), so no pointer to a dead timer is left behind.
TEST_F(RefillTimerTest, OneTimerPerRunAndItSurvivesSceneLoads) {
    world.RegisterScene("SceneHome", 0, [](Engine::World&) {});
    VariableSystem::SetVibration(true);
    RefillTimer& first = Quavera::Currency::CreateRefillTimer(world);
    Quavera::Currency::CreateRefillTimer(world);
    world.Step(0.0);
    EXPECT_EQ(RefillTimer::instance(), &first);
    EXPECT_EQ(device_.vibrations(), 1);
    world.LoadScene("SceneHome");
    world.Step(0.0);
    EXPECT_EQ(RefillTimer::instance(), &first);
    world.Shutdown();
    EXPECT_EQ(RefillTimer::instance(), nullptr);
}

}  // namespace
