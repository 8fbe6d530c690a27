#include "ui/home/HomeMusic.h"

#include "platform/audio/AudioSource.h"
#include "services/SoundMusicManager.h"

namespace Quavera::UI {

void StartHomeMusic() {
    using Services::SoundMusicManager;
    // The loading screen starts it and the home screen carries on with it: no restart at the scene change.
    if (const SoundMusicManager* sound = SoundMusicManager::instance()) {
        const Engine::AudioSource* channel = sound->musicChannel();
        if (channel && channel->isPlaying() && channel->clip == sound->musicHome && sound->musicHome) return;
    }
    SoundMusicManager::MusicHome(true);
}

// assets/music/home.score plays at 100 bpm.
float HomeMusicBeat() {
    return 60.0f / 100.0f;
}

}  // namespace Quavera::UI
