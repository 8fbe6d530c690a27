// The song clock against the sound, on a simulated device with jittery callbacks and on the SDL device.
// The figures are the counters (milliseconds of song time), not the run time: p99 and max |error| of the
// clock read once per frame, whether it ever ran backwards, the error left after a 2-hour song, and the error
// of presses read between frames and converted with SongClock::SongMillisAt.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "platform/audio/SongClock.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "testing/SimulatedAudioDevice.h"
#include "testing/SoundFiles.h"

namespace {

using Engine::SongClock;
using Engine::VoiceId;
using Testing::SimulatedAudioDevice;

struct Song {
    SimulatedAudioDevice device;
    SongClock clock;
    VoiceId music;

    explicit Song(SimulatedAudioDevice::Options o, double seconds)
        : device(o),
          clock(
              device, [this] { return device.now(); }, [this] { return device.HostNow(); }),
          music(device.Play(device.MakeClip(seconds + 10), false, 1, 0)) {
        clock.Follow(music, 0);
    }
    double Truth(double t) const {
        const double frame = device.VoiceFrameAt(music, t);
        return frame < 0 ? 0 : frame * 1000.0 / device.sampleRate();
    }
};

double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const auto k = static_cast<size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

// Args: buffer frames, frames per second, device speed in per mille (1000 = nominal).
void BM_SongClockAgainstFrames(benchmark::State& state) {
    const int buffer = static_cast<int>(state.range(0));
    const double fps = static_cast<double>(state.range(1));
    const double speed = static_cast<double>(state.range(2)) / 1000.0;
    constexpr double kSeconds = 300;
    double p99 = 0, worst = 0, backwards = 0;
    for (auto _ : state) {
        Song song({.buffer = buffer, .speed = speed, .seed = 3}, kSeconds);
        std::mt19937 rng(9);
        std::uniform_real_distribution<double> frameJitter(0.85, 1.15);
        std::vector<double> errors;
        errors.reserve(static_cast<size_t>(kSeconds * fps));
        double t = 0, last = -1e9;
        backwards = 0;
        while (t < kSeconds) {
            const double dt = frameJitter(rng) / fps;
            t += dt;
            song.device.RunUntil(t);
            song.clock.Update(dt);
            const double now = song.clock.NowMillis();
            if (now < last) ++backwards;
            last = now;
            if (t > 1.0) errors.push_back(std::abs(now - song.Truth(t)));  // after the first second
        }
        worst = *std::max_element(errors.begin(), errors.end());
        p99 = Percentile(errors, 0.99);
        benchmark::DoNotOptimize(p99);
    }
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = worst;
    state.counters["backwards"] = backwards;
}
BENCHMARK(BM_SongClockAgainstFrames)
    ->ArgsProduct({{256, 512, 2048}, {60, 144, 240}, {1000}})
    ->ArgsProduct({{512}, {60}, {1050}})
    ->ArgNames({"buffer", "fps", "speed_permille"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Drift: the error at the end of a 2-hour song, and the worst over its last minute.
void BM_SongClockDriftOverTwoHours(benchmark::State& state) {
    const int buffer = static_cast<int>(state.range(0));
    const double speed = static_cast<double>(state.range(1)) / 1000.0;
    constexpr double kSeconds = 2 * 3600;
    double endError = 0, lastMinute = 0;
    for (auto _ : state) {
        Song song({.buffer = buffer, .speed = speed, .seed = 4}, kSeconds);
        double t = 0;
        lastMinute = 0;
        while (t < kSeconds) {
            t += 1.0 / 60;
            song.device.RunUntil(t);
            song.clock.Update(1.0 / 60);
            if (t > kSeconds - 60)
                lastMinute = std::max(lastMinute, std::abs(song.clock.NowMillis() - song.Truth(t)));
        }
        endError = song.clock.NowMillis() - song.Truth(t);
    }
    state.counters["end_error_ms"] = endError;
    state.counters["last_minute_max_ms"] = lastMinute;
}
BENCHMARK(BM_SongClockDriftOverTwoHours)
    ->Args({512, 1000})
    ->Args({512, 1050})
    ->ArgNames({"buffer", "speed_permille"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Presses judged at their own time. Frames at 30 or 60 fps (the loop then waits, pumping events about
// every 1.05 ms: a 1 ms sleep) or uncapped (frames back to back, pumped once per frame). A frame's own work
// is its phases (events, update, scene, draw, present); the window also pumps at each phase boundary, so
// a press made during the work waits at most one phase, not the whole frame, for its stamp. Each press
// happens at a random moment, is read at the next pump and stamped, as the platform does, at the middle of
// the span since the pump before (where it happened on average), and is judged in the next frame by
// SongMillisAt. Counters: the conversion's error against the song time at the stamp, and the whole path's
// against the song time of the press itself (all presses, and with a frame rate those made while the loop
// waited, not during a frame's own work).
// Args: frames per second (0: uncapped), audio buffer, pumps at the phases (0: once a frame, as before),
// the phases' scale in per cent (100: a 1-3 ms frame of a GPU; 400: the software GL under Xvfb measured
// at 540x960, whose present alone takes ~6 ms).
void BM_SongClockPressTiming(benchmark::State& state) {
    const double fps = static_cast<double>(state.range(0));
    const int buffer = static_cast<int>(state.range(1));
    const bool phasePumps = state.range(2) != 0;
    const double scale = static_cast<double>(state.range(3)) / 100.0;
    constexpr double kSeconds = 120;
    constexpr double kPump = 0.00105;  // SDL_Delay(1) sleeps a little over its millisecond
    double convP99 = 0, convMax = 0, pathP99 = 0, pathMax = 0, betweenP99 = 0;
    for (auto _ : state) {
        Song song({.buffer = buffer, .seed = 6}, kSeconds);
        std::mt19937 rng(2);
        std::uniform_real_distribution<double> unit(0, 1);
        std::vector<double> conv, path, between;
        double t = 0, nextPress = 0.5, lastPump = 0;
        while (t < kSeconds) {
            // The frame: its phases, with Update's clock read at the update's start; then the wait.
            const double frameStart = t;
            const double phases[] = {0.00005, 0.0001 + 0.0004 * unit(rng), 0.00002, 0.0002 + 0.0008 * unit(rng),
                                     0.0005 + 0.001 * unit(rng)};
            std::vector<double> pumps;
            double at = frameStart;
            for (size_t i = 0; i < std::size(phases); ++i) {
                at += phases[i] * scale;
                if (i == 0) {
                    song.device.RunUntil(at);
                    song.clock.Update(0);
                }
                if (phasePumps && i + 1 < std::size(phases)) pumps.push_back(at);
            }
            const double workEnd = at;
            if (fps == 0) {
                pumps.push_back(workEnd);
                t = workEnd;
            } else {
                const double next = std::max(frameStart + 1.0 / fps, workEnd);
                for (double p = workEnd; p < next; p += kPump) pumps.push_back(p);
                pumps.push_back(next);
                t = next;
            }
            // Presses made during this frame are read at the first pump after them.
            struct Press {
                double at, stamp;
                bool between;  // made while the loop waited for the next frame
            };
            std::vector<Press> presses;
            for (const double p : pumps) {
                const double stamp = lastPump > 0 && p - lastPump < 0.1 ? (lastPump + p) * 0.5 : p;
                lastPump = p;
                while (nextPress <= p) {
                    presses.push_back({nextPress, stamp, fps > 0 && nextPress >= workEnd});
                    nextPress += 0.02 + 0.2 * unit(rng);
                }
            }
            // They are judged in the next frame, after its Update.
            song.device.RunUntil(t);
            song.clock.Update(0);
            for (const Press& p : presses) {
                const double judged = song.clock.SongMillisAt(p.stamp);
                if (p.at > 1.0) {
                    conv.push_back(std::abs(judged - song.Truth(p.stamp)));
                    path.push_back(std::abs(judged - song.Truth(p.at)));
                    if (p.between) between.push_back(path.back());
                }
            }
        }
        convMax = *std::max_element(conv.begin(), conv.end());
        pathMax = *std::max_element(path.begin(), path.end());
        convP99 = Percentile(conv, 0.99);
        pathP99 = Percentile(path, 0.99);
        betweenP99 = Percentile(between, 0.99);
    }
    state.counters["convert_p99_ms"] = convP99;
    state.counters["convert_max_ms"] = convMax;
    state.counters["press_p99_ms"] = pathP99;
    state.counters["press_max_ms"] = pathMax;
    if (fps > 0) state.counters["waiting_press_p99_ms"] = betweenP99;
}
BENCHMARK(BM_SongClockPressTiming)
    ->ArgsProduct({{30, 60, 0}, {256, 512, 2048}, {0, 1}, {100}})
    ->ArgsProduct({{60, 0}, {512}, {0, 1}, {400}})
    ->ArgNames({"fps_or_uncapped", "buffer", "phase_pumps", "work_percent"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The clock on the real SDL device (under SDL_AUDIODRIVER=dummy on a machine with no sound card, the
// driver that runs ~5 % fast and wanders by 0.2 %), read by a frame loop at `fps` for 12 s. The truth
// is the device's own heard frame, interpolated between consecutive callbacks as a second thread saw
// them; it is known only afterwards, so the clock's prediction is compared with it at each frame.
void BM_SongClockOnSdlDevice(benchmark::State& state) {
    const double fps = static_cast<double>(state.range(0));
    std::string error;
    auto device = Engine::SdlAudioDevice::Open(error);
    if (!device) {
        state.SkipWithError(("no sound device: " + error).c_str());
        return;
    }
    const auto wav = std::filesystem::temp_directory_path() / "quavera-bench-silence.wav";
    if (!SoundFiles::WriteWav(wav, 20 * 48000, 48000, 2, [](std::int64_t) { return std::int16_t{0}; })) {
        state.SkipWithError("cannot write the silent clip");
        return;
    }
    const auto steady = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    double p99 = 0, worst = 0, backwards = 0;
    for (auto _ : state) {
        const Engine::AudioClipRef clip = device->LoadClip(wav.string());
        SongClock clock(*device, steady);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const VoiceId voice = device->Play(clip, false, 1, 0);
        clock.Follow(voice, 0);
        struct Sample {
            double host, heard, anchor;
        };
        std::vector<Sample> samples;
        samples.reserve(4096);
        std::atomic<bool> stop{false};
        std::thread watcher([&] {
            std::int64_t last = -1;
            while (!stop) {
                const Engine::ClockReading r = device->clock();
                const std::int64_t position = device->PositionFrames(voice);
                if (r.frames != last && device->clock().frames == r.frames) {
                    const double heard = static_cast<double>(r.frames - device->bufferFrames());
                    samples.push_back({r.hostSeconds, heard, heard - static_cast<double>(position)});
                    last = r.frames;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
        struct Frame {
            double host, ms;
        };
        std::vector<Frame> frames;
        frames.reserve(static_cast<size_t>(fps * 13));
        const double end = steady() + 12;
        for (double next = steady(); next < end;) {
            next += 1.0 / fps;
            while (steady() < next) std::this_thread::sleep_for(std::chrono::microseconds(200));
            clock.Update(1.0 / fps);
            frames.push_back({steady(), clock.NowMillis()});
        }
        stop = true;
        watcher.join();
        device->Stop(voice);

        double anchor = 0;  // where the voice began, once it has moved for a second
        for (const Sample& s : samples)
            if (s.heard - s.anchor > 48000) {
                anchor = s.anchor;
                break;
            }
        std::vector<double> errors;
        double last = -1e9;
        backwards = 0;
        size_t j = 0;
        for (const Frame& f : frames) {
            if (f.ms < last) ++backwards;
            last = f.ms;
            if (samples.empty() || f.host < samples.front().host + 2) continue;
            while (j + 1 < samples.size() && samples[j + 1].host <= f.host) ++j;
            if (j + 1 >= samples.size()) break;
            const Sample& a = samples[j];
            const Sample& b = samples[j + 1];
            const double heard = a.heard + (b.heard - a.heard) * (f.host - a.host) / (b.host - a.host);
            errors.push_back(std::abs(f.ms - (heard - anchor) * 1000.0 / device->sampleRate()));
        }
        if (errors.empty()) {
            state.SkipWithError("the device did not move");
            break;
        }
        worst = *std::max_element(errors.begin(), errors.end());
        p99 = Percentile(errors, 0.99);
    }
    std::filesystem::remove(wav);
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = worst;
    state.counters["backwards"] = backwards;
}
BENCHMARK(BM_SongClockOnSdlDevice)
    ->Arg(60)
    ->Arg(144)
    ->ArgName("fps")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The cost of a frame's read of the clock (the sample loop above, timed).
void BM_SongClockUpdate(benchmark::State& state) {
    Song song({.buffer = 512}, 3600);
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 240;
        song.device.RunUntil(t);
        song.clock.Update(1.0 / 240);
        benchmark::DoNotOptimize(song.clock.NowMillis());
    }
}
BENCHMARK(BM_SongClockUpdate);

}  // namespace
