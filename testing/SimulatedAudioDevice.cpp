/*
 * Plays the part of a sound driver that takes fixed-size blocks on a timeline the test moves by
 * hand. RunUntil runs the callbacks that are due, and each one applies voice changes, counts a
 * block as consumed, stamps it and schedules the next. PlayedAt turns time into frames and DueAt
 * turns frames into time, both allowing for the recorded stalls.
 */
#include "testing/SimulatedAudioDevice.h"

#include <algorithm>
#include <cmath>

using Engine::VoiceTable;

namespace Testing {

SimulatedAudioDevice::SimulatedAudioDevice(Options o) : o_(o), rng_(o.seed) {
    ScheduleNext();
}

void SimulatedAudioDevice::RunUntil(double t) {
    while (nextStamp_ <= t) Callback();
    now_ = std::max(now_, t);
}

void SimulatedAudioDevice::Stall(double from, double seconds) {
    // Rounds up to the end of the block being played: with a buffer of 512, 1000 frames give 1024.
    // The 1e-9 keeps a position already on a boundary from being pushed one block further by
    // rounding error.
    const double block = std::ceil(PlayedAt(from) / o_.buffer - 1e-9) * o_.buffer;
    const double dry = DueAt(block);  // the driver runs out of sound here
    // Only the part of the stall that outlasts the handed-over sound is a gap.
    if (from + seconds > dry) stalls_.push_back({dry, from + seconds - dry});
    ScheduleNext();
}

double SimulatedAudioDevice::PlayedAt(double t) const {
    double held = 0;
    for (const Stall_& s : stalls_)
        if (t > s.from) held += std::min(t - s.from, s.seconds);
    return std::max(0.0, (t - held) * o_.rate * o_.speed);
}

double SimulatedAudioDevice::VoiceFrameAt(Engine::VoiceId id, double t) const {
    const VoiceTable::Voice* v = voices_.Find(id);
    if (!v || !v->started) return -1;
    const double played = PlayedAt(t);
    const auto whole = static_cast<std::int64_t>(std::floor(played));
    // Interpolates within a frame. While the voice is paused the difference is 0, so its position
    // stands still.
    return static_cast<double>(v->start + v->MixedBy(whole)) +
           static_cast<double>(v->MixedBy(whole + 1) - v->MixedBy(whole)) * (played - whole);
}

Engine::AudioClipRef SimulatedAudioDevice::MakeClip(double seconds) {
    return std::make_shared<const Engine::AudioClip>(this, "sim", std::llround(seconds * o_.rate), o_.rate);
}

Engine::VoiceId SimulatedAudioDevice::Play(const Engine::AudioClipRef& clip, bool loop, float volume,
                                           double startSeconds) {
    if (!clip || clip->owner() != this) return Engine::kNoVoice;
    const std::int64_t start = VoiceTable::StartFrame(*clip, loop, startSeconds, o_.rate);
    const Engine::VoiceId id = voices_.NewId();
    if (start >= clip->frames()) return id;  // over before a frame is heard
    if (!voices_.MakeRoom(clip->name())) return Engine::kNoVoice;
    voices_.Add(id, clip, loop, start, volume);
    return id;
}

void SimulatedAudioDevice::SetVolume(Engine::VoiceId id, float volume) {
    if (VoiceTable::Voice* v = voices_.Find(id)) v->volume = VoiceTable::ClampVolume(volume);
}

double SimulatedAudioDevice::DueAt(double frames) const {
    double t = frames / (o_.rate * o_.speed);
    // Each stall pushes t later before the next is compared, hence the need for time order.
    for (const Stall_& s : stalls_)
        if (t >= s.from) t += s.seconds;
    return t;
}

double SimulatedAudioDevice::Lateness() {
    // Wake-up latency, the mix itself, and now and then a much later wake-up.
    std::exponential_distribution<double> wake(1.0 / 0.00015);
    std::uniform_real_distribution<double> mix(0.00005, 0.0003);
    std::uniform_real_distribution<double> spike(0.001, 0.0025);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    double late = std::min(wake(rng_), 0.001) + mix(rng_);
    if (chance(rng_) < 0.01) late += spike(rng_);
    return late * o_.jitter;
}

void SimulatedAudioDevice::ScheduleNext() {
    const double due = DueAt(static_cast<double>(consumed_));
    // Drawn once per callback, so rescheduling after a stall keeps the same lateness.
    if (lateness_ < 0) lateness_ = Lateness();
    // The 1e-6 keeps stamps strictly increasing even when the block is overdue.
    nextStamp_ = std::max(stampTrue_ + 1e-6, due + lateness_);
}

void SimulatedAudioDevice::Callback() {
    voices_.Apply(consumed_);
    consumed_ += o_.buffer;
    stampTrue_ = nextStamp_;
    stamp_ = o_.hostBase + nextStamp_;
    lateness_ = -1;
    ScheduleNext();
}

}  // namespace Testing
