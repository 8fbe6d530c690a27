#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceTable.h"

namespace Testing {

// A callback-driven sound device on a simulated timeline, for the song clock's tests and benchmark.
// The driver plays continuously at `speed` times the nominal rate; block k is handed over (its
// callback stamped) when the driver begins to play it, late by a random wake-up and mix time, so at
// each stamp "consumed minus one buffer" is exactly what had been heard at the block's due moment.
// Its voices are the SDL device's VoiceTable: changes land at the start of the next callback.
// Single-threaded: the callbacks run inside RunUntil.
class SimulatedAudioDevice : public Engine::AudioDevice {
public:
    struct Options {
        int rate = 48000;
        int buffer = 512;
        double speed = 1.0;   // the dummy driver runs ~1.05
        double jitter = 1.0;  // scales the callback lateness
        std::uint64_t seed = 1;
        double hostBase = 12345.0;  // host seconds at simulated time 0, like a steady_clock reading
    };
    explicit SimulatedAudioDevice(Options o);

    // Simulated seconds since the device opened; callbacks due by `t` run.
    void RunUntil(double t);
    double now() const { return now_; }
    double HostNow() const { return o_.hostBase + now_; }
    // The audio thread is blocked from `from` for `seconds`: the driver plays what it was handed, then
    // nothing (a gap is heard) until the late callback. Call before `from`, stalls in time order.
    void Stall(double from, double seconds);
    // Frames the driver has played by simulated time t: the truth the clock is measured against.
    double PlayedAt(double t) const;
    // The voice's frame heard at simulated time t, pauses counted; -1 before it started.
    double VoiceFrameAt(Engine::VoiceId id, double t) const;
    // A silent clip of this device, `seconds` long.
    Engine::AudioClipRef MakeClip(double seconds);

    Engine::AudioClipRef LoadClip(const std::string&) override { return nullptr; }
    void ReleaseUnusedClips() override {}
    Engine::AudioClipRef Stretch(const Engine::AudioClipRef& clip, double fromSeconds, double toSeconds,
                                 double tempo) override {
        Engine::StretchSpan span;
        if (!clip || clip->owner() != this || !Engine::StretchSpan::Of(*clip, fromSeconds, toSeconds, tempo, span))
            return nullptr;
        return std::make_shared<const Engine::AudioClip>(this, "sim slowed", span.stretched, o_.rate);
    }
    Engine::VoiceId Play(const Engine::AudioClipRef& clip, bool loop, float volume,
                         double startSeconds) override;
    void Stop(Engine::VoiceId id) override { voices_.Remove(id); }
    void Pause(Engine::VoiceId id) override { voices_.Pause(id, Heard()); }
    void Resume(Engine::VoiceId id) override { voices_.Resume(id); }
    void SetVolume(Engine::VoiceId id, float volume) override;
    bool IsPlaying(Engine::VoiceId id) const override { return voices_.IsPlaying(id, Heard()); }
    bool IsPaused(Engine::VoiceId id) const override { return voices_.IsPaused(id); }
    std::int64_t PositionFrames(Engine::VoiceId id) const override {
        return voices_.PositionFrames(id, Heard());
    }
    void SetPaused(bool paused) override { voices_.SetPaused(paused); }
    bool paused() const override { return voices_.paused(); }
    int sampleRate() const override { return o_.rate; }
    int bufferFrames() const override { return o_.buffer; }
    int underruns() const override { return 0; }
    std::int64_t framesConsumed() const override { return consumed_; }
    Engine::ClockReading clock() const override { return {consumed_, stamp_}; }
    std::string_view name() const override { return "simulated"; }

private:
    struct Stall_ {
        double from, seconds;
    };
    std::int64_t Heard() const { return Engine::VoiceTable::Heard(consumed_, o_.buffer); }
    double DueAt(double frames) const;  // when the driver reaches `frames` played
    double Lateness();
    void ScheduleNext();
    void Callback();

    Options o_;
    std::mt19937_64 rng_;
    std::vector<Stall_> stalls_;
    Engine::VoiceTable voices_;
    std::int64_t consumed_ = 0;
    double stamp_ = 0;       // host seconds of the latest callback
    double stampTrue_ = -1;  // simulated seconds of it
    double nextStamp_ = 0;
    double lateness_ = -1;
    double now_ = 0;
};

}  // namespace Testing
