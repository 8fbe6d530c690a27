/*
 * Steps a world frame by frame and checks what its tweens did to a target: the value written, the
 * callbacks fired, the number still active. The fixture registers one tween system twice, as a
 * system so that stepping the world advances it, and as a service so that the static tween
 * functions can find it from a target. Tests start a tween, run a known number of frames and read
 * the field the setter wrote. A frame is a sixtieth of a second, so 0.5 s is 30 frames. The ease
 * curves are checked first, without a world, as plain functions of time.
 */
#include "platform/engine/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/engine/Probe.h"

namespace {

using Engine::Color;
using Engine::Ease;
using Engine::GameObject;
using Engine::LoopType;
using Engine::Time;
using Engine::Tween;
using Engine::Vec2;

// A component with a plain value, as a widget with a fill amount or an alpha would have.
class Gauge : public Engine::Component {
public:
    float value = 0;
    Color tint;
    // Counts setter calls, which tells "nothing was written" apart from "the same value was
    // written again".
    int sets = 0;
};

class TweenTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        world.AddSystem(tweens);
        world.SetService<Engine::TweenSystem>(&tweens);
    }
    void TearDown() override {
        // Must come before the base teardown. The system is a member of this derived class, so it
        // is destroyed before the members of the base fixture.
        world.RemoveSystem(tweens);
        EngineFixture::TearDown();
    }
    // The default name repeats from call to call, so tests keep the returned reference instead of
    // looking the object up. It is valid until the frame in which the object is destroyed has
    // ended.
    Gauge& MakeGauge(const char* name = "Gauge") { return world.Create(name).AddComponent<Gauge>(); }
    // Binds the tween to the gauge as its target. Both lambdas hold the gauge by reference, so
    // they may run only while it lives; the tween stops when its target is destroyed. No ease is
    // chosen here, so tests that compare values halfway ask for Linear themselves.
    Tween TweenValue(Gauge& g, float to, float duration) {
        return Engine::Tweens::To(
            g, [&g] { return g.value; },
            [&g](float v) {
                g.value = v;
                ++g.sets;
            },
            to, duration);
    }

    // Built anew for every test along with the fixture, so active counts start from zero.
    Engine::TweenSystem tweens;
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Written out by hand: a curve added to the enum is covered only once it is listed here.
    const Ease all[] = {Ease::Linear,  Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,
                        Ease::InCubic, Ease::OutCubic,   Ease::InOutCubic, Ease::InBack,
                        Ease::OutBack, Ease::OutElastic, Ease::OutBounce,  Ease::InOutSine};
    for (Ease e : all) {
        // The ends get a small tolerance because they come out of float formulas. The clamped
        // calls are compared exactly, since t = -1 must give the very result of t = 0.
        EXPECT_NEAR(Engine::ApplyEase(e, 0), 0, 1e-6) << static_cast<int>(e);
        EXPECT_NEAR(Engine::ApplyEase(e, 1), 1, 1e-6) << static_cast<int>(e);
        EXPECT_EQ(Engine::ApplyEase(e, -1), Engine::ApplyEase(e, 0)) << "t is clamped";
        EXPECT_EQ(Engine::ApplyEase(e, 2), Engine::ApplyEase(e, 1)) << "t is clamped";
    }
}

