/*
 * Runs the sound service without real audio output and judges it by the voices on a virtual device
 * and by the state of its music and sound channels. AppRun ties together a device, a world and the
 * services; playback advances only when a test steps frames, which makes positions in a clip
 * predictable. Most calls go through static methods that act on the one living service, so a run
 * has to end before the next begins. The on and off settings live in a store owned by the test,
 * which lets them survive from one run to another.
 */
#include "services/SoundMusicManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryStore.h"

using Engine::AudioClipRef;
using Engine::AudioSource;
using Quavera::Data::CueSink;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Kept by hand: a cue added to the enum but not here is skipped by the loops below without any
// failure.
const SoundCue kAllCues[] = {SoundCue::ClickButton,
                             SoundCue::ClickButtonPlayFree,
                             SoundCue::ClickButtonExit,
                             SoundCue::RotateLuckyWheel,
                             SoundCue::ShowPopup,
                             SoundCue::AddCoin,
                             SoundCue::GiftSkin,
                             SoundCue::Total,
                             SoundCue::Rating,
                             SoundCue::CountDown,
                             SoundCue::Win,
                             SoundCue::Lose,
                             SoundCue::DuetCatch,
                             SoundCue::DuetStar,
                             SoundCue::DuetCoin,
                             SoundCue::Unlock,
                             SoundCue::Equip};

