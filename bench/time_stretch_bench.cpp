// Practice at a slower speed: what the time-stretch costs per 10 ms mix buffer of stereo music on one
// core, and the song clock's error against the stretched sound at 75 % (counters in ms of chart time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/audio/SongClock.h"
#include "platform/audio/TimeStretch.h"
#include "testing/SimulatedAudioDevice.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBufferFrames = kRate / 100;  // 10 ms

// Arg: tempo in per cent; the time per iteration is the cost of one buffer. A noisy chord stands in for a
// mix: the stretcher's search works as hard on it.
void BM_TimeStretchPer10msBuffer(benchmark::State& state) {
    const double tempo = static_cast<double>(state.range(0)) / 100.0;
    std::mt19937 rng(4);
    std::uniform_int_distribution<int> noise(-2000, 2000);
    std::vector<std::int16_t> input(static_cast<size_t>(kRate) * 10 * 2);
    for (size_t i = 0; i < input.size() / 2; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double v = 6000 * (std::sin(2 * 3.14159265 * 220 * t) + std::sin(2 * 3.14159265 * 277 * t) +
                                 std::sin(2 * 3.14159265 * 330 * t));
        input[2 * i] = static_cast<std::int16_t>(v + noise(rng));
        input[2 * i + 1] = static_cast<std::int16_t>(v + noise(rng));
    }
    Engine::TimeStretch stretch(kRate, 2, tempo);
    std::vector<std::int16_t> out;
    size_t at = 0;
    // One buffer heard takes tempo x its frames of the music.
    const auto feed = static_cast<size_t>(std::lround(kBufferFrames * tempo));
    for (auto _ : state) {
        if (at + feed > input.size() / 2) at = 0;
        stretch.Put(input.data() + at * 2, feed);
        at += feed;
        out.clear();
        stretch.Take(out, kBufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_TimeStretchPer10msBuffer)->Arg(50)->Arg(75)->Arg(100)->Unit(benchmark::kMicrosecond);

// The clock at 75 % following the stretched voice on a jittery device; args: buffer frames, fps.
void BM_PracticeClockAgainstFrames(benchmark::State& state) {
    const int buffer = static_cast<int>(state.range(0));
    const double fps = static_cast<double>(state.range(1));
    constexpr double kTempo = 0.75, kSeconds = 120;
    double p99 = 0, worst = 0;
    for (auto _ : state) {
        Testing::SimulatedAudioDevice device({.buffer = buffer, .seed = 3});
        Engine::SongClock clock(
            device, [&] { return device.now(); }, [&] { return device.HostNow(); });
        clock.SetTempo(kTempo);
        const Engine::VoiceId music = device.Play(device.MakeClip(kSeconds + 10), false, 1, 0);
        clock.Follow(music, 0);
        std::mt19937 rng(9);
        std::uniform_real_distribution<double> jitter(0.85, 1.15);
        std::vector<double> errors;
        double t = 0;
        while (t < kSeconds) {
            const double dt = jitter(rng) / fps;
            t += dt;
            device.RunUntil(t);
            clock.Update(dt);
            const double frame = device.VoiceFrameAt(music, t);
            const double truth = frame < 0 ? 0 : frame * 1000.0 / device.sampleRate() * kTempo;
            if (t > 1.0) errors.push_back(std::abs(clock.NowMillis() - truth));
        }
        worst = *std::max_element(errors.begin(), errors.end());
        const auto k = static_cast<std::ptrdiff_t>(0.99 * static_cast<double>(errors.size() - 1));
        std::nth_element(errors.begin(), errors.begin() + k, errors.end());
        p99 = errors[static_cast<size_t>(k)];
        benchmark::DoNotOptimize(p99);
    }
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = worst;
}
BENCHMARK(BM_PracticeClockAgainstFrames)
    ->Args({512, 60})
    ->Args({1024, 60})
    ->Args({2048, 144})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
