/*
 * Times one World::Step for 100, 300 or 1000 moving colliders. A fixed seed places the bodies and
 * picks their speeds, one untimed step runs first, and each iteration then steps the world once
 * and adds up the contacts it left. Their average goes out as a counter, so a change in time can
 * be set against the amount of contact work.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace {

// Drifts its object back and forth so contacts begin and end every few frames.
class Drift : public Engine::Component {
public:
    explicit Drift(float speed) : speed_(speed) {}
    void Update() override {
        Engine::Vec2& p = transform().localPosition;
        p.x += speed_ * Engine::Time::deltaTime;
        // With equal steps, the move after a flip undoes the one that crossed the limit, so an
        // object that starts inside 3 turns once at each side.
        if (p.x > 3 || p.x < -3) speed_ = -speed_;
    }

private:
    float speed_;
};

// One frame of a few hundred moving trigger colliders, half boxes, half circles, on one portrait screen.
void BM_FrameTriggers(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Time::Reset();
    Engine::PhysicsSystem physics;
    Engine::World world;
    world.SetService<Engine::PhysicsSystem>(&physics);
    world.AddSystem(physics);
    Engine::Random random(4);
    for (int i = 0; i < state.range(0); ++i) {
        Engine::GameObject& g = world.Create("Body");
        g.transform().localPosition = {random.Range(-2.8f, 2.8f), random.Range(-5.0f, 5.0f)};
        if (i % 2)
            g.AddComponent<Engine::BoxCollider2D>().size = {0.4f, 0.4f};
        else
            g.AddComponent<Engine::CircleCollider2D>().radius = 0.2f;
        g.AddComponent<Drift>(random.Range(-2.0f, 2.0f));
    }
    world.Step(1.0 / 60);
    size_t contacts = 0;
    for (auto _ : state) {
        world.Step(1.0 / 60);
        contacts += physics.contactCount();
    }
    state.counters["contacts"] =
        benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameTriggers)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
