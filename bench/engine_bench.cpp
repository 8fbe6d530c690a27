#include <benchmark/benchmark.h>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"

namespace {

// The kind of per-frame work most game components do: read the frame time, nudge a value.
class Drifter : public Engine::Component {
public:
    void Update() override {
        phase_ += Engine::Time::deltaTime;
        if (phase_ > 1) phase_ -= 1;
        transform().localPosition.x = phase_;
    }

private:
    float phase_ = 0;
};

void BM_WorldStep1000Objects(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Time::Reset();
    Engine::World world;
    Engine::GameObject& root = world.Create("Root");
    for (int i = 0; i < 1000; ++i) world.Create("Object", &root.transform()).AddComponent<Drifter>();
    world.Step(1.0 / 60);  // the Starts
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_WorldStep1000Objects);

// The same world with every object under a move tween, as a screen full of animated widgets would be.
void BM_WorldStep1000Tweens(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Time::Reset();
    Engine::World world;
    Engine::TweenSystem tweens;
    world.AddSystem(tweens);
    world.SetService<Engine::TweenSystem>(&tweens);
    for (int i = 0; i < 1000; ++i) {
        Engine::GameObject& g = world.Create("Object");
        tweens.Move(g.transform(), {1, 1}, 0.5f)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetEase(Engine::Ease::InOutSine);
    }
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    world.RemoveSystem(tweens);
}
BENCHMARK(BM_WorldStep1000Tweens);

// A scene change: the old scene's objects torn down, the new one's built and woken. Two sizes, to show
// how the cost grows with the scene.
void BM_ReloadScene(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Time::Reset();
    Engine::World world;
    const int objects = static_cast<int>(state.range(0));
    world.RegisterScene("Field", 0, [objects](Engine::World& w) {
        Engine::GameObject& root = w.Create("Root");
        for (int i = 0; i < objects; ++i) w.Create("Object", &root.transform()).AddComponent<Drifter>();
    });
    world.LoadScene("Field");
    world.Step(1.0 / 60);
    for (auto _ : state) {
        world.ReloadScene();
        world.Step(1.0 / 60);
    }
}
BENCHMARK(BM_ReloadScene)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
