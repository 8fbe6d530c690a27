/*
 * Drives the virtual audio device by hand: voices move only when Advance is called, so positions
 * can be compared as exact frame counts at 48000 Hz. The tests play clips, made by length with
 * CreateClip or loaded from sound files written into a temporary folder, and then read IsPlaying
 * and PositionFrames through ends, loops, pauses and the voice limit. The loading and refusal
 * tests also count warnings in the captured log. That log and the asset root are shared by the
 * process, so a test drains the log before the call it measures and clears the root after use.
 */
#include "platform/audio/VirtualAudioDevice.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "testing/SoundFiles.h"
#include "tests/platform/store/TempFolder.h"

using Engine::AudioClipRef;
using Engine::kNoVoice;
using Engine::Log;
using Engine::VirtualAudioDevice;
using Engine::VoiceId;

namespace {

// One step of a 60 fps loop, worth 48000 / 60 = 800 device frames.
constexpr double kFrame = 1.0 / 60.0;

// Counts by text, so a single message holding the marker twice would count as two. An empty log
// gives 0.
int CountWarnings(const std::string& log) {
    int n = 0;
    for (size_t at = log.find("warning:"); at != std::string::npos; at = log.find("warning:", at + 1)) ++n;
    return n;
}

// Fifty-nine steps reach 59 * 800 = 47200 of the clip's 48000 frames and the sixtieth lands
// exactly on the end. The end is exclusive: at 48000 the voice no longer plays, and its position
// reads 0 instead of staying at the length.
TEST(VirtualAudioDevice, ClipEndsAfterItsLengthNotBefore) {
    VirtualAudioDevice device;
    const AudioClipRef clip = device.CreateClip("one-second", 1.0);
    const VoiceId voice = device.Play(clip, false, 1.0f, 0.0);
    for (int frame = 1; frame < 60; ++frame) {
        device.Advance(kFrame);
        ASSERT_TRUE(device.IsPlaying(voice)) << "frame " << frame;
        ASSERT_EQ(device.PositionFrames(voice), frame * 800) << "frame " << frame;
    }
    device.Advance(kFrame);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.PositionFrames(voice), 0);
}

TEST(VirtualAudioDevice, FrameStepsAddUpToWholeSecondsWithoutDrift) {
    struct Case {
        double step;
        int steps;
        std::int64_t frames;
    };
    // A step need not be a whole number of frames: 1/144 s is 333.33, so the device has to carry
    // the fraction from one Advance to the next. Cutting each step to 333 would give 8640 * 333 =
    // 2877120 frames after a minute instead of 2880000.
    const Case cases[] = {
        {1.0 / 60, 60 * 600, 48000LL * 600},
        {1.0 / 144, 144 * 60, 48000LL * 60},
        {1.0 / 30, 30 * 60, 48000LL * 60},
        {0.001, 1000, 48000},
    };
    for (const auto& c : cases) {
        VirtualAudioDevice device;
        // An hour of clip keeps the voice playing through even the ten-minute case; an ended voice
        // would read 0.
        const VoiceId voice = device.Play(device.CreateClip("song", 3600.0), false, 1.0f, 0.0);
        for (int i = 0; i < c.steps; ++i) device.Advance(c.step);
        EXPECT_EQ(device.PositionFrames(voice), c.frames) << "step " << c.step;
        EXPECT_EQ(device.framesConsumed(), c.frames) << "step " << c.step;
    }
}

TEST(VirtualAudioDevice, StartOffsetsAndLoopsFollowTheClip) {
    struct Case {
        bool loop;
        double start, advance, position;
        bool playing;
    };
    // A one-shot started past its end is over at once, and a negative start counts as 0. A loop
    // wraps both its start and its progress: 2.25 s into a 1 s clip begins at 0.25, and 0.75 + 0.5
    // = 1.25 also reads 0.25.
    const Case cases[] = {
        {false, 0.0, 0.4, 0.4, true},  {false, 0.5, 0.4, 0.9, true},    {false, 0.5, 0.5, 0.0, false},
        {false, 1.5, 0.0, 0.0, false}, {false, -3.0, 0.25, 0.25, true}, {true, 0.0, 2.5, 0.5, true},
        {true, 0.75, 0.5, 0.25, true}, {true, 2.25, 0.0, 0.25, true},   {true, 0.0, 1.0, 0.0, true},
    };
    for (const auto& c : cases) {
        VirtualAudioDevice device;
        const VoiceId voice = device.Play(device.CreateClip("clip", 1.0), c.loop, 1.0f, c.start);
        device.Advance(c.advance);
        // Rounded because a product such as 0.9 * 48000 need not be a whole number in floating
        // point.
        EXPECT_EQ(device.PositionFrames(voice), std::llround(c.position * 48000))
            << "loop " << c.loop << " start " << c.start << " advance " << c.advance;
        EXPECT_EQ(device.IsPlaying(voice), c.playing)
            << "loop " << c.loop << " start " << c.start << " advance " << c.advance;
    }
}

