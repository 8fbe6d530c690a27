// Cost of the settings store's per-frame commit on a real file, with the checkpoint worker running.
// Goal: p99 <= 0.1 ms and max <= 2 ms per commit, since a frame at 60 Hz has 16.7 ms for everything.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder on the same disk the profile would live on, not tmpfs, so syncs cost what they cost.
struct BenchFolder {
    fs::path path;
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "quavera-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// One frame's writes: 10 ints, 2 floats and a string changed, about what a busy gameplay frame stores.
void WriteFrame(Engine::SqliteStore& store, int frame) {
    for (int i = 0; i < 10; ++i) store.SetInt("stat" + std::to_string(i), frame + i);
    store.SetFloat("volume", frame * 0.001f);
    store.SetFloat("offset", -frame * 0.5f);
    store.SetString("lastSong", "song-" + std::to_string(frame % 40));
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[std::min(micros.size() - 1, size_t(q * micros.size()))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

// range(0) is the frame's length in microseconds; the thread spins through it as the game works through
// its frame (sleeping instead lets the core idle, and the next commit runs from cold caches: 2-3x slower
// here). At 0 the commits run back to back, the best case; at 16667 the worker's 2-second checkpoints run
// beside commits spaced as in play, so the WAL rewinds instead of growing.
void BM_StoreFrameCommit(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    BenchFolder folder;
    const std::string path = (folder.path / "profile.db").string();
    auto store = Engine::SqliteStore::Open(path);
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int i = 0; i < 300; ++i)
        store->SetInt("setting" + std::to_string(i), i);  // a profile's worth of keys
    store->Checkpoint();

    const auto frameLength = std::chrono::microseconds(state.range(0));
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        const auto frameStart = Clock::now();
        WriteFrame(*store, ++frame);
        const auto start = Clock::now();
        store->EndFrame();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        while (Clock::now() - frameStart < frameLength) {
        }
    }
    state.counters["wal_kib"] = static_cast<double>(fs::file_size(path + "-wal")) / 1024;
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_StoreFrameCommit)->Arg(0)->Iterations(5000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StoreFrameCommit)->Arg(16667)->Iterations(900)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A purchase's save after two seconds of play since the last checkpoint, timed alone.
template <typename Save>
void TimePurchaseSave(benchmark::State& state, Save save) {
    Engine::Log::SetQuiet(true);
    BenchFolder folder;
    auto store = Engine::SqliteStore::Open((folder.path / "profile.db").string());
    if (!store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 120; ++i) {
            WriteFrame(*store, ++frame);
            store->EndFrame();
        }
        store->SetInt("coins", frame);
        state.ResumeTiming();
        const auto start = Clock::now();
        save(*store);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ReportPercentiles(state, micros);
}

// The full checkpoint after a purchase, for comparison: this is why it stays off the frame.
void BM_StoreCheckpointAfterPurchase(benchmark::State& state) {
    TimePurchaseSave(state, [](Engine::SqliteStore& store) { store.Checkpoint(); });
}
BENCHMARK(BM_StoreCheckpointAfterPurchase)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a purchase costs instead: its commit alone, synced (SaveDurably).
void BM_StoreDurableCommit(benchmark::State& state) {
    TimePurchaseSave(state, [](Engine::SqliteStore& store) { store.SaveDurably(); });
}
BENCHMARK(BM_StoreDurableCommit)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
