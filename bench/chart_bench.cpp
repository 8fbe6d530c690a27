/*
 * Measures how fast KubSong reads a large generated chart and how fast it turns down a text nested
 * far too deep. Both benchmarks build their text once, before the timed loop, so only the chart
 * code is measured.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "content/KubSong.h"
#include "content/TextAsset.h"
#include "platform/engine/Log.h"

namespace {

// A chart of `notes` notes, 16 to a section, times with 25 significant digits as a worst case for the
// decimal reader.
std::string Chart(int notes) {
    std::string text = R"({"song":{"bpm":150,"speed":2.5,"notes":[)";
    // 2000 notes make 125 sections; a count that is not a multiple of 16 leaves the last section
    // shorter.
    for (int i = 0; i < notes; i += 16) {
        if (i) text += ',';
        text += R"({"mustHitSection":true,"lengthInSteps":16,"sectionNotes":[)";
        for (int n = i; n < i + 16 && n < notes; ++n) {
            if (n != i) text += ',';
            text +=
                '[' + std::to_string(n * 100) + ".123456789012345678901234," + std::to_string(n % 8) + ",0]";
        }
        text += "]}";
    }
    return text + "]}}";
}

void BM_ReadChart(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    const Quavera::TextAsset file{"bench.json", Chart(static_cast<int>(state.range(0)))};
    for (auto _ : state) {
        Quavera::KubSong song(file);
        benchmark::DoNotOptimize(song.Sections.data());
    }
    // Counts the text once per iteration, which gives the report a bytes-per-second rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.text.size()));
    state.counters["bytes"] = static_cast<double>(file.text.size());
}
BENCHMARK(BM_ReadChart)->Arg(2000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Refused at the 65th level, however deep the text goes.
void BM_RefuseDeepNesting(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    const std::string deep(200000, '[');
    // Two objects are already open before the brackets, so the 63rd bracket opens level 65.
    const Quavera::TextAsset file{"deep.json", R"({"song":{"x":)" + deep};
    for (auto _ : state) benchmark::DoNotOptimize(Quavera::KubSong::TryLoad(file));
}
BENCHMARK(BM_RefuseDeepNesting)->Unit(benchmark::kMicrosecond);

}  // namespace
