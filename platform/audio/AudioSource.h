#pragma once
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Component.h"

namespace Engine {

// A sound source on a scene object: one main voice for `clip` (play, pause, seek) and one-shots on
// top of it. It finds the device through world().service<AudioDevice>() and stays silent without
// one. Every sound of it stops when it is disabled or destroyed; the device must outlive the world.
class AudioSource : public Component {
public:
    AudioClipRef clip;        // what Play plays
    bool loop = false;        // read by Play
    bool playOnAwake = true;  // Play each time the source becomes enabled

    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1; the main voice and one-shots already playing follow
    bool mute() const { return mute_; }
    void SetMute(bool mute);  // silences every voice of this source without stopping it

    void Play();   // clip from time() (0 unless set), from the start again if playing
    void Stop();   // ends the main voice and the one-shots; time() is 0 again
    void Pause();  // holds the main voice where it is
    void UnPause();
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);  // its own voice, no loop
    bool isPlaying() const;        // the main voice is playing: not paused, not at its end
    double time() const;           // seconds into clip of the main voice, or where the next Play starts
    void SetTime(double seconds);  // seeks the main voice, paused or not; else sets the next start
    VoiceId voice() const { return voice_; }  // the main voice, for reading its position in frames

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioDevice* device() const;
    bool Live(const AudioDevice& d) const { return d.IsPlaying(voice_) || d.IsPaused(voice_); }
    float Gain(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyGain();
    bool CanPlay(const char* what) const;

    VoiceId voice_ = kNoVoice;
    bool paused_ = false;
    double startAt_ = 0;
    std::vector<OneShot> oneShots_;
    float volume_ = 1.0f;
    bool mute_ = false;
};

}  // namespace Engine
