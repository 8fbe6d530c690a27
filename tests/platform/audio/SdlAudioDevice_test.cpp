/*
 * Tests the SDL sound device: its clock, voice positions, mixed samples, pausing, clip loading,
 * stretching, and the fallback to the virtual device. The device consumes frames on its own while
 * the test thread runs, so the tests wait for a count of frames and compare positions within
 * bounds. Where exact samples matter, an output tap records what the mixer produces. The tap
 * writes under a mutex, and the tests remove it before they read the recording, which relies on no
 * tap call still running once SetOutputTap(nullptr) has returned.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/audio/ClipFileInfo.h"
#include "platform/engine/Log.h"
#include "testing/SoundFiles.h"
#include "tests/platform/store/TempFolder.h"

using Engine::AudioClipRef;
using Engine::Log;
using Engine::SdlAudioDevice;
using Engine::VoiceId;

namespace {

// Each search starts one character past the last match, so several warnings in one log are counted
// separately and an empty log gives 0.
int CountWarnings(const std::string& log) {
    int n = 0;
    for (size_t at = log.find("warning:"); at != std::string::npos; at = log.find("warning:", at + 1)) ++n;
    return n;
}

// Runs under SDL's dummy driver in ctest, which consumes sound ~6% faster than real time: every wait
// is for frames consumed, with a wall-clock limit only so a stuck device fails instead of hanging.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        device = SdlAudioDevice::Open(error);
        // A skip in SetUp keeps the test body from running, so the tests can use device without a
        // null check.
        if (!device) GTEST_SKIP() << "no sound device: " << error;
    }

    // Takes an absolute frame count. At 48 kHz the 20 s limit is about 960000 frames, so a test
    // has to wait for far fewer than that.
    bool WaitUntilConsumed(std::int64_t frames) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (device->framesConsumed() < frames) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Counts from the moment of the call. A test that measures from an earlier reading uses
    // WaitUntilConsumed, so the time spent in between is not added.
    bool WaitFrames(std::int64_t frames) { return WaitUntilConsumed(device->framesConsumed() + frames); }

    // Writes at 48 kHz, the device's own rate, so no resampling changes the samples. Null means
    // that either the writing or the loading failed, and callers assert it once for both.
    AudioClipRef Wav(const std::string& name, std::int64_t frames, const SoundFiles::Wave& wave) {
        const auto path = dir.path() / name;
        if (!SoundFiles::WriteWav(path, frames, 48000, 2, wave)) return nullptr;
        return device->LoadClip(path.string());
    }

    // Declared before the device so that it is destroyed after it, while the device may still be
    // using the files.
    TempFolder dir;
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, OpensAtFortyEightKilohertzWithSmallBuffersAndConsumesFrames) {
    EXPECT_EQ(device->sampleRate(), 48000);
    EXPECT_EQ(device->name(), "sdl");
    ASSERT_TRUE(WaitFrames(4800));
    // 512 frames are about 10.7 ms at 48 kHz.
    EXPECT_EQ(device->bufferFrames(), 512);
    const Engine::ClockReading reading = device->clock();
    // The clock was read first and the count only now, so the count cannot be behind it.
    EXPECT_GE(device->framesConsumed(), reading.frames);
    EXPECT_GT(reading.hostSeconds, 0.0);
}

TEST_F(SdlAudioDeviceTest, APlayedClipsPositionIsTheFramesConsumedSinceItStarted) {
    const AudioClipRef clip = Wav("long.wav", 3 * 48000, SoundFiles::Sine(48000));
    ASSERT_TRUE(clip);
    // Read before Play, so the voice cannot have started earlier than this count.
    const std::int64_t before = device->framesConsumed();
    const VoiceId voice = device->Play(clip, false, 1.0f, 0.0);
    EXPECT_TRUE(device->IsPlaying(voice));
    ASSERT_TRUE(WaitUntilConsumed(before + 24000));
    // The position is read between two counts because the device keeps running meanwhile: the
    // later count gives the upper bound, the earlier one the lower. With before at 0, both counts
    // at 24064 and 512-frame buffers, the position must lie between 22528 and 23552.
    const std::int64_t low = device->framesConsumed();
    const std::int64_t position = device->PositionFrames(voice);
    const std::int64_t high = device->framesConsumed();
    const int buffer = device->bufferFrames();
    // It starts at the first buffer mixed after Play (two if the main thread held the lock then), and
    // the buffer mixed last is still queued.
    EXPECT_LE(position, high - before - buffer);
    EXPECT_GE(position, low - before - 3 * buffer);
    EXPECT_TRUE(device->IsPlaying(voice));
}

TEST_F(SdlAudioDeviceTest, AClipEndsOnceItsFramesAreConsumed) {
    const AudioClipRef clip = Wav("short.wav", 4800, SoundFiles::Sine(48000));
    ASSERT_TRUE(clip);
    const std::int64_t before = device->framesConsumed();
    const VoiceId voice = device->Play(clip, false, 1.0f, 0.0);
    ASSERT_TRUE(device->IsPlaying(voice));
    // The four extra buffers (2048 frames) cover the wait for the first mix, the buffer in which
    // the clip ends part way, and the one still queued.
    ASSERT_TRUE(WaitUntilConsumed(before + 4800 + 4 * device->bufferFrames()));
    EXPECT_FALSE(device->IsPlaying(voice));
    // A finished voice reads 0, not its last frame.
    EXPECT_EQ(device->PositionFrames(voice), 0);
}

TEST_F(SdlAudioDeviceTest, TheMixIsTheClipSampleForSampleFromItsStartFrame) {
    constexpr std::int64_t kFrames = 1000;
    // The ramp gives a known value for each frame, so a skipped or repeated frame shows up as a
    // mismatch.
    const AudioClipRef clip = Wav("ramp.wav", kFrames, SoundFiles::RampAt);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->frames(), kFrames);
    struct Case {
        bool loop;
        std::int64_t start;
    };
    const Case cases[] = {{false, 0}, {false, 700}, {true, 0}, {true, 700}};
    for (const auto& c : cases) {
        std::vector<std::int16_t> mixed;
        std::mutex mutex;
        device->SetOutputTap([&](const std::int16_t* samples, int frames) {
            std::lock_guard lock(mutex);
            // Samples are interleaved left and right, so 2 * i is the left sample of frame i.
            for (int i = 0; i < frames; ++i) mixed.push_back(samples[2 * i]);
        });
        // Records some silence before Play, so the start of the voice can be found in the
        // recording.
        ASSERT_TRUE(WaitFrames(device->bufferFrames()));
        // The start goes through seconds and back: 700 / 48000 is about 0.01458 s, and the device
        // has to land on frame 700 again, not next to it.
        const VoiceId voice = device->Play(clip, c.loop, 1.0f, static_cast<double>(c.start) / 48000);
        // 4000 frames plus four buffers hold the three rounds compared for a loop, with room for
        // the delay before the voice starts.
        ASSERT_TRUE(WaitFrames(4 * kFrames + 4 * device->bufferFrames()));
        device->SetOutputTap(nullptr);
        device->Stop(voice);

        // The first sample that is not 0 is taken as the start of the clip, so RampAt must not be
        // 0 at frames 0 and 700.
        const auto first = std::find_if(mixed.begin(), mixed.end(), [](std::int16_t s) { return s != 0; });
        ASSERT_NE(first, mixed.end()) << "loop " << c.loop << " start " << c.start;
        // The tap delivers whole buffers, so the index in the recording modulo the buffer size is
        // the place within a buffer.
        EXPECT_EQ((first - mixed.begin()) % device->bufferFrames(), 0) << "starts on a buffer boundary";
        // Starting at 700 without a loop leaves 300 frames to hear; a loop is followed for three
        // full lengths.
        const std::int64_t heard = c.loop ? 3 * kFrames : kFrames - c.start;
        // One frame more than is heard, because the frame after the end is read below.
        ASSERT_GE(mixed.end() - first, heard + 1);
        int wrong = 0;
        for (std::int64_t i = 0; i < heard; ++i) {
            // A loop wraps to frame 0 and not to its start frame: with start 700, i = 300 expects
            // RampAt(0). The counter limits the output to three messages per case.
            if (first[i] != SoundFiles::RampAt((c.start + i) % kFrames) && wrong++ < 3)
                ADD_FAILURE() << "frame " << i << " is " << first[i] << "; loop " << c.loop << " start "
                              << c.start;
        }
        if (!c.loop) {
            EXPECT_EQ(first[heard], 0) << "ends after its last frame; start " << c.start;
        }
    }
}

TEST_F(SdlAudioDeviceTest, PausedVoicesHoldTheirPosition) {
    const AudioClipRef clip = Wav("long.wav", 5 * 48000, SoundFiles::Sine(48000));
    ASSERT_TRUE(clip);
    // First the voice alone is paused, then the whole device. The clip's 5 s are far more than the
    // roughly 22000 frames a round takes, so it cannot end by itself.
    for (const bool master : {false, true}) {
        const VoiceId voice = device->Play(clip, false, 1.0f, 0.0);
        ASSERT_TRUE(WaitFrames(9600));
        if (master)
            device->SetPaused(true);
        else
            device->Pause(voice);
        // Lets buffers that were mixed before the pause play out, so the position has settled when
        // it is read. The device must go on consuming frames while paused, or this wait would time
        // out.
        ASSERT_TRUE(WaitFrames(4 * device->bufferFrames()));
        const std::int64_t held = device->PositionFrames(voice);
        ASSERT_TRUE(WaitFrames(10 * device->bufferFrames()));
        EXPECT_EQ(device->PositionFrames(voice), held) << "master " << master;
        EXPECT_GT(held, 0) << "master " << master;
        EXPECT_EQ(device->IsPlaying(voice), master) << "the master pause leaves voices playing";
        if (master)
            device->SetPaused(false);
        else
            device->Resume(voice);
        ASSERT_TRUE(WaitFrames(10 * device->bufferFrames()));
        EXPECT_GT(device->PositionFrames(voice), held) << "master " << master;
        device->Stop(voice);
    }
}

TEST_F(SdlAudioDeviceTest, LoadsOggAndWavOncePerPathAtTheDeviceRate) {
    const auto ogg = dir.path() / "song.ogg";
    const auto wav = dir.path() / "hit.wav";
    ASSERT_TRUE(SoundFiles::WriteOgg(ogg, 72000, 48000, 2, SoundFiles::Sine(48000)));
    // Mono and at 44.1 kHz, so loading has to convert it, unlike the song above.
    ASSERT_TRUE(SoundFiles::WriteWav(wav, 44100, 44100, 1, SoundFiles::Sine(44100)));
    const AudioClipRef song = device->LoadClip(ogg.string());
    ASSERT_TRUE(song);
    std::string error;
    EXPECT_EQ(song->frames(), Engine::ReadClipFileInfo(ogg.string(), error)->frames)
        << "the virtual device reads the same length from the header";
    // Compares the references: a second load of a path gives the same clip, not an equal copy.
    EXPECT_EQ(device->LoadClip(ogg.string()), song);
    const AudioClipRef hit = device->LoadClip(wav.string());
    ASSERT_TRUE(hit);
    // One second stays one second, 44100 frames becoming about 48000. The tolerance leaves room
    // for what the resampler does at the edges.
    EXPECT_NEAR(hit->frames(), 48000, 64) << "resampled from 44.1 kHz";

    Log::TakeCaptured();
    EXPECT_FALSE(device->LoadClip((dir.path() / "missing.ogg").string()));
    // Asked for twice on purpose: both loads fail, but a path is reported once.
    EXPECT_FALSE(device->LoadClip((dir.path() / "missing.ogg").string()));
    EXPECT_EQ(CountWarnings(Log::TakeCaptured()), 1);
}

// Decoding a song must not hold the mixer: the sound already playing goes on while it loads, and the
// song plays back as libvorbisfile decodes it, left and right in place.
TEST_F(SdlAudioDeviceTest, OggDecodesAwayFromTheMixerAndPlaysAsDecoded) {
    const auto song = dir.path() / "song.ogg";
    ASSERT_TRUE(SoundFiles::WriteOgg(song, 60 * 48000, 48000, 2, SoundFiles::Sine(48000, 330.0)));
    const AudioClipRef loop = Wav("loop.wav", 4800, SoundFiles::Sine(48000));
    ASSERT_TRUE(loop);
    const VoiceId background = device->Play(loop, true, 0.5f, 0.0);
    // Atomic because the tap runs on the mixer's side while this thread is inside LoadClip.
    std::atomic<bool> loading{false};
    std::atomic<int> mixedWhileLoading{0};
    device->SetOutputTap([&](const std::int16_t*, int) {
        if (loading) ++mixedWhileLoading;
    });
    // Makes sure the mixer is running before the load is timed against it.
    ASSERT_TRUE(WaitFrames(4 * device->bufferFrames()));
    loading = true;
    const AudioClipRef clip = device->LoadClip(song.string());
    loading = false;
    device->SetOutputTap(nullptr);
    device->Stop(background);
    ASSERT_TRUE(clip);
    // 60 s of Vorbis take tens of ms to decode, several buffers of 10.7 ms.
    EXPECT_GE(mixedWhileLoading.load(), 2) << "the mixer waited for the decoder";
    std::string error;
    EXPECT_EQ(clip->frames(), Engine::ReadClipFileInfo(song.string(), error)->frames);

    std::vector<std::int16_t> expected;
    {
        // Decodes the reference with libvorbisfile directly, independent of the device.
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(song.string().c_str(), &vf), 0);
        char buffer[8192];
        int section = 0;
        while (expected.size() < 2 * 48000) {
            // Asks for little-endian, 16-bit, signed samples. One call returns only part of the
            // stream, and its result is a number of bytes, hence got / 2 samples. The loop stops
            // after about one second of stereo, which is more than is compared.
            const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
            if (got <= 0) break;
            const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
            expected.insert(expected.end(), samples, samples + got / 2);
        }
        // Also closes the file that ov_fopen opened.
        ov_clear(&vf);
    }
    std::vector<std::int16_t> mixed;
    std::mutex mutex;
    device->SetOutputTap([&](const std::int16_t* samples, int frames) {
        std::lock_guard lock(mutex);
        mixed.insert(mixed.end(), samples, samples + 2 * frames);
    });
    const VoiceId voice = device->Play(clip, false, 1.0f, 0.0);
    // About 26000 frames are recorded for the 20000 compared, which leaves room for the delay
    // before the voice starts.
    ASSERT_TRUE(WaitFrames(24000 + 4 * device->bufferFrames()));
    device->SetOutputTap(nullptr);
    device->Stop(voice);
    const auto first = std::find_if(mixed.begin(), mixed.end(), [](std::int16_t s) { return s != 0; });
    ASSERT_NE(first, mixed.end());
    // Dividing and multiplying by 2 rounds down to a left sample: index 1025 becomes 1024. Without
    // it the two channels could be compared crosswise.
    const auto start = (first - mixed.begin()) / 2 * 2;  // the frame, in case its left sample is 0
    const auto leading =
        std::find_if(expected.begin(), expected.end(), [](std::int16_t s) { return s != 0; });
    ASSERT_NE(leading, expected.end());
    // The decoded song may itself begin with zeros, so it is lined up at its first audible frame
    // in the same way as the recording.
    const auto skip = (leading - expected.begin()) / 2 * 2;
    // Counted in samples: 20000 frames of two channels.
    constexpr std::ptrdiff_t kCompared = 2 * 20000;
    ASSERT_GE(static_cast<std::ptrdiff_t>(mixed.size()) - start, kCompared);
    ASSERT_GE(static_cast<std::ptrdiff_t>(expected.size()) - skip, kCompared);
    int wrong = 0;
    for (std::ptrdiff_t i = 0; i < kCompared; ++i) {
        if (mixed[start + i] != expected[skip + i] && wrong++ < 3)
            ADD_FAILURE() << "sample " << i << " is " << mixed[start + i] << ", decoded "
                          << expected[skip + i];
    }

    const auto mono = dir.path() / "mono.ogg";
    ASSERT_TRUE(SoundFiles::WriteOgg(mono, 44100, 44100, 1, SoundFiles::Sine(44100)));
    const AudioClipRef resampled = device->LoadClip(mono.string());
    ASSERT_TRUE(resampled);
    EXPECT_NEAR(resampled->frames(), 48000, 64) << "one second at 44.1 kHz is one second at 48 kHz";

    const auto broken = dir.path() / "broken.ogg";
    // Begins with the Ogg mark but holds no valid page, so the load has to fail on the content and
    // not on a missing file.
    std::vector<char> bytes = {'O', 'g', 'g', 'S'};
    bytes.resize(4096, 'x');
    ASSERT_TRUE(SoundFiles::WriteBytes(broken, bytes));
    Log::TakeCaptured();
    EXPECT_FALSE(device->LoadClip(broken.string()));
    EXPECT_EQ(CountWarnings(Log::TakeCaptured()), 1);
}

TEST_F(SdlAudioDeviceTest, ASecondDeviceCannotOpenAndTheFactoryFallsBackToTheVirtualOne) {
    std::string error;
    // The fixture's device is still open, which is what makes this second one fail.
    EXPECT_FALSE(SdlAudioDevice::Open(error));
    EXPECT_FALSE(error.empty());
    Log::TakeCaptured();
    // With false the factory tries the sound device first and warns when it has to fall back. With
    // true it gives the virtual one.
    const auto fallback = Engine::OpenAudioDevice(false);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->name(), "virtual");
    EXPECT_EQ(CountWarnings(Log::TakeCaptured()), 1);
    EXPECT_EQ(Engine::OpenAudioDevice(true)->name(), "virtual");
}

// Does not use the fixture, so no device is open and it is the driver name that makes the opening
// fail.
TEST(OpenAudioDevice, WithoutASoundDriverTheGamePlaysOnTheVirtualDeviceAfterOneWarning) {
    const char* was = getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv. The optional keeps a variable
    // that was unset apart from one that was set but empty.
    const std::optional<std::string> previous = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::TakeCaptured();
    const auto device = Engine::OpenAudioDevice(false);
    const std::string log = Log::TakeCaptured();
    // Restored before the first ASSERT, because a failed ASSERT leaves the function and later
    // tests would inherit the bad driver.
    if (previous)
        setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->name(), "virtual");
    EXPECT_EQ(CountWarnings(log), 1) << log;
}

// Practice's slowed music is a clip of the device like any other, exactly as long as the clock expects.
TEST_F(SdlAudioDeviceTest, AStretchedClipIsTheSpanSlowedToTheFrame) {
    const AudioClipRef clip = Wav("song.wav", 4 * 48000, SoundFiles::Sine(48000));
    ASSERT_TRUE(clip);
    for (const double tempo : {0.5, 0.75, 1.0}) {
        const AudioClipRef slowed = device->Stretch(clip, 1.0, 3.0, tempo);
        ASSERT_TRUE(slowed) << tempo;
        EXPECT_EQ(slowed->owner(), device.get());
        // The span is 2 s or 96000 frames, so tempo 0.5 gives 192000, 0.75 gives 128000 and 1.0
        // leaves 96000.
        EXPECT_EQ(slowed->frames(), std::llround(2 * 48000 / tempo)) << tempo;
    }
    // The clip lasts 4 s, so 3 to 9 becomes 3 to 4: 48000 frames, doubled by the tempo of 0.5.
    EXPECT_EQ(device->Stretch(clip, 3.0, 9.0, 0.5)->frames(), 2 * 48000) << "clamped to the clip";
    EXPECT_FALSE(device->Stretch(clip, 5.0, 9.0, 0.5)) << "nothing of the clip in it";
    EXPECT_FALSE(device->Stretch(nullptr, 0.0, 1.0, 0.5));
    // The stretched clip is a temporary, so the test holds no reference to it once Play has
    // returned.
    const VoiceId voice = device->Play(device->Stretch(clip, 0.0, 1.0, 0.5), false, 1.0f, 0);
    EXPECT_NE(voice, Engine::kNoVoice);
    device->Stop(voice);
}

}  // namespace
