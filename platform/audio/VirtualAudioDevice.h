#pragma once
#include <mutex>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/VoiceTable.h"

namespace Engine {

// Sound on the frame clock, with no output: headless runs, tests, and machines without a sound
// device. Time passes only through Advance, so a whole song plays, loops and ends frame by frame with
// the same positions on every run. Nothing is queued: the position heard is the position played.
class VirtualAudioDevice : public AudioDevice {
public:
    static constexpr int kDefaultRate = 48000;
    explicit VirtualAudioDevice(int sampleRate = kDefaultRate);

    // The device consumes `seconds` of sound; AudioSystem calls it once per frame. Fractions of a frame
    // carry over, so sixty calls of 1/60 s move exactly one second.
    void Advance(double seconds);
    // A silent clip of the given length that LoadClip(name) also returns from then on; for tests and
    // runs that need a song's length without its file.
    AudioClipRef CreateClip(const std::string& name, double seconds);

    AudioClipRef LoadClip(const std::string& path) override;
    void ReleaseUnusedClips() override;
    AudioClipRef Stretch(const AudioClipRef& clip, double fromSeconds, double toSeconds, double tempo) override;

    VoiceId Play(const AudioClipRef& clip, bool loop, float volume, double startSeconds) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    std::int64_t PositionFrames(VoiceId voice) const override;
    // What tests look at: the voices playing or paused, oldest first, and a voice's volume (0 if none).
    std::vector<VoiceId> Voices() const;
    float VolumeOf(VoiceId voice) const;

    void SetPaused(bool paused) override;
    bool paused() const override;
    int sampleRate() const override { return rate_; }
    int bufferFrames() const override { return 0; }
    int underruns() const override { return 0; }
    std::int64_t framesConsumed() const override;
    ClockReading clock() const override;
    std::string_view name() const override { return "virtual"; }

private:
    const int rate_;
    mutable std::mutex mutex_;
    ClipCache cache_;
    VoiceTable voices_;  // at most kVoices; Advance is their mix buffer
    std::int64_t consumed_ = 0;
    double carry_ = 0;  // frames not yet whole
};

}  // namespace Engine
