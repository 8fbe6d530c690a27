/*
 * Keeps sound going as a count of frames, with clips that are given a name and a length but no
 * samples. Calls that start, hold or release a voice only queue a change in the voice table;
 * Advance applies what is queued, moves the frame count on and drops the voices that ended.
 * Queries work out positions from that same count, so between two Advance calls they stand still.
 * One mutex guards the table, the clip cache and the count.
 */
#include "platform/audio/VirtualAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipFileInfo.h"
#include "platform/engine/Log.h"

namespace Engine {

// clock() divides by the rate, so zero or a negative one falls back to the default.
VirtualAudioDevice::VirtualAudioDevice(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : kDefaultRate) {}

void VirtualAudioDevice::Advance(double seconds) {
    // Written as a negation so that NaN is turned away too; queued changes then wait for the next
    // real step.
    if (!(seconds > 0)) return;
    std::lock_guard lock(mutex_);
    voices_.Apply(consumed_);  // the changes since the last step land at its start
    carry_ += seconds * rate_;
    // 1/60 s at 48 kHz is 799.99999999999989 frames in doubles; a millionth of a frame is not sound.
    const double whole = std::floor(carry_ + 1e-6);
    // Rounding up above can leave a tiny negative rest, which is dropped: 799.9999999999999 counts
    // as 800 and carries 0.
    carry_ = std::max(0.0, carry_ - whole);
    consumed_ += static_cast<std::int64_t>(whole);
    // Comes after the count has moved, so a voice that ends within this step is gone when Advance
    // returns.
    voices_.RemoveEnded(consumed_);
}

AudioClipRef VirtualAudioDevice::CreateClip(const std::string& name, double seconds) {
    const auto frames = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * rate_));
    auto clip = std::make_shared<const AudioClip>(this, name, frames, rate_);
    std::lock_guard lock(mutex_);
    cache_.Put(name, clip);
    return clip;
}

AudioClipRef VirtualAudioDevice::LoadClip(const std::string& path) {
    std::lock_guard lock(mutex_);
    return cache_.Load(path, [this](const std::string& file, std::string& error) -> AudioClipRef {
        const auto info = ReadClipFileInfo(file, error);
        // For example, 44100 frames of a 44100 Hz file become 48000 frames on a 48000 Hz device.
        if (!info) return nullptr;
        // As the mixer would resample it to the device's rate.
        const auto frames = static_cast<std::int64_t>(
            std::llround(static_cast<double>(info->frames) * rate_ / info->sampleRate));
        return std::make_shared<const AudioClip>(this, file, frames, rate_);
    });
}

AudioClipRef VirtualAudioDevice::Stretch(const AudioClipRef& clip, double fromSeconds, double toSeconds,
                                         double tempo) {
    // No lock is taken: only the clip and the constant rate are read, and the result is not put in
    // the cache.
    StretchSpan span;
    if (!clip || clip->owner() != this || !StretchSpan::Of(*clip, fromSeconds, toSeconds, tempo, span))
        return nullptr;
    return std::make_shared<const AudioClip>(this, clip->name() + " (slowed)", span.stretched, rate_);
}

void VirtualAudioDevice::ReleaseUnusedClips() {
    std::lock_guard lock(mutex_);
    cache_.ReleaseUnused();
}

VoiceId VirtualAudioDevice::Play(const AudioClipRef& clip, bool loop, float volume, double startSeconds) {
    if (!clip) return kNoVoice;
    if (clip->owner() != this) {
        Log::Warn("sound ", clip->name(), " was loaded by another audio device; not played");
        return kNoVoice;
    }
    std::lock_guard lock(mutex_);
    // A looping start wraps into the clip, so only a one-shot or an empty clip can be over at once
    // below. The caller still gets a fresh id then, but no voice is added and no other voice is
    // pushed out for it.
    const std::int64_t start = VoiceTable::StartFrame(*clip, loop, startSeconds, rate_);
    const VoiceId id = voices_.NewId();
    if (start >= clip->frames()) return id;  // over before a frame is heard
    if (!voices_.MakeRoom(clip->name())) return kNoVoice;
    voices_.Add(id, clip, loop, start, volume);
    return id;
}

void VirtualAudioDevice::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    voices_.Remove(voice);
}

void VirtualAudioDevice::Pause(VoiceId voice) {
    std::lock_guard lock(mutex_);
    // With nothing queued, the frames consumed are also the frames heard, which is what the table
    // asks for.
    voices_.Pause(voice, consumed_);
}

void VirtualAudioDevice::Resume(VoiceId voice) {
    std::lock_guard lock(mutex_);
    voices_.Resume(voice);
}

void VirtualAudioDevice::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (VoiceTable::Voice* v = voices_.Find(voice)) v->volume = VoiceTable::ClampVolume(volume);
}

bool VirtualAudioDevice::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voices_.IsPlaying(voice, consumed_);
}

bool VirtualAudioDevice::IsPaused(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voices_.IsPaused(voice);
}

std::int64_t VirtualAudioDevice::PositionFrames(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voices_.PositionFrames(voice, consumed_);
}

std::vector<VoiceId> VirtualAudioDevice::Voices() const {
    std::lock_guard lock(mutex_);
    std::vector<VoiceId> ids;
    for (const VoiceTable::Voice& v : voices_.voices()) ids.push_back(v.id);
    return ids;
}

float VirtualAudioDevice::VolumeOf(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const VoiceTable::Voice* v = voices_.Find(voice);
    return v ? v->volume : 0.0f;
}

void VirtualAudioDevice::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    // Holds the voices only: Advance goes on counting frames, so framesConsumed() and clock() keep
    // moving while paused.
    voices_.SetPaused(paused);
}

bool VirtualAudioDevice::paused() const {
    std::lock_guard lock(mutex_);
    return voices_.paused();
}

std::int64_t VirtualAudioDevice::framesConsumed() const {
    std::lock_guard lock(mutex_);
    return consumed_;
}

ClockReading VirtualAudioDevice::clock() const {
    std::lock_guard lock(mutex_);
    // The host time is the sound's own time, so 800 frames at 48000 Hz read as 1/60 s however long
    // the step really took.
    return {consumed_, static_cast<double>(consumed_) / rate_};
}

}  // namespace Engine
