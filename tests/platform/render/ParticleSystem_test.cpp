/*
 * Steps particle systems by fixed amounts of time and checks how many particles live, how they
 * move and what reaches the device. Simulation tests use a bare World and read the particles
 * directly; drawing tests use DrawnWorld, mostly with a camera whose background is off so that
 * recorded calls hold particles alone. The bare World tests call Time::Reset() first because Time
 * is shared static state that outlives any one world.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"

using namespace Engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Lifetime, speed, size and rotation are ranges and the spread is wide, so a change in the random
// draws shows up in the particles. The rate gives two particles per frame of kFrame. The world
// owns the returned system.
ParticleSystem& Sparks(World& world) {
    auto& p = world.Create("Sparks").AddComponent<ParticleSystem>();
    p.rateOverTime = 120;
    p.startLifetime = {0.5f, 1.5f};
    p.startSpeed = {1, 3};
    p.spread = 90;
    p.startSize = {0.05f, 0.2f};
    p.rotationSpeed = {-180, 180};
    p.gravity = {0, -9.8f};
    p.emitterRadius = 0.3f;
    return p;
}

// Flattens the particles in storage order, so comparing two snapshots checks their number and
// order as well as exact values.
std::vector<float> Snapshot(const ParticleSystem& p) {
    std::vector<float> out;
    for (const auto& q : p.particles())
        out.insert(out.end(), {q.position.x, q.position.y, q.velocity.x, q.lifetime, q.size, q.rotation});
    return out;
}

std::vector<float> RunSeeded(uint64_t seed, int frames) {
    Time::Reset();
    World world;
    // Seeding comes before the system is created and before the first step, so nothing can draw
    // from an unseeded source.
    world.Seed(seed);
    ParticleSystem& p = Sparks(world);
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
    return Snapshot(p);
}

}  // namespace

TEST(ParticleSystem, SameSeedSameParticles) {
    const auto first = RunSeeded(7, 90);
    // Two empty snapshots would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(RunSeeded(7, 90), first);
    EXPECT_NE(RunSeeded(8, 90), first);
}

TEST(ParticleSystem, LeavesTheRulesRandomSourceAlone) {
    // Runs the same seeded world with and without particles and returns the next rules number. If
    // particles drew from that source, the sequence would have shifted and a visual effect would
    // change the outcome of the game.
    auto rulesAfter = [](bool withParticles) {
        Time::Reset();
        World world;
        world.Seed(3);
        if (withParticles) Sparks(world);
        for (int i = 0; i < 30; ++i) world.Step(kFrame);
        return world.rulesRandom().Range(0, 1 << 30);
    };
    EXPECT_EQ(rulesAfter(true), rulesAfter(false));
}

TEST(ParticleSystem, NeverHoldsMoreThanTheMaximum) {
    Time::Reset();
    World world;
    ParticleSystem& p = Sparks(world);
    // About 167 particles a frame on top of a burst of 500, none of which dies within the half
    // second run, so the limit is under pressure from both sources.
    p.rateOverTime = 10000;
    p.bursts = {{0, 500}};
    p.maxParticles = 50;
    p.startLifetime = 10;
    int most = 0;
    for (int i = 0; i < 30; ++i) {
        world.Step(kFrame);
        most = std::max(most, p.particleCount());
        ASSERT_LE(p.particleCount(), 50) << "frame " << i;
    }
    // Shows that the limit was reached, not merely that few particles were emitted.
    EXPECT_EQ(most, 50);
    // Emitting by hand obeys the same limit, and the surplus is dropped.
    p.Emit(10);
    EXPECT_EQ(p.particleCount(), 50);
}

TEST(ParticleSystem, BurstsFireOncePerCycle) {
    struct Case {
        bool looping;
        double seconds;
        int count;
        bool playing;
    };
    // Bursts of 5 at 0 s and 3 at 0.5 s in a 1 s cycle; particles outlive the test.
    const Case cases[] = {
        {true, 0.25, 5, true},  {true, 0.75, 8, true},  {true, 1.25, 13, true},
        {true, 2.75, 24, true}, {false, 0.75, 8, true}, {false, 2.75, 8, false},
    };
    for (const auto& c : cases) {
        Time::Reset();
        World world;
        auto& p = world.Create("Confetti").AddComponent<ParticleSystem>();
        p.rateOverTime = 0;
        p.duration = 1;
        p.looping = c.looping;
        p.bursts = {{0, 5}, {0.5f, 3}};
        p.startLifetime = 100;
        // Adding a half rounds to the nearest step; plain truncation could lose one when the
        // quotient lands just under a whole number.
        const int frames = static_cast<int>(c.seconds / 0.05 + 0.5);
        for (int i = 0; i < frames; ++i) world.Step(0.05);
        EXPECT_EQ(p.particleCount(), c.count) << c.looping << " " << c.seconds;
        EXPECT_EQ(p.isPlaying(), c.playing) << c.looping << " " << c.seconds;
    }
}

TEST(ParticleSystem, RateAndLifetimeSetHowManyLive) {
    Time::Reset();
    World world;
    auto& p = world.Create("Dust").AddComponent<ParticleSystem>();
    p.rateOverTime = 30;
    p.startLifetime = 0.5f;
    // Two seconds is four lifetimes, long enough for births and deaths to balance.
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    // 30 a second living half a second: about 15 at any time.
    EXPECT_NEAR(p.particleCount(), 15, 1);
    // Stop ends emission but leaves living particles to run out; 31 frames are about 0.517 s, just
    // past the last one's half second.
    p.Stop();
    for (int i = 0; i < 31; ++i) world.Step(kFrame);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST(ParticleSystem, PausedTimeFreezesThem) {
    Time::Reset();
    World world;
    ParticleSystem& p = Sparks(world);
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    const auto before = Snapshot(p);
    // The world still steps, but with no time passing nothing may move, age or be born, hence the
    // exact comparison.
    Time::timeScale = 0;
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_EQ(Snapshot(p), before);
    Time::timeScale = 1;
    world.Step(kFrame);
    EXPECT_NE(Snapshot(p), before);
}

TEST(ParticleSystem, StartsUnlessToldOtherwise) {
    struct Case {
        bool playOnStart;
        int call;
        bool playing;
    };  // call: 0 none, 1 Play, 2 Stop before Start
    // playOnStart takes effect in the first step, so an explicit Play or Stop made before it must
    // win over the flag.
    const Case cases[] = {{true, 0, true}, {false, 0, false}, {false, 1, true}, {true, 2, false}};
    for (const auto& c : cases) {
        Time::Reset();
        World world;
        auto& p = world.Create("Fx").AddComponent<ParticleSystem>();
        p.playOnStart = c.playOnStart;
        p.rateOverTime = 600;  // ten a frame, so a playing system shows at once
        if (c.call == 1) p.Play();
        if (c.call == 2) p.Stop();
        world.Step(kFrame);
        EXPECT_EQ(p.isPlaying(), c.playing) << c.playOnStart << " " << c.call;
        EXPECT_EQ(p.particleCount() > 0, c.playing) << c.playOnStart << " " << c.call;
    }
}

TEST(ParticleSystem, DirectionTurnsWithTheObjectAndGravityPulls) {
    Time::Reset();
    World world;
    GameObject& g = world.Create("Fountain");
    g.transform().localPosition = {2, 1};
    g.transform().localRotation = 90;  // "up" becomes "left"
    auto& p = g.AddComponent<ParticleSystem>();
    p.playOnStart = false;
    p.startSpeed = 4;
    p.startLifetime = 10;
    p.gravity = {0, -10};
    // Emit works before any step and on a system that is not playing, and it reads the object's
    // position and rotation at once.
    p.Emit(1);
    ASSERT_EQ(p.particleCount(), 1);
    EXPECT_NEAR(p.particles()[0].position.x, 2, 1e-5f);
    EXPECT_NEAR(p.particles()[0].position.y, 1, 1e-5f);
    EXPECT_NEAR(p.particles()[0].velocity.x, -4, 1e-4f);
    EXPECT_NEAR(p.particles()[0].velocity.y, 0, 1e-4f);
    for (int i = 0; i < 10; ++i) world.Step(0.05);
    // Half a second: x moved 2 to the left; y fell by about g t^2 / 2 (1.25, a little more stepped).
    EXPECT_NEAR(p.particles()[0].position.x, 0, 1e-3f);
    EXPECT_NEAR(p.particles()[0].position.y, 1 - 1.25f, 0.15f);
    // Velocity is updated before position, so ten steps of 0.05 s fall 10 * 0.0025 * 55 = 1.375,
    // more than the exact 1.25. Moving first would give 1.125 and fail here.
    EXPECT_LT(p.particles()[0].position.y, 1 - 1.25f);
}

TEST(ParticleSystem, WorldSpaceStaysLocalSpaceFollows) {
    for (auto space : {ParticleSystem::Space::World, ParticleSystem::Space::Local}) {
        DrawnWorld w;
        w.world.Create("Camera").AddComponent<Camera>().clearBackground = false;
        GameObject& g = w.world.Create("Trail");
        auto& p = g.AddComponent<ParticleSystem>();
        p.playOnStart = false;
        p.space = space;
        p.startSpeed = 0;
        p.startLifetime = 10;
        p.startSize = 0.5f;
        p.Emit(1);
        // Moved after the emission, so only a particle that follows its object shifts, by 1 unit
        // or 192 px.
        g.transform().localPosition = {1, 0};
        w.Frame();
        ASSERT_EQ(w.device.calls.size(), 1u);
        const auto& v = w.device.calls[0].vertices;
        ASSERT_EQ(v.size(), 4u);
        // Corners 0 and 2 are opposite, so their mean is the centre of the quad.
        const float centreX = (v[0].position.x + v[2].position.x) / 2;
        // Emitted at the origin: 540 px; moved with the object: 732 px.
        EXPECT_NEAR(centreX, space == ParticleSystem::Space::World ? 540 : 732, 1e-3f);
    }
}

TEST(ParticleSystem, ColourAndSizeChangeOverLife) {
    DrawnWorld w;
    w.world.Create("Camera").AddComponent<Camera>().clearBackground = false;
    auto& p = w.world.Create("Puff").AddComponent<ParticleSystem>();
    p.playOnStart = false;
    p.startSpeed = 0;
    p.startLifetime = 1;
    p.startSize = 1;
    p.endSize = 0;
    p.startColor = Color(1, 0, 0, 1);
    p.endColor = Color(0, 0, 1, 0);
    p.look = ParticleSystem::Look::Circle;
    p.Emit(1);
    // Halfway from red to transparent blue gives 0.5 in red, blue and alpha, and the size drops
    // from 1 to 0.5.
    for (int i = 0; i < 5; ++i) w.Frame(0.1);  // half its life
    ASSERT_EQ(w.device.calls.size(), 1u);
    const auto& call = w.device.calls[0];
    EXPECT_NE(call.texture, nullptr);  // the layer's disc
    const Color c = call.vertices[0].color;
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.b, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    // Half of 1 unit at 192 px per unit.
    EXPECT_NEAR(call.vertices[1].position.x - call.vertices[0].position.x, 96, 1e-2f);
}

TEST(ParticleSystem, ClearEmptiesAndIsCulled) {
    DrawnWorld w;
    w.world.Create("Camera").AddComponent<Camera>().clearBackground = false;
    ParticleSystem& p = Sparks(w.world);
    for (int i = 0; i < 10; ++i) w.Frame();
    // Counts renderers, not particles: the whole system is one.
    EXPECT_EQ(w.layer.drawnLastFrame(), 1u);
    // Stop has to come too, since a system still playing would emit again in the next frame.
    p.Stop();
    p.Clear();
    EXPECT_EQ(p.particleCount(), 0);
    w.Frame();
    EXPECT_EQ(w.layer.drawnLastFrame(), 0u);
    p.transform().localPosition = {50, 0};  // far away: emitting but off screen
    p.Play();
    w.Frame();
    // Being off screen skips the drawing, not the simulation.
    EXPECT_GT(p.particleCount(), 0);
    EXPECT_EQ(w.layer.drawnLastFrame(), 0u);
}
