#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace Engine {

// The voices of one device and where each one is: every device keeps its voices here, the SDL mixer,
// the virtual device and the tests' simulated one alike, so a test device cannot keep a fault the real
// one has fixed. Counts are frames at the device's rate; "consumed" is the device's framesConsumed().
//
// A voice's time is kept as marks on the device's frame count: where the mixer started it, and where it
// last held and released it. Changes (a new voice, a hold, a release) are asked for at once but land
// only at Apply, which a device calls at the start of each mix buffer, so a voice starts and holds on a
// buffer boundary whose count is known exactly and its position is plain arithmetic on the marks. The
// virtual device's buffer is the step of its clock.
//
// Not thread-safe: the device guards the table with its own lock. Apply is the one call made for an
// audio thread; it neither allocates nor frees, nor does anything else but write marks.
class VoiceTable {
public:
    struct Voice {
        VoiceId id = kNoVoice;
        AudioClipRef clip;
        bool loop = false;
        std::int64_t start = 0;  // frame of the clip it starts at, inside the clip
        float volume = 1;        // 0..1
        bool paused = false;     // by Pause
        bool held = false;       // asked to hold: by Pause or the master pause
        int channel = -1;        // the mixer's channel, on a device that has them; -1 for none or given away
        std::shared_ptr<const void> mixerData;  // what the mixer reads besides the clip; freed with the voice
        // Marks on the device's frame count, written by Apply.
        bool started = false;
        std::int64_t startedAt = 0;
        std::int64_t heldBefore = 0;  // frames spent held before the latest hold
        std::int64_t holdAt = -1;     // the latest hold began; -1 if never held
        std::int64_t releaseAt = -1;  // it ended; -1 while still held

        // Frames of it played by the time the device had consumed `consumed`; exact from the release
        // before the latest hold on, which covers the buffer or two a device looks back.
        std::int64_t MixedBy(std::int64_t consumed) const;
        bool EndedBy(std::int64_t consumed) const;  // a one-shot played to its end by then
        // The clip's frame being played then: wrapped for a loop, frames() at a one-shot's end.
        std::int64_t FrameAt(std::int64_t consumed) const;
    };

    static float ClampVolume(float volume);  // into 0..1
    // The frame Play(startSeconds) begins at: rounded at `rate`, 0 when negative, wrapped when looping.
    static std::int64_t StartFrame(const AudioClip& clip, bool loop, double startSeconds, int rate);
    // The frame count heard so far: consumed minus the buffer still queued in the driver (0 if none).
    static std::int64_t Heard(std::int64_t consumed, int bufferFrames);

    VoiceId NewId() { return nextId_++; }  // never reused, so a stale id finds nothing
    // Room for one more voice of the kVoices: takes over the oldest one-shot if the table is full; false,
    // with one warning naming `clip`, when every voice loops.
    bool MakeRoom(std::string_view clip);
    // A new voice, newest last. It starts at the next Apply; under the master pause it is held from its
    // start. `start` is inside the clip (StartFrame).
    Voice& Add(VoiceId id, const AudioClipRef& clip, bool loop, std::int64_t start, float volume);
    void Remove(VoiceId id);                  // at once; its changes not yet applied are dropped
    void RemoveEnded(std::int64_t consumed);  // forgets the one-shots played to their end by `consumed`
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    std::vector<Voice>& voices() { return voices_; }  // oldest first
    const std::vector<Voice>& voices() const { return voices_; }

    // What the AudioDevice calls report, with `heard` from Heard(): a voice played to its end by then
    // is neither playing, paused nor anywhere (position 0).
    bool IsPlaying(VoiceId id, std::int64_t heard) const;  // true under the master pause
    bool IsPaused(VoiceId id) const;
    std::int64_t PositionFrames(VoiceId id, std::int64_t heard) const;

    // Holding. `changed` sees each voice whose hold these change, for a device whose mixer must be told
    // too (its `held` is the new state).
    using HoldChanged = std::function<void(const Voice&)>;
    void Pause(VoiceId id, std::int64_t heard, const HoldChanged& changed = {});  // not once ended
    void Resume(VoiceId id, const HoldChanged& changed = {});      // still held under the master pause
    void SetPaused(bool paused, const HoldChanged& changed = {});  // the master pause: holds every voice
    bool paused() const { return paused_; }

    // Lands every change asked for since the last Apply at the count `consumed`: the start of the mix
    // buffer about to be played. Audio thread, under the device's lock.
    void Apply(std::int64_t consumed);

private:
    enum class Mark { Start, Hold, Release };
    struct Change {
        VoiceId id;
        Mark mark;
    };
    void SetHeld(Voice& voice, bool held, const HoldChanged& changed);

    std::vector<Voice> voices_;
    std::vector<Change> changes_;  // not yet applied, in the order asked
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace Engine