// One run of the application, headless: a profile (kept by the caller, so a later run can reopen it), the
// virtual device on the frame clock, and the world wired as the game's. The service is made by Launch, as
// the app makes it.
struct AppRun {
    // Only the address of the profile is kept in the options, so the caller's store has to outlive
    // the run.
    explicit AppRun(Engine::MemoryStore& profile) : services(world, {.profile = &profile, .audio = &device}) {}
    // The service with silent clips of known lengths in place of the asset files.
    SoundMusicManager& Launch() {
        Engine::GameObject& object = world.Create("SoundMusicManager");
        SoundMusicManager& s = object.AddComponent<SoundMusicManager>();
        s.musicHome = device.CreateClip("home", 60.0);
        s.musicGameOver = device.CreateClip("game_over", 15.0);
        // Pointers to the fields let one loop fill them. Each gets a clip object of its own,
        // "cue0" to "cue16", so two cues that resolved to the same field would show up as a shared
        // clip.
        AudioClipRef* cues[] = {&s.audClipClickButton,      &s.audClipClickPlayFree, &s.audClipClickExit,
                                &s.audClipRotateLuckyWheel, &s.audClipShowPopup,     &s.audClipAddCoin,
                                &s.audClipGiftSkin,         &s.audClipTotal,         &s.audClipRating,
                                &s.audClipCounDown,         &s.audioClipWin,         &s.audioClipLose,
                                &s.audClipDuetCatch,        &s.audClipDuetStar,      &s.audClipDuetCoin,
                                &s.audClipUnlock,           &s.audClipEquip};
        for (std::size_t i = 0; i < std::size(cues); ++i)
            *cues[i] = device.CreateClip("cue" + std::to_string(i), 1.0);
        // Runs one frame with the clips in place, so tests receive a service that has already been
        // through a step of the world.
        Step(1);
        return s;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame. Without it, a product that lands just under a whole
    // number would lose a frame in the cast.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    // Counts what sounds on the whole device, channels and single cues together, so it also
    // reveals sounds that the channels don't show.
    std::size_t voices() const { return device.Voices().size(); }

    // The order of these three members matters. The services are constructed from the world and
    // the device, so they come last, and being destroyed in reverse order they go first.
    Engine::VirtualAudioDevice device;
    Engine::World world;
    GameServices services;
};

class SoundMusicManagerTest : public testing::Test {
protected:
    // Held by the fixture rather than by a run, so that two runs in one test can open the same
    // profile.
    Engine::MemoryStore profile;
};

TEST_F(SoundMusicManagerTest, FirstLaunchTurnsMusicAndSoundOnAndLaterLaunchesKeepTheChoice) {
    struct Case {
        const char* what;
        bool startedBefore;
        std::optional<int> music, sound;  // stored before the launch; nullopt: absent
        bool expectMusic, expectSound;
    };
    // What marks a later launch is the stored first-time key. Without it both settings are
    // switched on, even over a stored 0; with it the stored values stand, and an absent setting
    // reads as on.
    const Case cases[] = {
        {"a fresh profile", false, std::nullopt, std::nullopt, true, true},
        {"first launch over stored offs", false, 0, 0, true, true},
        {"later launch, music off", true, 0, 1, false, true},
        {"later launch, sound off", true, 1, 0, true, false},
        {"later launch, nothing stored", true, std::nullopt, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        Engine::MemoryStore store;
        // Writes the marker that an earlier launch would have left, before the service gets to
        // look for it.
        if (c.startedBefore) store.SetInt(SoundMusicManager::GAME_START_FIRST_TIME, 0);
        if (c.music) store.SetInt(SoundMusicManager::MUSIC, *c.music);
        if (c.sound) store.SetInt(SoundMusicManager::SOUND, *c.sound);
        AppRun run(store);
        run.Launch();
        EXPECT_EQ(SoundMusicManager::GetMusic(), c.expectMusic) << c.what;
        EXPECT_EQ(SoundMusicManager::GetSound(), c.expectSound) << c.what;
        // Launching must itself leave the marker behind, or the next launch would count as the
        // first and reset the player's choice.
        EXPECT_TRUE(store.HasKey(SoundMusicManager::GAME_START_FIRST_TIME)) << c.what;
        EXPECT_FALSE(SoundMusicManager::IsGameStartedForTheFirstTime()) << c.what;
    }
}

TEST_F(SoundMusicManagerTest, AChoiceMadeInOneRunHoldsInTheNext) {
    {
        // The inner block ends the first run, and with it its service, before the second run makes
        // another. Both are reached through the same static instance.
        AppRun first(profile);
        first.Launch();
        SoundMusicManager::SetMusic(false);
    }
    AppRun second(profile);
    second.Launch();
    EXPECT_FALSE(SoundMusicManager::GetMusic());
    EXPECT_TRUE(SoundMusicManager::GetSound());
    // Asking for the home music is only a request. The choice stored in the first run must still
    // keep the channel silent.
    SoundMusicManager::MusicHome(true);
    EXPECT_FALSE(SoundMusicManager::instance()->musicChannel()->isPlaying());
}

TEST_F(SoundMusicManagerTest, EveryCuePlaysItsOwnClipOnceAndNoneWithSoundOff) {
    AppRun run(profile);
    SoundMusicManager& service = run.Launch();
    // Holds the addresses of the clips, so equal ones collapse and the size falls below the number
    // of cues if two share a clip.
    std::set<const Engine::AudioClip*> clips;
    for (SoundCue cue : kAllCues) {
        ASSERT_TRUE(service.ClipOf(cue)) << static_cast<int>(cue);
        clips.insert(service.ClipOf(cue).get());
    }
    EXPECT_EQ(clips.size(), std::size(kAllCues)) << "two cues share a clip";

    SoundMusicManager::Cue(SoundCue::Win);
    ASSERT_EQ(run.voices(), 1u);
    // Exactly one voice was just asserted, so the front one is the cue. Its id is kept to ask
    // about that voice after it has ended.
    const Engine::VoiceId cue = run.device.Voices().front();
    EXPECT_FLOAT_EQ(run.device.VolumeOf(cue), 1.0f);
    // The cue clips last 1.0 s, so 1.1 s is enough to tell a single play from a loop.
    run.Seconds(1.1);
    EXPECT_FALSE(run.device.IsPlaying(cue)) << "a cue plays once";

    SoundMusicManager::SetSound(false);
    for (SoundCue c : kAllCues) SoundMusicManager::Cue(c);
    SoundMusicManager::RandomWeapon(true);
    EXPECT_EQ(run.voices(), 0u);
    EXPECT_FALSE(service.soundChannel()->isPlaying());
}

TEST_F(SoundMusicManagerTest, ACueIsNotCutShortWhenTheEffectsChannelStops) {
    AppRun run(profile);
    SoundMusicManager& service = run.Launch();
    SoundMusicManager::RandomWeapon(true);
    ASSERT_TRUE(service.soundChannel()->isPlaying());
    SoundMusicManager::Cue(SoundCue::AddCoin);
    // The cue gets a voice of its own beside the effects channel. That is why stopping the channel
    // next takes away one voice and leaves the other.
    ASSERT_EQ(run.voices(), 2u);
    SoundMusicManager::RandomWeapon(false);
    EXPECT_FALSE(service.soundChannel()->isPlaying());
    EXPECT_EQ(run.voices(), 1u) << "the coin goes on";
    EXPECT_FALSE(service.soundChannel()->loop);
}

TEST_F(SoundMusicManagerTest, ThePreviewRestartsTenSecondsInEveryFiveSecondsEvenWithSoundOff) {
    AppRun run(profile);
    SoundMusicManager& service = run.Launch();
    // The preview runs on the sound channel but must ignore the sound setting, so the setting is
    // off for the whole test.
    SoundMusicManager::SetSound(false);
    const AudioClipRef song = run.device.CreateClip("song", 120.0);
    AudioSource& sound = *service.soundChannel();

    SoundMusicManager::PlayDemoMusic(song);
    EXPECT_TRUE(SoundMusicManager::IsPlayingDemoMusic());
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(sound.clip, song);
    EXPECT_DOUBLE_EQ(sound.time(), 10.0);
    run.Seconds(4.5);
    EXPECT_NEAR(sound.time(), 14.5, 0.02);
    // This makes 5.5 s since the start. The jump back to 10 came at 5 s, and the remaining 0.5 s
    // gives 10.5. The tolerance allows for the jump falling a few frames late.
    run.Seconds(1.0);
    EXPECT_NEAR(sound.time(), 10.5, 0.05) << "back to 10 s after 5 s";
    run.Seconds(5.0);
    EXPECT_NEAR(sound.time(), 10.5, 0.05);

    // A new preview replaces the running one at once.
    const AudioClipRef other = run.device.CreateClip("other", 90.0);
    SoundMusicManager::PlayDemoMusic(other);
    EXPECT_EQ(sound.clip, other);
    EXPECT_DOUBLE_EQ(sound.time(), 10.0);
    // One voice shows that the earlier song was replaced and isn't still sounding underneath.
    EXPECT_EQ(run.voices(), 1u);

    SoundMusicManager::StopDemoMusic();
    EXPECT_FALSE(SoundMusicManager::IsPlayingDemoMusic());
    EXPECT_FALSE(sound.isPlaying());
    // Longer than one 5 s period, so a loop that survived the stop would have started the sound
    // again by now.
    run.Seconds(6.0);
    EXPECT_FALSE(sound.isPlaying()) << "the loop ended with the preview";
    EXPECT_EQ(run.voices(), 0u);
}

// A duet song's preview starts at its own preview time and comes back to it every 5 s.
TEST_F(SoundMusicManagerTest, APreviewFromItsOwnTimeLoopsBackToIt) {
    AppRun run(profile);
    SoundMusicManager& service = run.Launch();
    const AudioClipRef song = run.device.CreateClip("song", 120.0);
    AudioSource& sound = *service.soundChannel();
    // The second argument replaces the usual 10 s start and is also the point of return: 4.5 s on
    // gives 35.5, and 5.5 s on gives 31.5.
    SoundMusicManager::PlayDemoMusic(song, 31.0);
    EXPECT_DOUBLE_EQ(sound.time(), 31.0);
    run.Seconds(4.5);
    EXPECT_NEAR(sound.time(), 35.5, 0.02);
    run.Seconds(1.0);
    EXPECT_NEAR(sound.time(), 31.5, 0.05);
    SoundMusicManager::StopDemoMusic();
    EXPECT_FALSE(SoundMusicManager::IsPlayingDemoMusic());
}

// A preview time past a short clip's end, or not a time at all, still gives a preview that sounds.
TEST_F(SoundMusicManagerTest, ThePreviewSeekIsClampedToTheClip) {
    struct Case {
        double start, clip, expected;
    };
    // The start is held between 0 and the clip's length minus 5 s, the length of one preview
    // round. So 10 in a 12 s clip becomes 7, and 1e300 in 120 s becomes 115. Clips of 5 s or less,
    // a negative length, a negative start and NaN give 0.
    const Case cases[] = {
        {10, 120, 10},  {10, 12, 7},  {10, 5, 0},  {10, 3, 0},         {-4, 120, 0},
        {31, 31, 26},   {0, 0, 0},    {10, -1, 0}, {std::nan(""), 120, 0}, {1e300, 120, 115},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SoundMusicManager::DemoStart(c.start, c.clip), c.expected) << c.start << " in " << c.clip;

    AppRun run(profile);
    SoundMusicManager& service = run.Launch();
    const AudioClipRef shortSong = run.device.CreateClip("short", 8.0);
    AudioSource& sound = *service.soundChannel();
    SoundMusicManager::PlayDemoMusic(shortSong);
    // The default start of 10 lies past the end of an 8 s clip, so it becomes 8 - 5 = 3. After 4.5
    // s playback stands at 7.5, still inside the clip.
    EXPECT_DOUBLE_EQ(sound.time(), 3.0);
    run.Seconds(4.5);
    EXPECT_TRUE(sound.isPlaying()) << "still inside the clip";
    run.Seconds(1.0);
    EXPECT_NEAR(sound.time(), 3.5, 0.05) << "back to its clamped start";
    SoundMusicManager::StopDemoMusic();
}

TEST_F(SoundMusicManagerTest, MusicOffStopsTheHomeMusicAtOnceAndOnRestartsItFromTheBeginning) {
    AppRun run(profile);
    SoundMusicManager& service = run.Launch();
    AudioSource& music = *service.musicChannel();

    SoundMusicManager::MusicHome(true);
    ASSERT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip, service.musicHome);
    EXPECT_TRUE(music.loop);
    run.Seconds(3.0);
    EXPECT_NEAR(music.time(), 3.0, 0.02);

    // What the settings panel's music toggle does: store the setting, then ask for the home music.
    SoundMusicManager::SetMusic(false);
    // With music off, the same call that starts the music has to stop what is already playing.
    SoundMusicManager::MusicHome(true);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(run.voices(), 0u);
    run.Seconds(2.0);
    EXPECT_FALSE(music.isPlaying());

    SoundMusicManager::SetMusic(true);
    SoundMusicManager::MusicHome(true);
    EXPECT_TRUE(music.isPlaying());
    // The music had reached 3 s before it was switched off, so a position of 0 shows a restart and
    // not a resume.
    EXPECT_DOUBLE_EQ(music.time(), 0.0);
    // The home clip is 60 s long, so after 61 s a looping channel stands at 1 s, while one without
    // a loop would have stopped.
    run.Seconds(61.0);
    EXPECT_TRUE(music.isPlaying()) << "the home music loops";
    EXPECT_NEAR(music.time(), 1.0, 0.02);

    SoundMusicManager::MusicHome(false);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundMusicManagerTest, GameOverMusicLoopsOnlyWithMusicOn) {
    AppRun run(profile);
    SoundMusicManager& service = run.Launch();
    AudioSource& music = *service.musicChannel();
    SoundMusicManager::MusicHome(true);
    // Called while the home music is playing: the game over clip has to take over the same
    // channel, which the single voice below confirms.
    SoundMusicManager::MusicGameOver();
    EXPECT_EQ(music.clip, service.musicGameOver);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(run.voices(), 1u) << "one music channel";
    // Passes the end of the 15 s clip, so music that is still playing must have looped.
    run.Seconds(16.0);
    EXPECT_TRUE(music.isPlaying());

    SoundMusicManager::SetMusic(false);
    SoundMusicManager::MusicGameOver();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundMusicManagerTest, OneServiceOnlyAndItOutlivesSceneChanges) {
    AppRun run(profile);
    run.world.RegisterScene("Next", 1, [](Engine::World& w) { w.Create("Scenery"); });
    SoundMusicManager& first = run.Launch();
    SoundMusicManager::MusicHome(true);

    Engine::GameObject& copy = run.world.Create("SoundMusicManager");
    // The copy finds the service already in place as soon as it is added. It marks itself for
    // destruction and makes no channels, which is checked before any frame runs.
    SoundMusicManager& second = copy.AddComponent<SoundMusicManager>();
    EXPECT_EQ(SoundMusicManager::instance(), &first);
    EXPECT_TRUE(second.destroying());
    EXPECT_EQ(second.musicChannel(), nullptr);
    // Gives the world a frame to remove the copy, so that the lookup by name at the end can find
    // only the first object.
    run.Step(1);

    run.world.LoadScene("Next");
    run.Seconds(1.0);
    ASSERT_EQ(SoundMusicManager::instance(), &first);
    EXPECT_TRUE(first.musicChannel()->isPlaying()) << "the music goes on over the scene change";
    // At least 61 frames have been stepped since the music began, about 1.017 s. The tolerance
    // covers one frame either side of the expected value, so the check doesn't hinge on the exact
    // frame count, while a restart at the scene change would still be noticed if it came late.
    EXPECT_NEAR(first.musicChannel()->time(), 1.0 + 2 * kFrame, 0.02);
    EXPECT_EQ(run.world.Find("SoundMusicManager"), &first.gameObject());
}

// The layers below the service (the coin counter) send their cues to the sink: the service is the sink from
// its wake to its end, a copy that destroys itself leaves it alone, and once the service is gone a cue sent
// there plays nothing.
TEST_F(SoundMusicManagerTest, CuesSentToTheSinkPlayOnTheServiceWhileItLives) {
    {
        AppRun run(profile);
        SoundMusicManager& service = run.Launch();
        run.world.Create("SoundMusicManager").AddComponent<SoundMusicManager>();
        run.Step(1);
        EXPECT_EQ(CueSink::current(), &service);
        CueSink::Send(SoundCue::AddCoin);
        EXPECT_EQ(run.voices(), 1u);
        SoundMusicManager::SetSound(false);
        CueSink::Send(SoundCue::Total);
        // No frame has passed since the coin cue, so its voice still counts. The Total cue has
        // added none.
        EXPECT_EQ(run.voices(), 1u) << "sound off";
    }
    // The run has ended here and its service with it. A sink left in place would be a dangling
    // pointer for the send that follows.
    EXPECT_EQ(CueSink::current(), nullptr);
    CueSink::Send(SoundCue::AddCoin);
}

TEST_F(SoundMusicManagerTest, WithoutAServiceCuesAndMusicDoNothing) {
    // The world and device exist, but Launch isn't called, so the static methods have no instance
    // to act on.
    AppRun run(profile);
    const AudioClipRef song = run.device.CreateClip("song", 60.0);
    for (SoundCue cue : kAllCues) SoundMusicManager::Cue(cue);
    SoundMusicManager::MusicHome(true);
    SoundMusicManager::MusicGameOver();
    SoundMusicManager::RandomWeapon(true);
    SoundMusicManager::Total(true);
    SoundMusicManager::PlayDemoMusic(song);
    // Steps two frames so that a sound or preview loop put off to a later frame would show itself
    // too.
    run.Step(2);
    EXPECT_EQ(run.voices(), 0u);
    EXPECT_FALSE(SoundMusicManager::IsPlayingDemoMusic());
    SoundMusicManager::StopDemoMusic();
    EXPECT_EQ(SoundMusicManager::instance(), nullptr);
}

// The service the app makes finds every clip in the build's asset folder: the cues of tools/sfxgen and the
// two music loops of tools/songgen, at the lengths their scores give.
TEST_F(SoundMusicManagerTest, TheAppsServiceLoadsEveryClipFromTheAssets) {
    Engine::Resources::SetRoot({});
    AppRun run(profile);
    // Empties the log first, so the search for warnings covers only the creation of the service.
    Engine::Log::TakeCaptured();
    SoundMusicManager& service = Quavera::Services::CreateSoundMusicManager(run.world);
    const std::string log = Engine::Log::TakeCaptured();
    EXPECT_EQ(log.find("warning"), std::string::npos) << log;
    for (SoundCue cue : kAllCues) EXPECT_TRUE(service.ClipOf(cue)) << static_cast<int>(cue);
    ASSERT_TRUE(service.musicHome);
    ASSERT_TRUE(service.musicGameOver);
    // 100 beats a minute is 0.6 s a beat, so 32 bars of 4 beats last 76.8 s.
    EXPECT_NEAR(service.musicHome->length(), 32 * 4 * 0.6, 1e-3) << "32 bars at 100 bpm";
    EXPECT_NEAR(service.musicGameOver->length(), 4 * 4 * 60.0 / 64, 1e-3) << "4 bars at 64 bpm";
}

}  // namespace
