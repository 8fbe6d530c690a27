/*
 * Plays background music, short cues and looping song previews for the whole game. One surviving
 * component, held in instance_, owns a music channel and an effects channel made in Awake; the
 * static calls forward to it and do nothing while there is none. Cues go from ClipOf through
 * PlaySound straight to the audio device, whereas the wheel loop and the previews share the
 * effects channel and replace each other's clip. CreateSoundMusicManager adds the component and
 * then loads the clips, so it has to run before anything can be heard. The music and sound
 * switches live in CustomPlayerPrefs.
 */
#include "services/SoundMusicManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "profile/CustomPlayerPrefs.h"

namespace Quavera::Services {
namespace {

using Engine::AudioClipRef;

// Where each clip of the service comes from, under the asset folder. The cues are rendered by
// tools/sfxgen, the music by tools/songgen (assets/music/*.score).
struct ClipFile {
    // A pointer to member, so one table can name fields without an instance;
    // CreateSoundMusicManager applies it to the service it has just made.
    AudioClipRef SoundMusicManager::*field;
    const char* path;
};
// A clip field without a row here stays empty and its cue is silent. A new cue needs a field, a
// row here and a case in ClipOf.
const ClipFile kClipFiles[] = {
    {&SoundMusicManager::musicHome, "audio/music/home.ogg"},
    {&SoundMusicManager::musicGameOver, "audio/music/game_over.ogg"},
    {&SoundMusicManager::audClipClickButton, "audio/ui/click.wav"},
    {&SoundMusicManager::audClipClickPlayFree, "audio/ui/click_play.wav"},
    {&SoundMusicManager::audClipClickExit, "audio/ui/click_exit.wav"},
    {&SoundMusicManager::audClipRotateLuckyWheel, "audio/ui/wheel_spin.wav"},
    {&SoundMusicManager::audClipShowPopup, "audio/ui/popup.wav"},
    {&SoundMusicManager::audClipAddCoin, "audio/ui/coin.wav"},
    {&SoundMusicManager::audClipGiftSkin, "audio/ui/gift.wav"},
    {&SoundMusicManager::audClipTotal, "audio/ui/total.wav"},
    {&SoundMusicManager::audClipRating, "audio/ui/rating.wav"},
    {&SoundMusicManager::audClipCounDown, "audio/ui/count_tick.wav"},
    {&SoundMusicManager::audioClipWin, "audio/ui/win.wav"},
    {&SoundMusicManager::audioClipLose, "audio/ui/lose.wav"},
    {&SoundMusicManager::audClipWheelTick, "audio/ui/wheel_tick.wav"},
    {&SoundMusicManager::audClipWheelLand, "audio/ui/wheel_land.wav"},
    {&SoundMusicManager::audClipClaim, "audio/ui/claim.wav"},
    {&SoundMusicManager::audClipDuetCatch, "audio/gameplay/duet_catch.wav"},
    {&SoundMusicManager::audClipDuetStar, "audio/gameplay/duet_star.wav"},
    {&SoundMusicManager::audClipDuetCoin, "audio/gameplay/duet_coin.wav"},
    {&SoundMusicManager::audClipUnlock, "audio/ui/unlock.wav"},
    {&SoundMusicManager::audClipEquip, "audio/ui/equip.wav"},
};

Engine::AudioSource& MakeChannel(Engine::World& world, Engine::Transform& parent, const char* name) {
    Engine::GameObject& object = world.Create(name, &parent);
    Engine::AudioSource& source = object.AddComponent<Engine::AudioSource>();
    // Keeps the channel quiet until a clip has been assigned and Play is called.
    source.playOnAwake = false;
    return source;
}

}  // namespace

void SoundMusicManager::Cue(SoundCue cue) {
    if (instance_) instance_->Play(cue);
}

void SoundMusicManager::Play(SoundCue cue) { PlaySound(ClipOf(cue), 1.0f, false); }

void SoundMusicManager::MusicHome(bool isPlay) {
    // With false this stops whatever is on the music channel, the game-over music included,
    // because PlayMusic does not compare clips.
    if (instance_) instance_->PlayMusic(instance_->musicHome, isPlay);
}

void SoundMusicManager::MusicGameOver() {
    if (instance_) instance_->PlayMusic(instance_->musicGameOver, true);
}

void SoundMusicManager::RandomWeapon(bool isPlay) {
    if (!instance_ || !instance_->audioSourceSound_) return;
    Engine::AudioSource& sound = *instance_->audioSourceSound_;
    // With sound switched off, a request to play takes the else branch, so it also silences the
    // channel and clears the loop flag.
    if (isPlay && GetSound()) {
        sound.loop = true;
        sound.clip = instance_->audClipRotateLuckyWheel;
        sound.Play();
    } else {
        sound.loop = false;
        sound.Stop();
    }
}

void SoundMusicManager::Total(bool isLoop) {
    if (!instance_ || !instance_->audioSourceSound_) return;
    instance_->audioSourceSound_->clip = instance_->audClipTotal;
    instance_->audioSourceSound_->loop = isLoop;
}

void SoundMusicManager::PlayDemoMusic(const AudioClipRef& clip) {
    if (instance_) instance_->StartDemo(clip, kDemoStartSeconds);
}

void SoundMusicManager::PlayDemoMusic(const AudioClipRef& clip, double startSeconds) {
    if (instance_) instance_->StartDemo(clip, startSeconds);
}

void SoundMusicManager::StopDemoMusic() {
    if (instance_) instance_->StopDemo();
}

bool SoundMusicManager::IsPlayingDemoMusic() {
    // Tells that a preview was started and not yet stopped, not that it can be heard: a clip
    // shorter than the restart interval is silent until the next round.
    return instance_ && instance_->isPlayingDemoMusic_;
}

void SoundMusicManager::SetMusic(bool isState) {
    // Changes only the setting. Music already playing goes on until the next PlayMusic call, so
    // use MusicHome(false) for silence at once.
    CustomPlayerPrefs::SetInt(MUSIC, isState ? 1 : 0);
}

bool SoundMusicManager::GetMusic() {
    // A missing key counts as on, and any number other than 1 as off.
    return CustomPlayerPrefs::GetInt(MUSIC, 1) == 1;
}

void SoundMusicManager::SetSound(bool isState) {
    CustomPlayerPrefs::SetInt(SOUND, isState ? 1 : 0);
}

bool SoundMusicManager::GetSound() {
    return CustomPlayerPrefs::GetInt(SOUND, 1) == 1;
}

bool SoundMusicManager::IsGameStartedForTheFirstTime() {
    // The presence of the key is the mark, so the 0 written below is enough. Asking uses up the
    // answer: only the first call on a profile returns true.
    if (CustomPlayerPrefs::HasKey(GAME_START_FIRST_TIME)) return false;
    CustomPlayerPrefs::SetInt(GAME_START_FIRST_TIME, 0);
    return true;
}

const AudioClipRef& SoundMusicManager::ClipOf(SoundCue cue) const {
    // There is no default case, so compilers that check enum switches can point out a cue without
    // a clip.
    switch (cue) {
        case SoundCue::ClickButton:
            return audClipClickButton;
        case SoundCue::ClickButtonPlayFree:
            return audClipClickPlayFree;
        case SoundCue::ClickButtonExit:
            return audClipClickExit;
        case SoundCue::RotateLuckyWheel:
            return audClipRotateLuckyWheel;
        case SoundCue::ShowPopup:
            return audClipShowPopup;
        case SoundCue::AddCoin:
            return audClipAddCoin;
        case SoundCue::GiftSkin:
            return audClipGiftSkin;
        case SoundCue::Total:
            return audClipTotal;
        case SoundCue::Rating:
            return audClipRating;
        case SoundCue::CountDown:
            return audClipCounDown;
        case SoundCue::Win:
            return audioClipWin;
        case SoundCue::Lose:
            return audioClipLose;
        case SoundCue::WheelTick:
            return audClipWheelTick;
        case SoundCue::WheelLand:
            return audClipWheelLand;
        case SoundCue::Claim:
            return audClipClaim;
        case SoundCue::DuetCatch:
            return audClipDuetCatch;
        case SoundCue::DuetStar:
            return audClipDuetStar;
        case SoundCue::DuetCoin:
            return audClipDuetCoin;
        case SoundCue::Unlock:
            return audClipUnlock;
        case SoundCue::Equip:
            return audClipEquip;
    }
    // The method returns a reference, so the empty clip must outlive the call. PlaySound drops an
    // empty clip.
    static const AudioClipRef none;
    return none;
}

void SoundMusicManager::PlaySound(const AudioClipRef& clip, float volume, bool) {
    // The channel is not used for the sound itself, but its presence shows that Awake has
    // completed; cues before that are dropped.
    if (!clip || !audioSourceSound_ || !GetSound()) return;
    // Straight on the device, so the effects channel's Stop (the wheel, a preview) does not cut a cue short.
    if (Engine::AudioDevice* device = world().service<Engine::AudioDevice>())
        device->Play(clip, false, std::clamp(volume, 0.0f, 1.0f), 0);
}

void SoundMusicManager::Awake() {
    // A second service removes itself before it creates channels or takes over the sink, so the
    // first one keeps running undisturbed.
    if (instance_ && instance_ != this) {
        world().Destroy(gameObject());
        return;
    }
    instance_ = this;
    // Lets code that knows only CueSink reach this service.
    CueSink::SetCurrent(this);
    world().DontDestroyOnLoad(gameObject());
    audioSourceMusic_ = MakeChannel(world(), transform(), "Music");
    audioSourceSound_ = MakeChannel(world(), transform(), "Sound");
}

void SoundMusicManager::Start() {
    // Keeps a duplicate that is waiting to be destroyed from using up the first-start mark.
    if (instance_ != this) return;
    if (IsGameStartedForTheFirstTime()) {
        SetMusic(true);
        SetSound(true);
    }
}

void SoundMusicManager::OnDestroy() {
    // Both checks matter: a duplicate being destroyed must not unregister the live service, nor a
    // sink that someone else has installed since.
    if (instance_ == this) instance_ = nullptr;
    if (CueSink::current() == this) CueSink::SetCurrent(nullptr);
}

void SoundMusicManager::PlayMusic(const AudioClipRef& clip, bool isPlay) {
    if (!audioSourceMusic_) return;
    Engine::AudioSource& music = *audioSourceMusic_;
    // Switched-off music also stops what is playing, so a call made after SetMusic(false) brings
    // silence.
    if (!isPlay || !GetMusic()) {
        music.Stop();
        return;
    }
    music.SetVolume(1.0f);
    music.Stop();
    music.loop = true;
    music.clip = clip;
    music.Play();
}

double SoundMusicManager::DemoStart(double startSeconds, double clipSeconds) {
    // The finite test is needed because NaN is not less than 0 and would get through the second
    // one.
    if (!std::isfinite(startSeconds) || startSeconds < 0) return 0;
    // The latest start that still leaves a full restart interval of music. If the interval were 10
    // seconds, a 30-second clip would allow starts up to 20, so a request for 45 gives 20 and one
    // for 5 stays 5. Clips no longer than the interval, or of unknown length, start at 0.
    const double latest = std::isfinite(clipSeconds) ? clipSeconds - kDemoRestartSeconds : 0.0;
    return latest <= 0 ? 0.0 : std::min(startSeconds, latest);
}

void SoundMusicManager::StartDemo(AudioClipRef clip, double startSeconds) {
    // Ends the earlier preview first; otherwise two loops would keep restarting the one channel.
    // It also clears the flag, which is why the flag is set afterwards.
    StopDemo();
    isPlayingDemoMusic_ = true;
    StartRoutine(LoopDemoSong(std::move(clip), startSeconds));
}

void SoundMusicManager::StopDemo() {
    isPlayingDemoMusic_ = false;
    // Ends every routine of this component, so any other routine added to this class would be
    // stopped with the preview.
    StopAllRoutines();
    if (audioSourceSound_) audioSourceSound_->Stop();
}

// Takes the clip by value, because the routine outlives the call that starts it and a reference
// could dangle after the first wait.
Engine::Routine SoundMusicManager::LoopDemoSong(AudioClipRef clip, double startSeconds) {
    // Has no exit of its own; StopDemo ends it from outside.
    for (;;) {
        if (audioSourceSound_) {
            Engine::AudioSource& sound = *audioSourceSound_;
            sound.Stop();
            sound.loop = false;
            sound.clip = clip;
            // The start depends on the length of the clip, so it is set after the clip and before
            // Play. Each round returns to the same position.
            sound.SetTime(DemoStart(startSeconds, clip ? clip->length() : 0.0));
            sound.Play();
        }
        // Real time: the song list may be shown with the game's time scale at 0, and the preview is sound.
        co_await Engine::WaitRealtime(kDemoRestartSeconds);
    }
}

SoundMusicManager& CreateSoundMusicManager(Engine::World& world) {
    Engine::GameObject& object = world.Create("SoundMusicManager");
    SoundMusicManager& service = object.AddComponent<SoundMusicManager>();
    // If a service already existed, Awake has kept that one and asked for this object to be
    // destroyed, so loading clips would be wasted. Reach the live service through instance() and
    // do not hold on to this reference.
    if (SoundMusicManager::instance() != &service) return service;
    Engine::AudioDevice* device = world.service<Engine::AudioDevice>();
    // The service is still returned, so its settings and calls keep working; its cues are dropped
    // because their clips are empty.
    if (!device) {
        Engine::Log::Warn("no audio device; the sound service has no clips and stays silent");
        return service;
    }
    // All clips are loaded here in one go, so this takes its time at start-up and not when a cue
    // is first played.
    for (const ClipFile& f : kClipFiles) service.*f.field = Engine::LoadClipAsset(*device, f.path);
    return service;
}

}  // namespace Quavera::Services