TEST(VirtualAudioDevice, PauseHoldsThePositionAndTheMasterPauseHoldsEveryVoice) {
    VirtualAudioDevice device;
    const AudioClipRef clip = device.CreateClip("clip", 10.0);
    const VoiceId a = device.Play(clip, false, 1.0f, 0.0);
    const VoiceId b = device.Play(clip, false, 1.0f, 0.0);
    device.Advance(1.0);
    device.Pause(a);
    device.Advance(1.0);
    EXPECT_EQ(device.PositionFrames(a), 48000);
    EXPECT_TRUE(device.IsPaused(a));
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_EQ(device.PositionFrames(b), 96000);

    device.SetPaused(true);
    device.Advance(1.0);
    EXPECT_EQ(device.PositionFrames(b), 96000);
    // Under the master pause a voice still counts as playing although its position stands still;
    // only its own Pause turns IsPlaying off.
    EXPECT_TRUE(device.IsPlaying(b));
    EXPECT_EQ(device.framesConsumed(), 3 * 48000);  // the device itself goes on

    device.SetPaused(false);
    device.Advance(1.0);
    EXPECT_EQ(device.PositionFrames(a), 48000);  // still paused by its own Pause
    // The second spent under the master pause is not made up: b moved during three of the four
    // seconds.
    EXPECT_EQ(device.PositionFrames(b), 3 * 48000);
    device.Resume(a);
    device.Advance(0.5);
    EXPECT_EQ(device.PositionFrames(a), 72000);
    EXPECT_TRUE(device.IsPlaying(a));
}

TEST(VirtualAudioDevice, StoppedVoicesAreGoneAndTheirIdsNeverComeBack) {
    VirtualAudioDevice device;
    const AudioClipRef clip = device.CreateClip("clip", 1.0);
    const VoiceId first = device.Play(clip, true, 1.0f, 0.0);
    device.Advance(0.5);
    device.Stop(first);
    EXPECT_FALSE(device.IsPlaying(first));
    EXPECT_EQ(device.PositionFrames(first), 0);
    const VoiceId second = device.Play(clip, true, 1.0f, 0.0);
    EXPECT_NE(second, first);
    // Calls with the id of a stopped voice must do nothing. If ids were reused, these two would
    // silence the second voice.
    device.Stop(first);
    device.Pause(first);
    EXPECT_TRUE(device.IsPlaying(second));
    EXPECT_EQ(device.Play(nullptr, false, 1.0f, 0.0), kNoVoice);
}

// The loop is the oldest voice of all and still survives, because only one-shots may be replaced.
// The limit is filled with one loop and kVoices - 1 one-shots, so the extra voice costs the first
// shot and leaves the last.
TEST(VirtualAudioDevice, ANewVoiceBeyondTheLimitTakesOverTheOldestOneShot) {
    VirtualAudioDevice device;
    const AudioClipRef clip = device.CreateClip("clip", 1.0);
    const VoiceId music = device.Play(clip, true, 1.0f, 0.0);
    std::vector<VoiceId> shots;
    for (int i = 1; i < VirtualAudioDevice::kVoices; ++i)
        shots.push_back(device.Play(clip, false, 1.0f, 0.0));
    const VoiceId extra = device.Play(clip, false, 1.0f, 0.0);
    EXPECT_TRUE(device.IsPlaying(extra));
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_FALSE(device.IsPlaying(shots.front()));
    EXPECT_TRUE(device.IsPlaying(shots.back()));

    // With nothing but loops there is no voice to take over, so the new one is refused with a
    // single warning.
    VirtualAudioDevice loops;
    for (int i = 0; i < VirtualAudioDevice::kVoices; ++i)
        loops.Play(loops.CreateClip("l", 1.0), true, 1.0f, 0.0);
    Log::TakeCaptured();
    EXPECT_EQ(loops.Play(loops.CreateClip("l", 1.0), true, 1.0f, 0.0), kNoVoice);
    EXPECT_EQ(CountWarnings(Log::TakeCaptured()), 1);
}