TEST(Ease, CurvesHaveTheirKnownShapes) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values follow from the curve formulas. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at
    // 0.75 it is 1 - 2 * 0.25^2 = 0.875. InOutSine at 0.25 is (1 - cos 45°) / 2 = 0.1464466. An
    // Out curve is its In curve turned around, out(t) = 1 - in(1 - t), so OutBack at 0.5 is 1 +
    // 0.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},  // the first bounce touches the end
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Engine::ApplyEase(c.ease, c.t), c.expected, 1e-5)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// The comparison with 0.7f is exact on purpose. Adding a scaled difference to 0.1f can miss it by
// a rounding error, so the last tick has to store the end value itself.
TEST_F(TweenTest, EndsExactlyOnItsEndValueAndCompletesOnce) {
    const Ease eases[] = {Ease::Linear,     Ease::OutQuad,   Ease::InOutCubic, Ease::OutBack,
                          Ease::OutElastic, Ease::OutBounce, Ease::InOutSine};
    for (Ease e : eases) {
        Gauge& g = MakeGauge();
        g.value = 0.1f;
        int completes = 0;
        float valueAtComplete = 0;
        // The callback refers to locals of this loop round, so the tween must be finished or dead
        // before the round ends.
        TweenValue(g, 0.7f, 0.35f).SetEase(e).OnComplete([&] {
            ++completes;
            valueAtComplete = g.value;
        });
        Run(20);  // 0.333 s
        EXPECT_EQ(completes, 0) << static_cast<int>(e);
        // 0.35 s is 21 frames. The tween must finish on this one, even though the elapsed time is
        // a sum of rounded steps.
        Run(1);  // 0.35 s
        EXPECT_EQ(completes, 1) << static_cast<int>(e);
        EXPECT_EQ(g.value, 0.7f) << static_cast<int>(e);
        EXPECT_EQ(valueAtComplete, 0.7f) << "the end value is set before OnComplete";
        // Long enough for a second completion to show if the finished tween were still ticking.
        Run(10);
        EXPECT_EQ(completes, 1);
        // The destroy takes effect during the next step, so each curve starts without the gauge of
        // the one before.
        world.Destroy(g.gameObject());
        world.Step(kFrame);
    }
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    // Each pass runs between 2 and 10. A yoyo ends at 10 after an odd number of passes and back at
    // 2 after an even number; a restart ends at 10 whatever the count.
    const Case cases[] = {
        {1, LoopType::Yoyo, 10},    {2, LoopType::Yoyo, 2},     {3, LoopType::Yoyo, 10},
        {2, LoopType::Restart, 10}, {3, LoopType::Restart, 10},
    };
    for (const Case& c : cases) {
        Gauge& g = MakeGauge();
        g.value = 2;
        bool done = false;
        TweenValue(g, 10, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            done = true;
        });
        // The duration is per pass, 30 frames each. Three loops must still be running after 89
        // frames and be done after the 90th.
        Run(30 * c.loops - 1);
        EXPECT_FALSE(done) << c.loops << " loops";
        world.Step(kFrame);
        EXPECT_TRUE(done) << c.loops << " loops";
        EXPECT_EQ(g.value, c.end) << c.loops << " loops, type " << static_cast<int>(c.type);
        world.Destroy(g.gameObject());
        world.Step(kFrame);
    }
}

