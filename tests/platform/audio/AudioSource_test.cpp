/*
 * Checks how an audio source turns its own state (enabled, paused, muted, volume, time) into
 * voices on a device. The tests use a virtual device that the audio system moves on as the world
 * steps, so playback follows frames instead of the wall clock and times can be compared exactly. A
 * test typically makes a source, acts on it, runs some frames, and then reads the source or the
 * device's list of voices. The last test goes through whole scenes to see how long a clip lives.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "testing/SoundFiles.h"
#include "tests/platform/store/TempFolder.h"

using Engine::AudioClipRef;
using Engine::AudioDevice;
using Engine::AudioSource;
using Engine::GameObject;
using Engine::VirtualAudioDevice;
using Engine::VoiceId;

namespace {

// At this step 60 frames are one second, so Run(30) moves a playing source on by 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

// The headless setup: a virtual device as the world's service, moved on by the audio system.
class AudioSourceTest : public ::testing::Test {
protected:
    // Declared first because members are built in order: the clock is reset before the device, the
    // system and the world exist.
    struct ResetTime {
        ResetTime() { Engine::Time::Reset(); }
    } resetTime_;
    // The system refers to the device and the world points to both, so this order matters: members
    // are destroyed in reverse, and the world with its sources goes first.
    VirtualAudioDevice device;
    Engine::AudioSystem system{device};
    Engine::World world;

    AudioSourceTest() {
        world.SetService<AudioDevice>(&device);
        world.AddSystem(system);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // A source whose fields are set before it wakes, as a scene builder sets them.
    AudioSource& MakeSource(AudioClipRef clip, bool playOnAwake = false) {
        GameObject& object = world.Create("speaker");
        // Held inactive so the component wakes at SetActive(true) below, when clip and playOnAwake
        // already have their values.
        object.SetActive(false);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = std::move(clip);
        source.playOnAwake = playOnAwake;
        object.SetActive(true);
        return source;
    }
};

TEST_F(AudioSourceTest, PlayOnAwakePlaysFromTheStartEachTimeItIsEnabled) {
    AudioSource& source = MakeSource(device.CreateClip("song", 10.0), true);
    EXPECT_TRUE(source.isPlaying());
    Run(30);
    EXPECT_DOUBLE_EQ(source.time(), 0.5);
    // Kept so that the device can still be asked about this voice after the source has let go of
    // it.
    const VoiceId first = source.voice();

    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(device.IsPlaying(first));
    source.SetEnabled(true);
    EXPECT_TRUE(source.isPlaying());
    // Enabling starts over at 0 and does not resume at 0.5.
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsEveryVoiceOfIt) {
    AudioSource& source = MakeSource(device.CreateClip("song", 10.0));
    // Looping, and the 1 s length of the hits, rule out that a voice simply ends during the single
    // frame run below.
    source.loop = true;
    source.Play();
    source.PlayOneShot(device.CreateClip("hit", 1.0));
    source.PlayOneShot(device.CreateClip("hit", 1.0));
    // One main voice and two one-shots: a new one-shot adds a voice and does not replace the
    // earlier one.
    ASSERT_EQ(device.Voices().size(), 3u);
    world.Destroy(source.gameObject());
    // The voices are checked after a step, which gives the destruction a frame to take effect.
    Run(1);
    EXPECT_TRUE(device.Voices().empty());
}

TEST_F(AudioSourceTest, TimeFollowsTheFrameClockAndSeeksPausedOrNot) {
    AudioSource& source = MakeSource(device.CreateClip("song", 10.0));
    source.Play();
    Run(60);
    EXPECT_DOUBLE_EQ(source.time(), 1.0);
    // A seek during play shows at once, before another frame has run.
    source.SetTime(5.0);
    EXPECT_DOUBLE_EQ(source.time(), 5.0);
    Run(30);
    EXPECT_DOUBLE_EQ(source.time(), 5.5);

    source.Pause();
    Run(30);
    EXPECT_DOUBLE_EQ(source.time(), 5.5);
    EXPECT_FALSE(source.isPlaying());
    source.SetTime(2.0);
    Run(30);
    EXPECT_DOUBLE_EQ(source.time(), 2.0) << "a seek keeps the pause";
    source.UnPause();
    Run(60);
    EXPECT_DOUBLE_EQ(source.time(), 3.0);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, TimeSetBeforePlayIsWherePlayStartsOnce) {
    AudioSource& source = MakeSource(device.CreateClip("song", 10.0));
    // No voice exists yet, so the source itself has to remember the 3.0 until Play uses it.
    source.SetTime(3.0);
    EXPECT_DOUBLE_EQ(source.time(), 3.0);
    source.Play();
    Run(60);
    EXPECT_DOUBLE_EQ(source.time(), 4.0);
    source.Stop();
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    // The 3.0 was used up by the first Play, so this one starts from the beginning.
    source.Play();
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, AClipPlayedToItsEndStopsAndTimeIsZeroAgain) {
    AudioSource& source = MakeSource(device.CreateClip("cue", 0.5));
    source.Play();
    // 0.5 s is 30 frames: after 29 the clip is at about 0.483 s and still playing, and the 30th
    // reaches its end.
    Run(29);
    EXPECT_TRUE(source.isPlaying());
    Run(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheMainVoiceAndTheOneShots) {
    AudioSource& source = MakeSource(device.CreateClip("song", 10.0));
    source.SetVolume(0.5f);
    source.Play();
    // The second argument scales the source's volume, so this voice sounds at 0.5 * 0.5 = 0.25.
    source.PlayOneShot(device.CreateClip("hit", 1.0), 0.5f);
    const VoiceId main = source.voice();
    // Relies on the device listing its newest voice last.
    const VoiceId shot = device.Voices().back();
    EXPECT_FLOAT_EQ(device.VolumeOf(main), 0.5f);
    EXPECT_FLOAT_EQ(device.VolumeOf(shot), 0.25f);

    source.SetMute(true);
    EXPECT_FLOAT_EQ(device.VolumeOf(main), 0.0f);
    EXPECT_FLOAT_EQ(device.VolumeOf(shot), 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "muted, not stopped";
    source.SetMute(false);
    // Volume is clamped to 1. The one-shot then sounds at 1 * 0.5, so its own scale has survived
    // both the mute and the change.
    source.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    EXPECT_FLOAT_EQ(device.VolumeOf(main), 1.0f);
    EXPECT_FLOAT_EQ(device.VolumeOf(shot), 0.5f);
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndSaysSo) {
    AudioSource& source = MakeSource(device.CreateClip("song", 10.0));
    source.SetEnabled(false);
    // Drops what was logged before, so the search below sees messages from the two play calls
    // alone.
    Engine::Log::TakeCaptured();
    source.Play();
    source.PlayOneShot(source.clip);
    EXPECT_TRUE(device.Voices().empty());
    EXPECT_NE(Engine::Log::TakeCaptured().find("disabled audio source of speaker"), std::string::npos);
}

TEST_F(AudioSourceTest, WithoutADeviceSourcesAreSilent) {
    // Removed before the source is made, because playOnAwake already tries to play while it wakes.
    world.SetService<AudioDevice>(nullptr);
    AudioSource& source = MakeSource(device.CreateClip("song", 10.0), true);
    source.Play();
    Run(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    EXPECT_TRUE(device.Voices().empty());
}

TEST_F(AudioSourceTest, ASceneChangeFreesTheOldScenesClipsButAReloadKeepsThem) {
    TempFolder dir;
    const std::string path = (dir.path() / "song.wav").string();
    ASSERT_TRUE(SoundFiles::WriteWav(path, 4800, 48000, 2, SoundFiles::Sine(48000)));
    world.RegisterScene("Song", 0, [&](Engine::World& w) {
        w.Create("music").AddComponent<AudioSource>().clip = device.LoadClip(path);
    });
    world.RegisterScene("Home", 1, [](Engine::World&) {});
    world.LoadScene("Song");
    Run(1);
    // A weak pointer, so the test itself does not keep the clip alive. The reference LoadClip
    // returns is gone at the end of this statement, which leaves the scene's source as the user of
    // the clip.
    const std::weak_ptr<const Engine::AudioClip> first = device.LoadClip(path);
    world.ReloadScene();
    Run(1);
    // If the reload had freed the clip, lock() would give null and differ from the clip of the
    // rebuilt scene.
    EXPECT_EQ(world.Find("music")->GetComponent<AudioSource>()->clip, first.lock());
    world.LoadScene("Home");
    Run(1);
    EXPECT_TRUE(first.expired());
}

}  // namespace
