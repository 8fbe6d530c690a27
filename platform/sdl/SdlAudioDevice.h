#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/UnderrunMeter.h"
#include "platform/audio/VoiceTable.h"

struct Mix_Chunk;

namespace Engine {

// Sound through SDL_mixer: 48 kHz stereo 16-bit, 512-frame buffers (10.7 ms; SDL's default of about
// 46 ms is too slow for hit sounds). Everything, music too, is a Mix_Chunk on a channel, so that every
// sound's position can be counted in frames the device consumed rather than in wall time.
//
// Every change to the mixer (play, stop, pause, volume) is queued and applied by the audio thread at
// the start of a mix buffer, before the channels are mixed. A sound therefore starts, pauses and stops
// on a buffer boundary whose frame count is known exactly, and its position is plain arithmetic on the
// device's frame count (VoiceTable's). Only one can be open at a time: SDL_mixer's callbacks are global.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kRequestedRate = 48000;
    static constexpr int kRequestedBuffer = 512;

    // nullptr with the reason in `error` when SDL has no sound device or one is open already.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;

    // Sees every mixed buffer, interleaved 16-bit stereo, on the audio thread; nullptr removes it.
    // For tests that check what was actually mixed.
    void SetOutputTap(std::function<void(const std::int16_t* samples, int frames)> tap);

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

    void SetPaused(bool paused) override;
    bool paused() const override;
    int sampleRate() const override { return rate_; }
    int bufferFrames() const override { return bufferFrames_.load(std::memory_order_relaxed); }
    int underruns() const override { return underruns_.load(std::memory_order_relaxed); }
    std::int64_t framesConsumed() const override { return consumed_.load(std::memory_order_acquire); }
    ClockReading clock() const override;
    std::string_view name() const override { return "sdl"; }

private:
    struct Command {
        enum class Kind { Play, Halt, Hold, Release, Volume };
        Kind kind = Kind::Play;
        int channel = 0;
        AudioClipRef clip;  // Play: alive until the main thread drops the command
        std::shared_ptr<Mix_Chunk> tail;
        Mix_Chunk* first = nullptr;  // Play: what the channel starts with
        Mix_Chunk* then = nullptr;   // Play: what loops after `first` when it began mid-clip
        int loops = 0;
        int volume = 0;
    };

    explicit SdlAudioDevice(int rate);
    static void OnMixStart(void* self, std::uint8_t* stream, int bytes);  // audio thread
    static void OnMixEnd(void* self, std::uint8_t* stream, int bytes);    // audio thread
    static void OnChannelDone(int channel);                               // audio thread
    void ApplyCommands();
    void Compact();  // drops commands the audio thread applied; main thread
    void Push(Command command);
    void PushHold(const VoiceTable::Voice& voice);  // tells the mixer of a change to voice.held
    std::int64_t HeardConsumed() const;             // device frames already heard

    const int rate_;
    std::mutex cacheMutex_;  // held while a file decodes, so never taken by the audio thread
    ClipCache cache_;
    mutable std::mutex mutex_;  // voices and commands; the audio thread only try-locks it
    VoiceTable voices_;
    std::vector<Command> pending_;
    size_t applied_ = 0;  // commands at the front of pending_ the audio thread has applied
    std::array<VoiceId, kVoices> channelOwner_{};

    // Audio thread only.
    std::array<Mix_Chunk*, kVoices> continuation_{};
    UnderrunMeter meter_;

    std::atomic<std::int64_t> consumed_{0};
    std::atomic<double> stamp_{0};
    std::atomic<std::uint32_t> clockSeq_{0};  // odd while consumed_ and stamp_ are being written
    std::atomic<int> bufferFrames_{kRequestedBuffer};
    std::atomic<int> underruns_{0};

    std::atomic<bool> hasTap_{false};
    std::mutex tapMutex_;
    std::function<void(const std::int16_t*, int)> tap_;
};

// The device for this run: headless gets the virtual device; otherwise the SDL mixer, or the virtual
// device with one warning when there is no sound device. Never nullptr.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless);

}  // namespace Engine