TEST(VirtualAudioDevice, LoadsEachFileOnceAtTheDeviceRate) {
    TempFolder dir;
    const auto wav = dir.path() / "hit.wav";
    const auto ogg = dir.path() / "song.ogg";
    ASSERT_TRUE(SoundFiles::WriteWav(wav, 44100, 44100, 2, SoundFiles::Sine(44100)));
    ASSERT_TRUE(SoundFiles::WriteOgg(ogg, 72000, 48000, 2, SoundFiles::Sine(48000)));
    VirtualAudioDevice device;
    const AudioClipRef hit = device.LoadClip(wav.string());
    ASSERT_TRUE(hit);
    // One second at 44100 Hz is converted on loading, so the clip counts 48000 frames and its
    // length stays 1 s.
    EXPECT_EQ(hit->frames(), 48000);
    EXPECT_EQ(hit->sampleRate(), 48000);
    EXPECT_DOUBLE_EQ(hit->length(), 1.0);
    EXPECT_EQ(device.LoadClip(wav.string()), hit);
    // Another spelling of the same path must find the clip already loaded, not make a second one.
    EXPECT_EQ(device.LoadClip((dir.path() / "." / "hit.wav").string()), hit);
    const AudioClipRef song = device.LoadClip(ogg.string());
    ASSERT_TRUE(song);
    EXPECT_DOUBLE_EQ(song->length(), 1.5);

    Log::TakeCaptured();
    const std::string missing = (dir.path() / "missing.ogg").string();
    EXPECT_FALSE(device.LoadClip(missing));
    // The repeated failure adds no warning, so a missing sound asked for again and again does not
    // flood the log.
    EXPECT_FALSE(device.LoadClip(missing));
    EXPECT_EQ(CountWarnings(Log::TakeCaptured()), 1);
}

TEST(VirtualAudioDevice, ReleasingUnusedClipsKeepsThoseStillHeld) {
    TempFolder dir;
    const auto a = dir.path() / "a.wav";
    const auto b = dir.path() / "b.wav";
    ASSERT_TRUE(SoundFiles::WriteWav(a, 4800, 48000, 1, SoundFiles::Sine(48000)));
    ASSERT_TRUE(SoundFiles::WriteWav(b, 4800, 48000, 1, SoundFiles::Sine(48000)));
    VirtualAudioDevice device;
    const AudioClipRef held = device.LoadClip(a.string());
    // Only a weak reference is kept, so after this statement the device alone holds the clip. It
    // must outlive that until ReleaseUnusedClips, or a sound loaded ahead of its first use would
    // be lost.
    const std::weak_ptr<const Engine::AudioClip> dropped = device.LoadClip(b.string());
    ASSERT_FALSE(dropped.expired());
    device.ReleaseUnusedClips();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(device.LoadClip(a.string()), held);
}

TEST(VirtualAudioDevice, RefusesClipsOfAnotherDevice) {
    VirtualAudioDevice one, other;
    Log::TakeCaptured();
    EXPECT_EQ(other.Play(one.CreateClip("clip", 1.0), false, 1.0f, 0.0), kNoVoice);
    EXPECT_EQ(CountWarnings(Log::TakeCaptured()), 1);
}

TEST(VirtualAudioDevice, AssetPathsResolveInsideTheAssetFolderOnly) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path() / "sfx");
    ASSERT_TRUE(
        SoundFiles::WriteWav(dir.path() / "sfx" / "hit.wav", 4800, 48000, 2, SoundFiles::Sine(48000)));
    Engine::Resources::SetRoot(dir.path());
    VirtualAudioDevice device;
    const AudioClipRef hit = Engine::LoadClipAsset(device, "sfx/hit.wav");
    const AudioClipRef again = Engine::LoadClipAsset(device, "sfx/./hit.wav");
    // Drops whatever the two good loads logged, so that the count below belongs to the path that
    // leaves the folder.
    Log::TakeCaptured();
    const AudioClipRef outside = Engine::LoadClipAsset(device, "../sfx/hit.wav");
    const std::string log = Log::TakeCaptured();
    // Cleared before the first assertion below, since a failing ASSERT returns from the test and
    // would leave later tests with this folder as their root.
    Engine::Resources::SetRoot({});
    ASSERT_TRUE(hit);
    EXPECT_DOUBLE_EQ(hit->length(), 0.1);
    EXPECT_EQ(again, hit);
    EXPECT_FALSE(outside);
    EXPECT_EQ(CountWarnings(log), 1) << log;
}

}  // namespace
