// The song session: the frame logic on the densest chart we play, a whole song headless, and the chart's
// load against a bare JSON parse of the same text.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameServices.h"
#include "content/DataSong.h"
#include "content/KubSong.h"
#include "content/TextAsset.h"
#include "gameplay/SceneGameplay.h"
#include "gameplay/SessionListener.h"
#include "gameplay/Song.h"
#include "gameplay/SongRequest.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryStore.h"
#include "profile/VariableSystem.h"
#include "ui/gameplay/UIGameplayManager.h"

// Every allocation of the process is counted while `gCounting` is on: the frame benchmark turns it on for
// the components' updates of a frame only.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gAllocations{0};
void* Allocate(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Quavera::GamePlay::SessionResult;

// Brackets the components' updates of a frame: one of these is the first component of the scene, one the
// last, so what lies between is the session's frame with its notes, popups and sparks.
class FrameProbe : public Engine::Component {
public:
    static inline double logicSeconds = 0;
    bool begin = false;
    void Update() override {
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (begin) {
            started_ = now;
            gCounting = true;
        } else {
            gCounting = false;
            logicSeconds += now - started_;
        }
    }

private:
    static inline double started_ = 0;
};

struct ResultKeeper : Quavera::GamePlay::SessionListener {
    std::optional<SessionResult> result;
    void OnSessionEnd(const SessionResult& r) override { result = r; }
};

// The gameplay scene on the virtual clock, as a headless run builds it.
struct BenchSession {
    Engine::MemoryStore store;
    Engine::VirtualAudioDevice device;
    Quavera::GamePlay::SongRequest request;
    ResultKeeper keeper;
    Engine::World world;
    GameServices services{world, {.profile = &store, .audio = &device}};
    Engine::Input& input = services.input();

    // A chart text (with silence of `musicSeconds`), or the catalogue's song `name` when chart is empty.
    BenchSession(const std::string& chart, double musicSeconds, const std::string& name, TypePlay difficulty) {
        Engine::Log::SetQuiet(true);
        VariableSystem::SetAutoPlay(true);
        world.SetService<Quavera::GamePlay::SessionListener>(&keeper);
        if (!chart.empty()) {
            request.fromFiles = true;
            request.chart = std::make_shared<Quavera::TextAsset>(Quavera::TextAsset{"dense.json", chart});
            request.music = device.CreateClip("music", musicSeconds);
            world.SetService<Quavera::GamePlay::SongRequest>(&request);
        } else {
            VariableSystem::SetNameSong(name);
            VariableSystem::SetIDSong(Quavera::Data::DataSong::GetIdByNameSong(name));
            VariableSystem::SetTypePlay(difficulty);
        }
        world.RegisterScene("SceneGameplay", 2, [](Engine::World& w) {
            w.Create("probeBegin").AddComponent<FrameProbe>().begin = true;
            Quavera::GamePlay::BuildSceneGameplay(w, [](Engine::World& scene, Quavera::GamePlay::Song& song) {
                Quavera::UI::BuildGameplayOverlay(scene, song);
            });
            w.Create("probeEnd").AddComponent<FrameProbe>();
        });
        world.LoadScene("SceneGameplay");
    }
    ~BenchSession() { world.Shutdown(); }
    void Frame(double seconds) {
        input.BeginFrame();
        world.Step(seconds);
    }
};

// Both sides at 20 notes a second each, every eighth note a hold of a second (ten pieces), for `seconds`.
std::string DenseChart(double seconds) {
    std::ostringstream out;
    out << R"({"song":{"song":"dense","bpm":150,"speed":3.0,"notes":[)";
    const int sections = static_cast<int>(seconds / 1.6) + 1;  // 16 steps of 100 ms
    for (int s = 0; s < sections; ++s) {
        out << (s ? "," : "") << R"({"mustHitSection":true,"lengthInSteps":16,"sectionNotes":[)";
        for (int i = 0; i < 32; ++i) {
            const double t = 3000 + s * 1600.0 + i * 50.0;
            const double hold = i % 8 == 0 ? 1000 : 0;
            out << (i ? "," : "") << "[" << t << "," << (i % 4) << "," << hold << "],[" << t + 25 << ","
                << (4 + (i + 2) % 4) << "," << hold << "]";
        }
        out << "]}";
    }
    out << "]}}";
    return out.str();
}

// One frame at 120 Hz on the densest chart, with both sides singing: the time of the frame's logic (the
// components' updates) and the heap allocations made in it, after four seconds of warm-up.
void BM_SessionFrameDensest(benchmark::State& state) {
    constexpr double kFrame = 1.0 / 120;
    const double seconds = 200;
    BenchSession session(DenseChart(seconds), seconds + 5, "", TypePlay::Hard);
    for (double t = 0; t < 8.0; t += kFrame) session.Frame(kFrame);  // countdown and four seconds of play
    FrameProbe::logicSeconds = 0;
    gAllocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const double before = FrameProbe::logicSeconds;
        session.Frame(kFrame);
        state.SetIterationTime(FrameProbe::logicSeconds - before);
        ++frames;
    }
    const auto& song = *Quavera::GamePlay::Song::instance;
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load()) / static_cast<double>(frames);
    state.counters["budget_pct_120hz"] = FrameProbe::logicSeconds / static_cast<double>(frames) / kFrame * 100.0;
    state.counters["misses"] = song.playerOneStats.missedHits;
    int live = 0;
    for (const auto* side : {&song.player1NotesObjects, &song.player2NotesObjects})
        for (const auto& lane : *side) live += static_cast<int>(lane.size());
    state.counters["live_notes"] = live;
}
BENCHMARK(BM_SessionFrameDensest)->UseManualTime()->Iterations(12000)->Unit(benchmark::kMicrosecond);

// A whole catalogue song at 60 frames a second on the virtual clock, scene build included, as
// `quavera --headless --autoplay` plays it.
void BM_WholeSongHeadless(benchmark::State& state) {
    double songSeconds = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        BenchSession session("", 0, "thunder-run", TypePlay::Hard);
        for (int i = 0; i < 60 * 600 && !session.keeper.result; ++i) session.Frame(1.0 / 60);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!session.keeper.result || session.keeper.result->kind != SessionResult::Kind::Win) {
            state.SkipWithError("the song did not end in a win");
            return;
        }
        songSeconds += session.keeper.result->songSeconds;
    }
    state.counters["x_realtime"] = songSeconds / wall;
}
BENCHMARK(BM_WholeSongHeadless)->Unit(benchmark::kMillisecond);

// The session's chart load (the checked reader and the chart model) against nlohmann's parse of the same
// text into a tree, on the densest shipped chart and on a long synthetic one.
void BM_ChartLoadAgainstBareParse(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    std::string text;
    if (state.range(0) == 0) {
        const std::string* shipped = Engine::Resources::LoadText("songs/thunder-run/thunder-run-hard.json");
        if (!shipped) {
            state.SkipWithError("the songs are not generated in this build");
            return;
        }
        text = *shipped;
    } else {
        text = DenseChart(600);
    }
    const Quavera::TextAsset file{"chart.json", text};
    double load = 0, parse = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        auto song = Quavera::KubSong::TryLoad(file);
        const auto b = std::chrono::steady_clock::now();
        auto tree = nlohmann::json::parse(text);
        const auto c = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(song);
        benchmark::DoNotOptimize(tree);
        load += std::chrono::duration<double>(b - a).count();
        parse += std::chrono::duration<double>(c - b).count();
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
    }
    state.counters["load_over_parse"] = load / parse;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ChartLoadAgainstBareParse)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
