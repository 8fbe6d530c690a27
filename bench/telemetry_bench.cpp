// What the telemetry costs the frame: queuing one record (written through to its file) when the queue is
// full, the worst case, and handing a request to the client's worker.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "net/TelemetryOutbox.h"
#include "platform/engine/Log.h"
#include "platform/web/CurlHttpClient.h"

namespace {

using Quavera::TavNetWork::TelemetryOutbox;

const std::string kRecord =
    R"({"clientTime":1798994038024,"level":3,"difficulty":"normal","duration":78,"status":"pass",)"
    R"("where":"tutorial","country":"US","version":"0.1.0","platform":"android"})";

void BM_OutboxPush(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    const auto path = std::filesystem::temp_directory_path() / "quavera-bench-outbox.jsonl";
    std::filesystem::remove(path);
    TelemetryOutbox box(path.string(), nullptr, {});
    for (int64_t i = 0; i < state.range(0); ++i) box.Push(TelemetryOutbox::Target::Telemetry, kRecord);
    for (auto _ : state) box.Push(TelemetryOutbox::Target::Telemetry, kRecord);
    std::filesystem::remove(path);
    Engine::Log::SetQuiet(false);
}
BENCHMARK(BM_OutboxPush)->Arg(499)->Unit(benchmark::kMicrosecond);

// A refused URL goes the same way as any other up to the worker's queue, without touching the network.
void BM_HttpStartAndPoll(benchmark::State& state) {
    Engine::CurlHttpClient client({});
    for (auto _ : state) {
        Engine::HttpRequest r;
        r.url = "http://refused.invalid/";
        client.Start(std::move(r), [](const Engine::HttpResponse&) {});
        client.Poll();
    }
}
BENCHMARK(BM_HttpStartAndPoll)->Unit(benchmark::kMicrosecond);

}  // namespace
