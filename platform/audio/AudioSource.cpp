/*
 * Runs one restartable main voice and a list of one-shot voices on the world's audio device, and
 * turns volume and mute into gains for both. Play, Pause and SetTime share voice_, paused_ and
 * startAt_: a seek without a live voice is stored in startAt_, which the next successful Play call
 * uses up. Disabling the source stops its voices and resets that state.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

// NaN fails the comparison and becomes 0, as negative volumes do.
float ClampVolume(float v) {
    return v > 0 ? std::min(v, 1.0f) : 0.0f;
}

}  // namespace

AudioDevice* AudioSource::device() const {
    AudioDevice* d = world().service<AudioDevice>();
    // Shared by all sources, so the warning is logged once per run.
    static std::atomic<bool> warned{false};
    if (!d && !warned.exchange(true)) Log::Warn("no audio device in this world; sound sources are silent");
    return d;
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warn("cannot ", what, " on the disabled audio source of ", gameObject().name);
    return false;
}

void AudioSource::ApplyGain() {
    AudioDevice* d = device();
    if (!d) return;
    d->SetVolume(voice_, Gain(1.0f));
    for (const OneShot& s : oneShots_) d->SetVolume(s.voice, Gain(s.scale));
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    ApplyGain();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyGain();
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    AudioDevice* d = device();
    if (!d) return;
    d->Stop(voice_);
    voice_ = d->Play(clip, loop, Gain(1.0f), startAt_);
    startAt_ = 0;
    paused_ = false;
}

void AudioSource::Stop() {
    AudioDevice* d = device();
    if (d) {
        d->Stop(voice_);
        for (const OneShot& s : oneShots_) d->Stop(s.voice);
    }
    oneShots_.clear();
    voice_ = kNoVoice;
    paused_ = false;
    startAt_ = 0;
}

void AudioSource::Pause() {
    AudioDevice* d = device();
    if (!d || !d->IsPlaying(voice_)) return;
    d->Pause(voice_);
    paused_ = true;
}

void AudioSource::UnPause() {
    AudioDevice* d = device();
    if (!d || !paused_) return;
    d->Resume(voice_);
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("play a one-shot")) return;
    AudioDevice* d = device();
    if (!d) return;
    // Finished one-shots are dropped here, so the list does not grow with every sound. A paused
    // voice reports not playing, hence both tests.
    std::erase_if(oneShots_,
                  [d](const OneShot& s) { return !d->IsPlaying(s.voice) && !d->IsPaused(s.voice); });
    const float scale = ClampVolume(volumeScale);
    const VoiceId id = d->Play(oneShot, false, Gain(scale), 0);
    // The scale is stored without the volume so ApplyGain can recompute the gain: scale 0.5 at
    // volume 0.8 plays at 0.4, and at 0.2 after SetVolume(0.4).
    if (id != kNoVoice) oneShots_.push_back({id, scale});
}

bool AudioSource::isPlaying() const {
    const AudioDevice* d = world().service<AudioDevice>();
    return d && d->IsPlaying(voice_);
}

double AudioSource::time() const {
    const AudioDevice* d = world().service<AudioDevice>();
    if (d && Live(*d)) return d->Position(voice_);
    return startAt_;
}

void AudioSource::SetTime(double seconds) {
    const double at = seconds > 0 ? seconds : 0.0;
    AudioDevice* d = device();
    if (!d || !Live(*d)) {
        startAt_ = at;
        return;
    }
    // Seeking replaces the voice, so an id read from voice() earlier goes stale. The new voice
    // starts running and must be paused again if the source was.
    d->Stop(voice_);
    voice_ = d->Play(clip, loop, Gain(1.0f), at);
    if (paused_) d->Pause(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Engine
