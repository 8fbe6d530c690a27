/*
 * Checks the reader that finds a clip's length, sample rate and channel count in a WAV or Ogg
 * Vorbis file. The tests write files to a temporary folder and read them back. A refused file
 * gives an empty result and a reason in the error string. The damaged WAV files are cut or patched
 * copies of one good file, so that a case has one thing wrong with it.
 */
#include "platform/audio/ClipFileInfo.h"

#include <gtest/gtest.h>

#include "testing/SoundFiles.h"
#include "tests/platform/store/TempFolder.h"

using Engine::ReadClipFileInfo;

namespace {

TEST(ClipFileInfo, ReadsLengthRateAndChannelsOfWavAndOgg) {
    TempFolder dir;
    struct Case {
        bool ogg;
        std::int64_t frames;
        int rate;
        int channels;
    };
    // Lengths are in frames, not samples: 72000 stereo frames at 48 kHz are 1.5 s but 144000
    // samples. The lengths of 1 and 300 frames check that very short files are not rounded.
    const Case cases[] = {
        {false, 72000, 48000, 2}, {false, 11025, 44100, 1}, {false, 1, 22050, 2},
        {true, 88200, 44100, 2},  {true, 24000, 48000, 1},  {true, 300, 48000, 2},
    };
    for (const auto& c : cases) {
        const auto path = dir.path() / (c.ogg ? "clip.ogg" : "clip.wav");
        const auto wave = SoundFiles::Sine(c.rate);
        ASSERT_TRUE(c.ogg ? SoundFiles::WriteOgg(path, c.frames, c.rate, c.channels, wave)
                          : SoundFiles::WriteWav(path, c.frames, c.rate, c.channels, wave));
        std::string error;
        const auto info = ReadClipFileInfo(path.string(), error);
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->frames, c.frames) << path << " " << c.frames;
        EXPECT_EQ(info->sampleRate, c.rate) << path;
        EXPECT_EQ(info->channels, c.channels) << path;
    }
}

TEST(ClipFileInfo, DamagedOrForeignFilesAreRefusedWithAReason) {
    TempFolder dir;
    const std::vector<char> wav = SoundFiles::WavBytes(100, 48000, 2, SoundFiles::Sine(48000));
    // Overwrites bytes of a copy in place and keeps the file's length, so the offset plus the
    // patch must stay inside the original.
    auto patched = [&](size_t at, std::vector<char> bytes) {
        std::vector<char> out = wav;
        std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
        return out;
    };
    struct Case {
        const char* what;
        std::vector<char> bytes;
    };
    // The offsets follow the plain WAV layout: 12 bytes of RIFF header, the format chunk's size at
    // 16, format tag at 20, channels at 22, rate at 24, block size at 32 and the data chunk at 36.
    // Cutting at 36 therefore leaves a whole format chunk with no data after it. Numbers are
    // little-endian, so {8, 0, 0, 0} claims 8 bytes where PCM needs 16. The Opus case shows that
    // the OggS mark alone is not enough.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}},
        {"header only", std::vector<char>(wav.begin(), wav.begin() + 12)},
        {"no data chunk", std::vector<char>(wav.begin(), wav.begin() + 36)},
        {"ADPCM", patched(20, {2, 0})},
        {"no channels", patched(22, {0, 0})},
        {"rate zero", patched(24, {0, 0, 0, 0})},
        {"block size zero", patched(32, {0, 0})},
        {"format chunk too short", patched(16, {8, 0, 0, 0})},
        {"Ogg without Vorbis",
         {'O', 'g', 'g', 'S', 0,   2,   0,   0,   0,   0,   0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
          1,   19,  'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Ogg page cut short", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto path = dir.path() / "bad.snd";
        ASSERT_TRUE(SoundFiles::WriteBytes(path, c.bytes));
        // Fresh for each case, so a reason left by an earlier one cannot pass for this one.
        std::string error;
        EXPECT_FALSE(ReadClipFileInfo(path.string(), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_FALSE(ReadClipFileInfo((dir.path() / "missing.wav").string(), error));
    EXPECT_FALSE(error.empty());
}

TEST(ClipFileInfo, WavStreamedWithoutASizeUsesTheRestOfTheFile) {
    TempFolder dir;
    std::vector<char> wav = SoundFiles::WavBytes(480, 48000, 2, SoundFiles::Sine(48000));
    // Bytes 40 to 43 hold the size of the data chunk. All ones is what a writer leaves when it
    // cannot go back to fill in the size, so the length has to come from the bytes that follow.
    for (int i = 40; i < 44; ++i) wav[i] = static_cast<char>(0xff);
    const auto path = dir.path() / "streamed.wav";
    ASSERT_TRUE(SoundFiles::WriteBytes(path, wav));
    std::string error;
    const auto info = ReadClipFileInfo(path.string(), error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->frames, 480);
}

TEST(ClipFileInfo, OggCutShortKeepsTheLengthOfItsLastWholePage) {
    TempFolder dir;
    const auto whole = dir.path() / "whole.ogg";
    ASSERT_TRUE(SoundFiles::WriteOgg(whole, 480000, 48000, 2, SoundFiles::Sine(48000)));
    std::ifstream in(whole, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration, and {} stands
    // for the end iterator.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Half of the bytes may end in the middle of a page.
    bytes.resize(bytes.size() / 2);
    const auto half = dir.path() / "half.ogg";
    ASSERT_TRUE(SoundFiles::WriteBytes(half, bytes));
    std::string error;
    const auto info = ReadClipFileInfo(half.string(), error);
    ASSERT_TRUE(info) << error;
    // Where the last whole page ends depends on the encoder, so the length is checked as a range
    // and not as a number.
    EXPECT_GT(info->frames, 0);
    EXPECT_LT(info->frames, 480000);
}

}  // namespace
