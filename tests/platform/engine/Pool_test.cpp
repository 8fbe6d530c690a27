/*
 * Checks an Engine::Pool of Probe components by counting what its maker function creates and
 * reading the lifecycle calls the probes write to the journal. Get hands out a free instance or
 * makes one, and Release deactivates an instance and puts it on the free list; the counter tells
 * whether Get reused or made. The world and the journal come from the shared fixture, and the
 * tests step that world by hand.
 */
#include "platform/engine/Pool.h"

#include <gtest/gtest.h>

#include "tests/platform/engine/Probe.h"

namespace {

using Engine::Pool;
using EngineTest::Probe;

class PoolTest : public EngineTest::EngineFixture {
protected:
    // The maker uses made, which is declared below and so initialised later; it must not run while
    // the pool is being constructed. Names follow creation order, N1, N2, and the false keeps
    // per-frame calls out of the journal.
    Pool<Probe> pool{world, [this](Engine::World& w) -> Probe& {
                         std::string name = "N";
                         name += std::to_string(++made);
                         return w.Create("Note").AddComponent<Probe>(journal, name, false);
                     }};
    int made = 0;
};

TEST_F(PoolTest, ReleasedInstancesAreHandedOutAgain) {
    Probe& a = pool.Get();
    Probe& b = pool.Get();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(journal.Take(), "N1.Awake N1.OnEnable N2.Awake N2.OnEnable");
    EXPECT_EQ(pool.activeCount(), 2u);

    pool.Release(a);
    EXPECT_EQ(journal.Take(), "N1.OnDisable");
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_EQ(pool.activeCount(), 1u);
    EXPECT_EQ(pool.freeCount(), 1u);

    Probe& again = pool.Get();
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(journal.Take(), "N1.OnEnable") << "a reused instance is not awoken again";
    EXPECT_TRUE(again.gameObject().activeInHierarchy());
    EXPECT_NE(&b, &a);
}

TEST_F(PoolTest, ReleasingTwiceIsHarmless) {
    Probe& a = pool.Get();
    pool.Release(a);
    pool.Release(a);
    EXPECT_EQ(pool.freeCount(), 1u);
    EXPECT_EQ(&pool.Get(), &a);
    EXPECT_NE(&pool.Get(), &a) << "a released twice is on the free list once";
    EXPECT_EQ(made, 2);
}

TEST_F(PoolTest, ReleaseAllReturnsEveryInstance) {
    for (int i = 0; i < 5; ++i) pool.Get();
    // The sixth instance is already free when ReleaseAll runs and must not be listed twice: five
    // active and one free make six.
    pool.Release(pool.Get());
    pool.ReleaseAll();
    EXPECT_EQ(pool.activeCount(), 0u);
    EXPECT_EQ(pool.freeCount(), 6u);
    for (int i = 0; i < 6; ++i) pool.Get();
    EXPECT_EQ(made, 6) << "all six come back before a new one is made";
    pool.Get();
    EXPECT_EQ(made, 7);
}

TEST_F(PoolTest, InstancesDestroyedElsewhereDropOut) {
    Probe& inUse = pool.Get();
    Probe& released = pool.Get();
    pool.Get();
    pool.Release(released);
    world.Destroy(inUse.gameObject());
    world.Destroy(released.gameObject());
    // Of the three instances, one was destroyed while in use and one while free, so one is left,
    // at once and not only after the next step.
    EXPECT_EQ(pool.size(), 1u) << "an instance being destroyed is no longer counted";
    world.Step(kFrame);
    EXPECT_EQ(pool.size(), 1u);
    pool.Get();
    EXPECT_EQ(made, 4) << "the destroyed free instance is not handed out";
    pool.ReleaseAll();
    EXPECT_EQ(pool.freeCount(), 2u);
}

TEST_F(PoolTest, ForeignInstanceIsLeftAlone) {
    Probe& stranger = world.Create("Stranger").AddComponent<Probe>(journal, "S");
    journal.Take();
    pool.Release(stranger);
    EXPECT_TRUE(stranger.gameObject().activeSelf());
    EXPECT_EQ(journal.Take(), "");
    EXPECT_NE(Engine::Log::TakeCaptured().find("did not hand out"), std::string::npos);
    EXPECT_EQ(pool.size(), 0u);
}

TEST_F(PoolTest, PrewarmMakesReleasedInstances) {
    pool.Prewarm(3);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.freeCount(), 3u);
    // Three are free already, so asking for two makes none: the number is a target, not an amount
    // to add.
    pool.Prewarm(2);
    EXPECT_EQ(made, 3);
    pool.Get();
    EXPECT_EQ(made, 3);
}

TEST_F(PoolTest, SceneChangeEmptiesThePool) {
    world.RegisterScene("Next", 0, [](Engine::World&) {});
    pool.Get();
    pool.Release(pool.Get());
    world.LoadScene("Next");
    world.Step(kFrame);
    EXPECT_EQ(pool.size(), 0u);
    Probe& fresh = pool.Get();
    // Both earlier instances, one active and one free, went with the old scene, so this is the
    // third.
    EXPECT_EQ(made, 3);
    EXPECT_EQ(fresh.gameObject().scene(), &world.activeScene());
}

}  // namespace
