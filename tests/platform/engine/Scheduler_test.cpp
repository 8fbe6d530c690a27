/*
 * Runs delays and coroutine routines on the world's scheduler and checks when they go on and what
 * ends them. A routine runs to its first wait inside StartRoutine and is resumed as the world is
 * stepped; the tests step by 1/60 s and compare counters and journal entries. Each delay or
 * routine belongs to a component or an object and ends with it. Counters and flags are passed by
 * reference, so they must outlive the coroutines that write to them.
 */
#include "platform/engine/Scheduler.h"

#include <gtest/gtest.h>

#include "platform/engine/Routine.h"
#include "tests/platform/engine/Probe.h"

namespace {

using Engine::Routine;
using Engine::Scheduler;
using Engine::Time;

class Host : public Engine::Component {};

// Sets a flag when its frame is destroyed, so a test can see that a stopped routine was freed.
struct FrameGuard {
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

// guard lives in the coroutine frame, so its destructor runs both when the routine finishes and
// when it is dropped while waiting.
Routine WaitThenCount(Engine::WaitAwaiter wait, int& resumed, bool& freed) {
    FrameGuard guard{&freed};
    co_await wait;
    ++resumed;
}

// Has no end of its own, so freed becomes true only if the routine is dropped from outside.
Routine EveryFrame(int& ticks, bool& freed) {
    FrameGuard guard{&freed};
    for (;;) {
        ++ticks;
        co_await Engine::NextFrame();
    }
}

Routine Child(EngineTest::Journal& j) {
    j.Add("child.begin");
    co_await Engine::Wait(0.5);
    j.Add("child.end");
}

Routine Parent(EngineTest::Journal& j) {
    j.Add("parent.begin");
    co_await Child(j);
    j.Add("parent.after");
    co_await Engine::NextFrame();
    j.Add("parent.end");
}

class SchedulerTest : public EngineTest::EngineFixture {
protected:
    Host& MakeHost(const char* name = "Host") { return world.Create(name).AddComponent<Host>(); }
};

TEST_F(SchedulerTest, DelayRunsOnItsOwnClock) {
    struct Case {
        Scheduler::Clock clock;
        float timeScale;
        double seconds;
        int frames;
        bool fired;
    };
    // 60 steps of 1/60 s make the full second, 59 do not. Scaled time at 0.5 needs 120 steps, and
    // at 0 it stands still while real time goes on. A delay of 0 fires on the next step even at
    // scale 0.
    const Case cases[] = {
        {Scheduler::Clock::Scaled, 1, 1.0, 59, false},     {Scheduler::Clock::Scaled, 1, 1.0, 60, true},
        {Scheduler::Clock::Scaled, 0.5f, 1.0, 119, false}, {Scheduler::Clock::Scaled, 0.5f, 1.0, 120, true},
        {Scheduler::Clock::Scaled, 0, 0.1, 600, false},    {Scheduler::Clock::Real, 0, 1.0, 59, false},
        {Scheduler::Clock::Real, 0, 1.0, 60, true},        {Scheduler::Clock::Scaled, 0, 0.0, 1, true},
    };
    for (const Case& c : cases) {
        Time::timeScale = c.timeScale;
        Host& host = MakeHost();
        bool fired = false;
        world.scheduler().Delay(
            host, c.seconds, [&] { fired = true; }, c.clock);
        Run(c.frames);
        EXPECT_EQ(fired, c.fired) << "clock " << static_cast<int>(c.clock) << ", scale " << c.timeScale
                                  << ", " << c.seconds << " s after " << c.frames << " frames";
        // An action that has not fired still refers to this round's fired, so its owner is
        // destroyed and a step run before the variable goes away.
        world.Destroy(host.gameObject());
        Time::timeScale = 1;
        world.Step(kFrame);
    }
}

TEST_F(SchedulerTest, DelayedActionDiesWithItsOwnerOrWhenCancelled) {
    Host& doomed = MakeHost("Doomed");
    Host& kept = MakeHost("Kept");
    int doomedRuns = 0, cancelledRuns = 0, keptRuns = 0;
    world.scheduler().Delay(doomed, 0.5, [&] { ++doomedRuns; });
    world.scheduler().Delay(doomed.gameObject(), 0.5, [&] { ++doomedRuns; });  // owned by the object
    const Scheduler::Id id = world.scheduler().Delay(kept, 0.5, [&] { ++cancelledRuns; });
    world.scheduler().Delay(kept, 0.5, [&] { ++keptRuns; });
    world.scheduler().Cancel(id);
    kept.StopAllRoutines();  // routines only: the delayed actions stay

    world.Destroy(doomed.gameObject());
    // 120 steps are 2 s, well past the 0.5 s of every delay here, so a count of 0 means dropped,
    // not late.
    Run(120);
    EXPECT_EQ(doomedRuns, 0);
    EXPECT_EQ(cancelledRuns, 0);
    EXPECT_EQ(keptRuns, 1);
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST_F(SchedulerTest, WaitResumesAfterItsTimeOnItsClock) {
    struct Case {
        bool real;
        float timeScale;
        int frames;
        int resumed;
    };
    // At scale 2 each step brings 2/60 s, so 30 steps make the second.
    const Case cases[] = {
        {false, 1, 59, 0}, {false, 1, 60, 1}, {false, 0, 600, 0},
        {false, 2, 30, 1}, {true, 0, 59, 0},  {true, 0, 60, 1},
    };
    for (const Case& c : cases) {
        Time::timeScale = c.timeScale;
        Host& host = MakeHost();
        int resumed = 0;
        bool freed = false;
        host.StartRoutine(WaitThenCount(c.real ? Engine::WaitRealtime(1) : Engine::Wait(1), resumed, freed));
        Run(c.frames);
        EXPECT_EQ(resumed, c.resumed)
            << (c.real ? "real" : "scaled") << ", scale " << c.timeScale << ", " << c.frames << " frames";
        EXPECT_EQ(freed, c.resumed == 1) << "a finished routine frees its frame";
        world.Destroy(host.gameObject());
        Time::timeScale = 1;
        world.Step(kFrame);
    }
}

TEST_F(SchedulerTest, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
    Host& host = MakeHost();
    host.StartRoutine(Parent(journal));
    EXPECT_EQ(journal.Take(), "parent.begin child.begin") << "both run up to their first wait at once";
    // The child's 0.5 s takes 30 steps: 29 pass in silence, the 30th ends it.
    Run(29);
    EXPECT_EQ(journal.Take(), "");
    world.Step(kFrame);
    EXPECT_EQ(journal.Take(), "child.end parent.after") << "the parent goes on in the tick the child ends";
    world.Step(kFrame);
    EXPECT_EQ(journal.Take(), "parent.end");
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST_F(SchedulerTest, RoutineEndsWithItsOwner) {
    struct Case {
        const char* how;
        std::function<void(Engine::World&, Host&)> end;
    };
    const Case cases[] = {
        {"object destroyed", [](Engine::World& w, Host& h) { w.Destroy(h.gameObject()); }},
        {"component destroyed", [](Engine::World& w, Host& h) { w.Destroy(h); }},
        {"object deactivated", [](Engine::World&, Host& h) { h.gameObject().SetActive(false); }},
        {"parent deactivated",
         [](Engine::World&, Host& h) { h.transform().parent()->gameObject().SetActive(false); }},
        {"object deactivated and at once reactivated",
         [](Engine::World&, Host& h) {
             h.gameObject().SetActive(false);
             h.gameObject().SetActive(true);
         }},
        {"StopAllRoutines", [](Engine::World&, Host& h) { h.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        Engine::GameObject& parent = world.Create("Parent");
        Host& host = world.Create("Host", &parent.transform()).AddComponent<Host>();
        // host may be gone once end has run, so the object is reached afterwards only through this
        // handle, which tests false when the object no longer exists.
        const Engine::Handle<Engine::GameObject> hostObject(host.gameObject());
        int ticks = 0;
        bool freed = false;
        host.StartRoutine(EveryFrame(ticks, freed));
        Run(3);
        const int before = ticks;
        c.end(world, host);
        Run(3);
        EXPECT_EQ(ticks, before) << c.how;
        EXPECT_TRUE(freed) << c.how;
        // Whatever still exists is switched on again, since a routine merely paused by the
        // deactivation would tick now.
        if (hostObject) hostObject->SetActive(true);
        parent.SetActive(true);
        Run(3);
        EXPECT_EQ(ticks, before) << c.how << ": a stopped routine does not come back";
        world.Destroy(parent);
        world.Step(kFrame);
    }
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST_F(SchedulerTest, RoutineMayStopItselfAndOthers) {
    Host& host = MakeHost();
    int ticks = 0, otherTicks = 0, after = 0;
    bool freed = false;
    host.StartRoutine(EveryFrame(otherTicks, freed));
    // The lambda captures nothing and gets its data as parameters. The closure is a temporary that
    // dies with this statement, whereas parameters are kept in the coroutine frame and stay usable
    // after the first wait.
    host.StartRoutine([](Host& self, int& ticks, int& after) -> Routine {
        co_await Engine::NextFrame();
        ++ticks;
        self.StopAllRoutines();  // stops this routine too, at its next wait
        ++after;
        co_await Engine::NextFrame();
        ++ticks;
    }(host, ticks, after));
    Run(5);
    // The first resumption sets ticks to 1, stops both routines and sets after to 1; the second
    // ++ticks is not reached.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(after, 1) << "the rest of the step still runs";
    EXPECT_TRUE(freed);
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

TEST_F(SchedulerTest, RoutineMayDeactivateItsOwnObject) {
    Host& host = MakeHost();
    int steps = 0;
    host.StartRoutine([](Host& self, int& steps) -> Routine {
        co_await Engine::NextFrame();
        ++steps;
        self.gameObject().SetActive(false);  // a panel hiding itself at the end of its animation
        // The coroutine frame has to stay alive up to the next wait, so steps reaches 2, but the
        // third increment does not run.
        ++steps;
        co_await Engine::NextFrame();
        ++steps;
    }(host, steps));
    Run(5);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(world.scheduler().pendingCount(), 0u);
}

}  // namespace
