#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace Engine {

// A sound being played; ids are never reused, so a stale id controls nothing.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// The device's frame count and the moment it reached it, read together; the song clock extrapolates
// between mix buffers from this.
struct ClockReading {
    std::int64_t frames = 0;  // frames consumed by the device, as framesConsumed()
    double hostSeconds = 0;   // std::chrono::steady_clock seconds when `frames` was reached;
                              // a virtual device stamps with its own clock, frames / sampleRate()
};

// Where sound goes: the SDL mixer on a machine with a sound device, a virtual device on the frame
// clock otherwise. Calls are made from the main thread, except those marked "any thread".
// Positions are of the sound actually heard: frames handed to the device minus those still queued.
class AudioDevice {
public:
    static constexpr int kVoices = 32;  // voices at once; a new one takes over the oldest one-shot

    virtual ~AudioDevice() = default;

    // Clips. LoadClip reads OGG Vorbis or WAV once per path; nullptr with one warning if unreadable.
    virtual AudioClipRef LoadClip(const std::string& path) = 0;
    // Forgets the clips no one else holds, and the paths that failed (at scene changes).
    virtual void ReleaseUnusedClips() = 0;
    // Practice's music: the part of `clip` from `fromSeconds` to `toSeconds` (clamped into it), slowed
    // to `tempo` (0.5..1) with its pitch kept, as a new clip of this device whose frame f is the
    // part's frame f x tempo (see StretchSpan). nullptr for a null or another device's clip, or an
    // empty part.
    virtual AudioClipRef Stretch(const AudioClipRef& clip, double fromSeconds, double toSeconds,
                                 double tempo) = 0;

    // Voices. Unknown, ended and stopped ids are ignored by every call.
    // Play starts startSeconds into the clip (wrapped when looping) at volume 0..1; kNoVoice for a
    // null clip or another device's clip.
    virtual VoiceId Play(const AudioClipRef& clip, bool loop, float volume, double startSeconds) = 0;
    virtual void Stop(VoiceId voice) = 0;   // ends it now
    virtual void Pause(VoiceId voice) = 0;  // holds its position until Resume
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;  // 0..1
    // From Play until heard to its end or stopped; false while paused, true under the master pause.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;  // paused by Pause
    // The frame of the clip being heard, at sampleRate(); 0 when neither playing nor paused. Any thread.
    virtual std::int64_t PositionFrames(VoiceId voice) const = 0;
    double Position(VoiceId voice) const {  // the same in seconds
        return static_cast<double>(PositionFrames(voice)) / sampleRate();
    }

    // The whole device. The master pause (the game went to the background) holds every voice; the
    // device itself keeps consuming.
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    virtual int sampleRate() const = 0;               // frames per second
    virtual int bufferFrames() const = 0;             // frames per mix buffer; 0 when nothing is queued
    virtual int underruns() const = 0;                // times the device ran dry since it opened
    virtual std::int64_t framesConsumed() const = 0;  // frames the device has taken, monotonic; any thread
    virtual ClockReading clock() const = 0;           // framesConsumed() with its moment; any thread
    virtual std::string_view name() const = 0;        // "sdl" or "virtual", for the log
};

// The frames of `clip` a Stretch covers and the stretched length, shared by every device so they
// agree to the frame: `first` and `count` inside the clip, `stretched` = round(count / tempo) with the
// tempo clamped as TimeStretch does. False when the part is empty.
struct StretchSpan {
    std::int64_t first = 0;
    std::int64_t count = 0;
    std::int64_t stretched = 0;
    double tempo = 1;
    static bool Of(const AudioClip& clip, double fromSeconds, double toSeconds, double tempo, StretchSpan& out);
};

// A clip by asset path (under Resources::Root()), through the device's cache; nullptr with a warning
// when the path is refused or the file cannot be read.
AudioClipRef LoadClipAsset(AudioDevice& device, std::string_view assetPath);

}  // namespace Engine
