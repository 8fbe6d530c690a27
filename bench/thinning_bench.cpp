#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gameplay/ChartThinning.h"
#include "gameplay/NoteObject.h"

namespace {

using Quavera::GamePlay::ChartThinning;
using Quavera::GamePlay::NoteObject;

// The horizon rule after one note is made, with `range(0)` player taps on screen: the 4 s ahead of a
// dense Hard chart hold about 64 (16 a second). Taps 0.6 units apart, all far up the lanes, so every one
// has its three predecessors within the offset of 3.
void BM_HorizonRule(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<NoteObject>> notes;
    ChartThinning::Lanes lanes;
    for (int i = 0; i < count; ++i) {
        auto n = std::make_unique<NoteObject>();
        n->strumTime = 1000.0f + 60.0f * static_cast<float>(i);
        n->type = i % 4;
        lanes[static_cast<std::size_t>(i % 4)].push_back(n.get());
        notes.push_back(std::move(n));
    }
    const ChartThinning::Ahead ahead = [](const NoteObject& n) { return n.strumTime / 100; };
    // Counted, not removed, so every run sees the same lanes.
    int removals = 0;
    const ChartThinning::Remove remove = [&removals](NoteObject&) { ++removals; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChartThinning::Horizon(lanes, 3.0f, 100, ahead, remove));
    }
    benchmark::DoNotOptimize(removals);
}
BENCHMARK(BM_HorizonRule)->Arg(16)->Arg(64)->Arg(256);

}  // namespace
