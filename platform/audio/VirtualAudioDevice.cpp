/*
 * Simulates sound output by counting frames instead of mixing any. Advance is the only thing that
 * moves time: it turns seconds into whole frames, adds them to the consumed count and to the
 * running voices, then drops the voices that have ended. Play adds voices, and the per-voice calls
 * find them by id, so an id whose voice is gone is simply ignored or reads as stopped. The public
 * calls that touch voices, cache or counters take the one mutex, which is not recursive, so code
 * that holds it must not call them.
 */
#include "platform/audio/VirtualAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipFileInfo.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

// NaN fails the comparison and becomes 0, like a negative volume.
float ClampVolume(float v) {
    return v > 0 ? std::min(v, 1.0f) : 0.0f;
}

}  // namespace

VirtualAudioDevice::VirtualAudioDevice(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : kDefaultRate) {}

void VirtualAudioDevice::Advance(double seconds) {
    if (!(seconds > 0)) return;
    std::lock_guard lock(mutex_);
    // At 48000 Hz a step of 0.0001 s is 4.8 frames: 4 are played and 0.8 stays, so the next such
    // step reaches 5.6 and plays 5.
    carry_ += seconds * rate_;
    // 1/60 s at 48 kHz is 799.99999999999989 frames in doubles; a millionth of a frame is not sound.
    const double whole = std::floor(carry_ + 1e-6);
    // When the tolerance above rounded up, the remainder is a hair below zero and must not become
    // a debt.
    carry_ = std::max(0.0, carry_ - whole);
    const auto frames = static_cast<std::int64_t>(whole);
    // Counted before the pause check, so the device's clock runs on while its voices stand still.
    consumed_ += frames;
    if (paused_ || frames == 0) return;
    for (Voice& v : voices_)
        if (!v.paused) v.played += frames;
    std::erase_if(voices_, [](const Voice& v) { return v.Ended(); });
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
    // 22050 frames at 44100 Hz become 24000 on a 48000 Hz device, the same half second.
    return cache_.Load(path, [this](const std::string& file, std::string& error) -> AudioClipRef {
        const auto info = ReadClipFileInfo(file, error);
        if (!info) return nullptr;
        // As the mixer would resample it to the device's rate.
        const auto frames = static_cast<std::int64_t>(
            std::llround(static_cast<double>(info->frames) * rate_ / info->sampleRate));
        return std::make_shared<const AudioClip>(this, file, frames, rate_);
    });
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
    std::int64_t start = startSeconds > 0 ? std::llround(startSeconds * rate_) : 0;
    // Starting a one-second loop at 2.5 s begins at its middle; an empty clip is kept out of the
    // modulo, which would divide by zero.
    if (loop && clip->frames() > 0) start %= clip->frames();
    const VoiceId id = nextId_++;
    Voice voice{id, clip, loop, start, 0, ClampVolume(volume), false};
    // The caller still gets a fresh id, which reads like a voice that has finished. Empty clips
    // need their own test because a loop never counts as ended.
    if (clip->frames() == 0 || voice.Ended()) return id;  // over before a frame is heard
    if (voices_.size() >= static_cast<size_t>(kVoices)) {
        // Voices stand in starting order, so the first match is the oldest one-shot, paused or
        // not.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        if (oldest == voices_.end()) {
            Log::Warn("all ", kVoices, " voices loop; ", clip->name(), " not played");
            return kNoVoice;
        }
        voices_.erase(oldest);
    }
    voices_.push_back(std::move(voice));
    return id;
}

// The caller must hold the mutex, and the pointer is good only until voices_ changes.
VirtualAudioDevice::Voice* VirtualAudioDevice::Find(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const VirtualAudioDevice::Voice* VirtualAudioDevice::Find(VoiceId id) const {
    return const_cast<VirtualAudioDevice*>(this)->Find(id);
}

void VirtualAudioDevice::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void VirtualAudioDevice::Pause(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->paused = true;
}

void VirtualAudioDevice::Resume(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->paused = false;
}

void VirtualAudioDevice::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->volume = ClampVolume(volume);
}

bool VirtualAudioDevice::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v && !v->paused;
}

bool VirtualAudioDevice::IsPaused(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v && v->paused;
}

// 0 also stands for a voice that is gone; IsPlaying and IsPaused tell the two apart.
std::int64_t VirtualAudioDevice::PositionFrames(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? v->clip->FrameAfter(v->start, v->played, v->loop) : 0;
}

std::vector<VoiceId> VirtualAudioDevice::Voices() const {
    std::lock_guard lock(mutex_);
    std::vector<VoiceId> ids;
    for (const Voice& v : voices_) ids.push_back(v.id);
    return ids;
}

float VirtualAudioDevice::VolumeOf(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

// Kept apart from each voice's own flag, so a voice paused by itself stays paused when the device
// resumes.
void VirtualAudioDevice::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool VirtualAudioDevice::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

std::int64_t VirtualAudioDevice::framesConsumed() const {
    std::lock_guard lock(mutex_);
    return consumed_;
}

ClockReading VirtualAudioDevice::clock() const {
    std::lock_guard lock(mutex_);
    // Host time is derived from the frame count, so 24000 frames at 48000 Hz read as 0.5 s however
    // long the run really took.
    return {consumed_, static_cast<double>(consumed_) / rate_};
}

}  // namespace Engine
