#include <benchmark/benchmark.h>

#include "platform/store/MemoryStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"

// The profile has no cache, so each property access builds its key and looks it up. These run once per frame
// (AutoPlay) or once per note (MaxScore, IDSong through the session), so they must stay far below a frame.
namespace {

struct BoundStore {
    BoundStore() {
        CustomPlayerPrefs::SetStore(&store);
        VariableSystem::SetTypeMode(NameMode::StoryMode);
        VariableSystem::SetIDSong(4);
        VariableSystem::SetMaxScore(100);
    }
    ~BoundStore() { CustomPlayerPrefs::SetStore(nullptr); }
    Engine::MemoryStore store;
};

void BM_SuffixedBoolRead(benchmark::State& state) {
    BoundStore bound;
    for (auto _ : state) benchmark::DoNotOptimize(VariableSystem::AutoPlay());
}
BENCHMARK(BM_SuffixedBoolRead);

void BM_PerModeIntRead(benchmark::State& state) {
    BoundStore bound;
    for (auto _ : state) benchmark::DoNotOptimize(VariableSystem::IDSong());
}
BENCHMARK(BM_PerModeIntRead);

void BM_SuffixedIntIncrement(benchmark::State& state) {
    BoundStore bound;
    for (auto _ : state) VariableSystem::SetMaxScore(VariableSystem::MaxScore() + 1);
}
BENCHMARK(BM_SuffixedIntIncrement);

void BM_DoubleRoundTrip(benchmark::State& state) {
    BoundStore bound;
    double value = 0.1;
    for (auto _ : state) {
        CustomPlayerPrefs::SetDouble("d", value);
        benchmark::DoNotOptimize(value = CustomPlayerPrefs::GetDouble("d"));
    }
}
BENCHMARK(BM_DoubleRoundTrip);

}  // namespace
