#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Testing {

// A callback-driven sound device on a simulated timeline, for the song clock's tests and benchmark.
// The driver plays continuously at `speed` times the nominal rate; block k is handed over (its
// callback stamped) when the driver begins to play it, late by a random wake-up and mix time, so at
// each stamp "consumed minus one buffer" is exactly what had been heard at the block's due moment.
// Voices keep the SDL device's arithmetic: changes land at the start of the next callback.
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
    explicit SimulatedAudioDevice(Options o) : o_(o), rng_(o.seed) { ScheduleNext(); }

    // Simulated seconds since the device opened; callbacks due by `t` run.
    void RunUntil(double t) {
        while (nextStamp_ <= t) Callback();
        now_ = std::max(now_, t);
    }
    double now() const { return now_; }
    double HostNow() const { return o_.hostBase + now_; }
    // The audio thread is blocked from `from` for `seconds`: the driver plays what it was handed, then
    // nothing (a gap is heard) until the late callback. Call before `from`, stalls in time order.
    void Stall(double from, double seconds) {
        const double block = std::ceil(PlayedAt(from) / o_.buffer - 1e-9) * o_.buffer;
        const double dry = DueAt(block);  // the driver runs out of sound here
        if (from + seconds > dry) stalls_.push_back({dry, from + seconds - dry});
        ScheduleNext();
    }
    // Frames the driver has played by simulated time t: the truth the clock is measured against.
    double PlayedAt(double t) const {
        double held = 0;
        for (const Stall_& s : stalls_)
            if (t > s.from) held += std::min(t - s.from, s.seconds);
        return std::max(0.0, (t - held) * o_.rate * o_.speed);
    }
    // The voice's frame heard at simulated time t, pauses counted; -1 before it started.
    double VoiceFrameAt(Engine::VoiceId id, double t) const {
        const Voice* v = Find(id);
        if (!v || !v->started) return -1;
        const double played = PlayedAt(t);
        const auto whole = static_cast<std::int64_t>(std::floor(played));
        return static_cast<double>(v->start + v->MixedBy(whole)) +
               (v->MixedBy(whole + 1) - v->MixedBy(whole)) * (played - whole);
    }

    Engine::AudioClipRef LoadClip(const std::string&) override { return nullptr; }
    Engine::AudioClipRef MakeClip(double seconds) {
        return std::make_shared<const Engine::AudioClip>(this, "sim", std::llround(seconds * o_.rate),
                                                         o_.rate);
    }
    void ReleaseUnusedClips() override {}
    Engine::VoiceId Play(const Engine::AudioClipRef& clip, bool, float, double startSeconds) override {
        Voice v;
        v.id = nextId_++;
        v.clip = clip;
        v.start = std::llround(startSeconds * o_.rate);
        voices_.push_back(v);
        pending_.push_back({Cmd::Play, v.id});
        return v.id;
    }
    void Stop(Engine::VoiceId id) override {
        std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
    }
    void Pause(Engine::VoiceId id) override {
        if (Voice* v = Find(id); v && !v->paused) {
            v->paused = true;
            pending_.push_back({Cmd::Hold, id});
        }
    }
    void Resume(Engine::VoiceId id) override {
        if (Voice* v = Find(id); v && v->paused) {
            v->paused = false;
            pending_.push_back({Cmd::Release, id});
        }
    }
    void SetVolume(Engine::VoiceId, float) override {}
    bool IsPlaying(Engine::VoiceId id) const override {
        const Voice* v = Find(id);
        return v && !v->paused && !Ended(*v);
    }
    bool IsPaused(Engine::VoiceId id) const override {
        const Voice* v = Find(id);
        return v && v->paused;
    }
    std::int64_t PositionFrames(Engine::VoiceId id) const override {
        const Voice* v = Find(id);
        if (!v || Ended(*v)) return 0;
        return v->start + v->MixedBy(Heard());
    }
    void SetPaused(bool) override {}
    bool paused() const override { return false; }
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
    enum class Cmd { Play, Hold, Release };
    struct Command {
        Cmd kind;
        Engine::VoiceId id;
    };
    struct Voice {
        Engine::VoiceId id = 0;
        Engine::AudioClipRef clip;
        std::int64_t start = 0;
        bool paused = false, started = false;
        std::int64_t startedAt = 0, heldBefore = 0, holdAt = -1, releaseAt = -1;
        std::int64_t MixedBy(std::int64_t consumed) const {  // as SdlAudioDevice's
            if (!started || consumed <= startedAt) return 0;
            std::int64_t mixed;
            if (holdAt < 0 || consumed <= holdAt)
                mixed = consumed - startedAt - heldBefore;
            else if (releaseAt < 0 || consumed <= releaseAt)
                mixed = holdAt - startedAt - heldBefore;
            else
                mixed = consumed - startedAt - heldBefore - (releaseAt - holdAt);
            return std::max<std::int64_t>(mixed, 0);
        }
    };
    Voice* Find(Engine::VoiceId id) {
        for (Voice& v : voices_)
            if (v.id == id) return &v;
        return nullptr;
    }
    const Voice* Find(Engine::VoiceId id) const { return const_cast<SimulatedAudioDevice*>(this)->Find(id); }
    std::int64_t Heard() const { return std::max<std::int64_t>(0, consumed_ - o_.buffer); }
    bool Ended(const Voice& v) const { return v.start + v.MixedBy(Heard()) >= v.clip->frames(); }

    // When the driver reaches `frames` played.
    double DueAt(double frames) const {
        double t = frames / (o_.rate * o_.speed);
        for (const Stall_& s : stalls_)
            if (t >= s.from) t += s.seconds;
        return t;
    }
    double Lateness() {
        // Wake-up latency, the mix itself, and now and then a much later wake-up.
        std::exponential_distribution<double> wake(1.0 / 0.00015);
        std::uniform_real_distribution<double> mix(0.00005, 0.0003);
        std::uniform_real_distribution<double> spike(0.001, 0.0025);
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        double late = std::min(wake(rng_), 0.001) + mix(rng_);
        if (chance(rng_) < 0.01) late += spike(rng_);
        return late * o_.jitter;
    }
    void ScheduleNext() {
        const double due = DueAt(static_cast<double>(consumed_));
        if (lateness_ < 0) lateness_ = Lateness();
        nextStamp_ = std::max(stampTrue_ + 1e-6, due + lateness_);
    }
    void Callback() {
        for (const Command& c : pending_) {
            Voice* v = Find(c.id);
            if (!v) continue;
            if (c.kind == Cmd::Play) {
                v->started = true;
                v->startedAt = consumed_;
            } else if (c.kind == Cmd::Hold) {
                if (v->holdAt >= 0 && v->releaseAt >= 0) v->heldBefore += v->releaseAt - v->holdAt;
                v->holdAt = consumed_;
                v->releaseAt = -1;
            } else if (v->holdAt >= 0) {
                v->releaseAt = consumed_;
            }
        }
        pending_.clear();
        consumed_ += o_.buffer;
        stampTrue_ = nextStamp_;
        stamp_ = o_.hostBase + nextStamp_;
        lateness_ = -1;
        ScheduleNext();
    }

    Options o_;
    std::mt19937_64 rng_;
    std::vector<Stall_> stalls_;
    std::vector<Voice> voices_;
    std::vector<Command> pending_;
    Engine::VoiceId nextId_ = 1;
    std::int64_t consumed_ = 0;
    double stamp_ = 0;       // host seconds of the latest callback
    double stampTrue_ = -1;  // simulated seconds of it
    double nextStamp_ = 0;
    double lateness_ = -1;
    double now_ = 0;
};

}  // namespace Testing
