#pragma once
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "state/CueSink.h"

namespace Engine {
class AudioSource;
class World;
}  // namespace Engine

namespace Quavera::Services {

// The cues are declared with the cue sink in state/, so currency can send them without this service.
using SoundCue = Data::SoundCue;

// The persistent sound service: one music channel, one effects channel, the named cues, the two on/off
// settings and the looping song preview. It lives from the first scene to the end of the run; the first one
// made is the service and any later one destroys itself.
//
// Screens call the static forms. Those that play or stop something do nothing while no service exists
// (tests, tools); the settings read and write the store with or without one.
class SoundMusicManager : public Engine::Component, public Data::CueSink {
public:
    // The two settings: ints, 1 on (the default), 0 off.
    static constexpr std::string_view SOUND = "SETTING_SOUND";
    static constexpr std::string_view MUSIC = "SETTING_MUSIC";
    // Absent until the application has started once; then 0.
    static constexpr std::string_view GAME_START_FIRST_TIME = "GameStartFirstTime";
    // A preview starts this far into the song, the part that shows it off, and starts there again every
    // kDemoRestartSeconds while it plays.
    static constexpr double kDemoStartSeconds = 10.0;
    static constexpr double kDemoRestartSeconds = 5.0;

    // Where a preview of `startSeconds` really starts in a clip of `clipSeconds`: never before 0 (nor on a
    // value that is not a number), and never so late that the kDemoRestartSeconds window would run past the
    // clip's end (a 12 s clip previews from 7 s, one shorter than the window from 0), so a preview always
    // sounds.
    static double DemoStart(double startSeconds, double clipSeconds);

    static SoundMusicManager* instance() { return instance_; }  // the service, nullptr while none exists

    // Plays a cue once at volume 1; nothing when sound is off, its clip is missing or there is no service.
    static void Cue(SoundCue cue);
    // isPlay with music on: the home music from its start, looping. Otherwise the music channel stops.
    static void MusicHome(bool isPlay);
    // Music on: the game-over music from its start, looping; music off: the music channel stops.
    static void MusicGameOver();
    // isPlay with sound on: the wheel's ratchet loops on the effects channel; otherwise that channel stops.
    static void RandomWeapon(bool isPlay);
    // Puts the tally clip on the effects channel with this loop flag; it does not play it.
    static void Total(bool isLoop);
    // Loops a preview of `clip` on the effects channel, from kDemoStartSeconds in, whatever the sound
    // setting.
    static void PlayDemoMusic(const Engine::AudioClipRef& clip);
    // The same from `startSeconds` into the clip (a duet song's preview time).
    static void PlayDemoMusic(const Engine::AudioClipRef& clip, double startSeconds);
    static void StopDemoMusic();       // ends the preview and silences the effects channel
    static bool IsPlayingDemoMusic();  // a preview is running; false without a service

    static void SetMusic(bool isState);  // stored at once; playing music is the caller's to start or stop
    static bool GetMusic();
    static void SetSound(bool isState);  // stored at once
    static bool GetSound();
    // True only on the very first start of the application: the key is absent, and is created with 0.
    static bool IsGameStartedForTheFirstTime();

    // The clip of a cue on this service, or nullptr.
    const Engine::AudioClipRef& ClipOf(SoundCue cue) const;
    // One-shot of `clip` at `volume` (0..1), detached from both channels so that stopping them does not cut
    // it; nothing when sound is off, the clip or the effects channel is missing. isLoop is not used: a
    // one-shot plays once.
    virtual void PlaySound(const Engine::AudioClipRef& clip, float volume, bool isLoop);
    void Play(SoundCue cue) override;  // the cue sink's side of Cue, for the layers below the service

    // The channels, children of the service's object; made in Awake.
    Engine::AudioSource* musicChannel() const { return audioSourceMusic_.get(); }
    Engine::AudioSource* soundChannel() const { return audioSourceSound_.get(); }

    // Layout data: the clips the service plays (nullptr plays nothing).
    Engine::AudioClipRef musicHome, musicGameOver;
    Engine::AudioClipRef audClipClickPlayFree, audClipClickButton, audClipClickExit, audClipRotateLuckyWheel,
        audClipShowPopup, audClipAddCoin, audClipGiftSkin, audClipTotal, audClipRating, audClipCounDown,
        audioClipWin, audioClipLose, audClipWheelTick, audClipWheelLand, audClipClaim, audClipDuetCatch,
        audClipDuetStar, audClipDuetCoin, audClipUnlock, audClipEquip;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlayMusic(const Engine::AudioClipRef& clip, bool isPlay);
    void StartDemo(Engine::AudioClipRef clip, double startSeconds);
    void StopDemo();
    Engine::Routine LoopDemoSong(Engine::AudioClipRef clip, double startSeconds);

    static inline SoundMusicManager* instance_ = nullptr;
    Engine::Handle<Engine::AudioSource> audioSourceMusic_;
    Engine::Handle<Engine::AudioSource> audioSourceSound_;
    bool isPlayingDemoMusic_ = false;
};

// A "SoundMusicManager" object in the persistent set carrying the service, its clips loaded from the asset
// folder (audio/ui/, audio/music/); a missing clip is warned about and stays silent. The app makes it at
// start-up; a second call yields a copy that destroys itself.
SoundMusicManager& CreateSoundMusicManager(Engine::World& world);

}  // namespace Quavera::Services