TEST_F(TweenTest, YoyoRunsBackOnItsOddLoops) {
    Gauge& g = MakeGauge();
    // A loop count of -1 never completes. At 8 units a second the value is 4 after 30 frames, 8
    // after 60, and 6 after 75, a quarter of the way back.
    TweenValue(g, 8, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Run(30);
    EXPECT_NEAR(g.value, 4, 1e-4);
    Run(30);
    EXPECT_NEAR(g.value, 8, 1e-4);
    Run(15);
    EXPECT_NEAR(g.value, 6, 1e-4) << "on its way back";
    // Brings the total to 75 + 1245 = 1320 frames, or 22 full passes, an even number, so the value
    // is back at 0. The tolerance is wider because the rounding of many more steps adds up.
    Run(60 * 20 + 45);
    EXPECT_NEAR(g.value, 0, 1e-3) << "an endless yoyo keeps its direction";
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTargetsTweens) {
    Gauge& a = MakeGauge("A");
    Gauge& b = MakeGauge("B");
    int completes = 0;
    TweenValue(a, 1, 1).OnComplete([&] { ++completes; });
    Engine::Tweens::FromTo(
        a, Color::Black(), Color::White(), [&a](Color c) { a.tint = c; }, 1.0f)
        .OnComplete([&] { ++completes; });
    Engine::Tweens::Move(a.transform(), {5, 5}, 1);  // targets the object, not the component
    TweenValue(b, 1, 1);
    Run(30);
    // The value in mid-flight, taken as it is instead of computed, because the default ease is in
    // use.
    const float held = a.value;

    // The value and tint tweens both target the component. The move targets its object and is not
    // counted, so it goes on to reach (5, 5).
    EXPECT_EQ(tweens.KillTweensOf(a), 2);
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_TRUE(tweens.IsTweening(a.gameObject()));
    Run(60);
    EXPECT_EQ(a.value, held);
    EXPECT_EQ(completes, 0) << "a killed tween does not complete";
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_EQ(a.transform().localPosition, (Vec2{5, 5}));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    Gauge& g = MakeGauge();
    int starts = 0, completes = 0;
    // The delay of 5 s is far from over when the tween is killed, so the kill itself has to run
    // OnStart, set the end value and then run OnComplete.
    Tween t = TweenValue(g, 3, 1).SetDelay(5).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
    Tween yoyo = Engine::Tweens::Scale(g.transform(), 2.0f, 1).SetLoops(4, LoopType::Yoyo);
    Run(2);
    t.Kill(true);
    // One, not two: the value tween has already ended and its target was the component, so only
    // the scale tween is found on the object.
    EXPECT_EQ(Engine::Tweens::Kill(g.gameObject(), true), 1);
    EXPECT_EQ(g.value, 3.0f);
    EXPECT_EQ(g.transform().localScale, (Vec2{1, 1})) << "an even yoyo ends where it began";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.active());
    EXPECT_FALSE(yoyo.active());
    // Killing again must not complete again, which the last check confirms.
    t.Kill(true);
    t.SetEase(Ease::InBack).SetLoops(3);  // a finished tween's handle is a harmless no-op
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenSilently) {
    Gauge& g = MakeGauge();
    int completes = 0, updates = 0;
    const Tween t = TweenValue(g, 1, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    Run(10);
    // Copied now because the gauge is gone after the next step; from there on only locals may be
    // read. It can be compared with the update count because the tween sets once per update.
    const int setsBefore = g.sets;
    world.Destroy(g.gameObject());
    world.Step(kFrame);  // the object lives to the end of this frame, so this tick may still set it
    const int updatesAtDeath = updates;
    // More than the tween had left, so a late completion would have shown.
    Run(60);
    EXPECT_EQ(updatesAtDeath, setsBefore + 1) << "the object lives to the end of the frame it is destroyed in";
    EXPECT_EQ(updates, updatesAtDeath) << "nothing touches the dead target";
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroHoldsScaledTweensButNotRealTimeOnes) {
    struct Case {
        bool realTime;
        float endAfterOneSecond;
    };
    // The scaled tween stands still for the first second and runs in the next one. The real-time
    // tween finishes during the first, and the second must leave it at 1.
    const Case cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        Gauge& g = MakeGauge();
        TweenValue(g, 1, 1).SetRealTime(c.realTime);
        Time::timeScale = 0;
        Run(60);
        EXPECT_EQ(g.value, c.endAfterOneSecond) << (c.realTime ? "real time" : "scaled");
        // The scale is static and outlives this round. Without the reset the scaled tween could
        // not finish and the next case would start with time stopped.
        Time::timeScale = 1;
        Run(60);
        EXPECT_EQ(g.value, 1.0f);
        world.Destroy(g.gameObject());
        world.Step(kFrame);
    }
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Gauge& g = MakeGauge();
    int starts = 0;
    // The delay is 30 frames: 15, then 14 with nothing set, then the single step on which the
    // tween starts.
    TweenValue(g, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Run(15);
    g.value = 4;  // moved by something else while the tween waits
    Run(14);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(g.sets, 0) << "nothing is set during the delay";
    world.Step(kFrame);
    EXPECT_EQ(starts, 1);
    // On this frame the delay is just used up and progress is zero, so the value written is the
    // start value, 4. From there to 10, the halfway point is 7.
    EXPECT_EQ(g.value, 4.0f);
    Run(30);
    EXPECT_NEAR(g.value, 7, 1e-4);
    Run(30);
    EXPECT_EQ(g.value, 10.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, TransformTweensMoveScaleAndRotate) {
    GameObject& a = world.Create("A");
    a.transform().localPosition = {1, 1};
    // Three tweens run on one object at once and must not disturb each other, as each writes a
    // different field. Adding (2, -3) to (1, 1) gives (3, -2).
    Engine::Tweens::MoveBy(a.transform(), {2, -3}, 0.25f);
    Engine::Tweens::Scale(a.transform(), Vec2{2, 0.5f}, 0.25f).SetEase(Ease::OutBack);
    Engine::Tweens::Rotate(a.transform(), 90, 0.25f).SetEase(Ease::InOutSine);
    GameObject& b = world.Create("B");
    b.transform().localPosition = {1, 1};
    // SetRelative turns the end value into an offset from the start.
    tweens.Move(b.transform(), {0.3f, 0.7f}, 0.5f).SetRelative();
    Run(30);
    EXPECT_EQ(a.transform().localPosition, (Vec2{3, -2}));
    EXPECT_EQ(a.transform().localScale, (Vec2{2, 0.5f}));
    EXPECT_EQ(a.transform().localRotation, 90.0f);
    // Written as sums so that exact comparison holds; 1.3f need not equal the float result of 1 +
    // 0.3f.
    EXPECT_EQ(b.transform().localPosition, (Vec2{1 + 0.3f, 1 + 0.7f}));
}

TEST_F(TweenTest, CallbacksRunInOrderAndAChainFromOnCompleteHasNoGap) {
    Gauge& g = MakeGauge();
    std::string order;
    float secondStartValue = -1;
    TweenValue(g, 1, 0.1f)
        .SetEase(Ease::Linear)
        .OnStart([&] { order += "S"; })
        .OnUpdate([&] { order += "u"; })
        .OnComplete([&] {
            order += "C";
            // Started from inside the first tween's completion, after the end value was set, so it
            // must read 1 as its start.
            TweenValue(g, 0, 0.1f).OnStart([&] {
                order += "S2";
                secondStartValue = g.value;
            });
        });
    Run(5);  // 0.1 s is six frames; the last sets the end value and completes
    EXPECT_EQ(order, "Suuuuu");
    world.Step(kFrame);
    EXPECT_EQ(order, "SuuuuuuCS2") << "the chained tween starts in the same frame";
    EXPECT_EQ(secondStartValue, 1.0f);
}

// Code that starts tweens need not ask whether a world has the service: it gets an inactive handle
// whose setters can still be chained, and a kill reports 0. The last check shows that the lookup
// goes by world.
TEST_F(TweenTest, WorldWithoutTheServiceSkipsTweens) {
    Engine::World bare;
    Gauge& g = bare.Create("G").AddComponent<Gauge>();
    EXPECT_EQ(Engine::Tweens::Of(bare), nullptr);
    Tween t = Engine::Tweens::Move(g.transform(), {1, 1}, 1);
    t.SetEase(Ease::OutBounce).OnComplete([] {});
    EXPECT_FALSE(t.active());
    EXPECT_EQ(Engine::Tweens::Kill(g), 0);
    EXPECT_EQ(Engine::Tweens::Of(g), nullptr);
    EXPECT_EQ(Engine::Tweens::Of(world), &tweens);
}

TEST_F(TweenTest, EndlessChainOfInstantTweensDoesNotHoldUpTheFrame) {
    Gauge& g = MakeGauge();
    int made = 0;
    // A std::function variable, so that the lambda can name itself. Each zero-length tween
    // completes at once and makes the next, which would keep a step from ever returning if chained
    // tweens ran without a limit.
    std::function<void()> again = [&] {
        ++made;
        Engine::Tweens::FromTo(g, 0.0f, 1.0f, [&g](float v) { g.value = v; }, 0).OnComplete(again);
    };
    again();
    world.Step(kFrame);
    // The direct call already made one, so more than one means the chain advanced during the step.
    // The upper bound is loose and does not pin the exact limit.
    EXPECT_GT(made, 1);
    EXPECT_LT(made, 10000) << "the rest waits for later frames";
    const int afterOneFrame = made;
    world.Step(kFrame);
    EXPECT_GT(made, afterOneFrame);
    // Ends the chain while the locals its callbacks refer to are still alive.
    Engine::Tweens::Kill(g);
}

}  // namespace
