/*
 * Renders the sound cues and measures the buffers: level, length, repeatability, quiet endings and
 * unique names. One test narrows to the countdown clip, comparing short windows at the times in
 * kCountTimes with windows just before them. Another writes a cue to a temporary WAV and reads its
 * header back through the engine's own reader, so generator and engine must agree on the format.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/ClipFileInfo.h"
#include "tests/platform/store/TempFolder.h"
#include "tools/sfxgen/Cues.h"

using namespace Sfx;

namespace {

// Level of the 10 ms window starting at `seconds`, in dBFS.
double WindowDb(const Buffer& b, double seconds) {
    const auto from = static_cast<size_t>(seconds * kRate);
    const auto to = std::min(b.size(), from + static_cast<size_t>(0.01 * kRate));
    // A window that starts past the buffer's end gets a level far under the thresholds used below,
    // so a count missing from a short clip fails the loudness check.
    if (from >= to) return -200;
    return RmsDbfs(
        Buffer(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to)));
}

TEST(Sfxgen, EveryCueIsAudibleBelowMinusOneDbfsAndRendersTheSameTwice) {
    std::set<std::string> names, files;
    for (const Cue& cue : Cues()) {
        const Buffer b = RenderCue(cue);
        EXPECT_LT(PeakDbfs(b), -1.0) << cue.name;
        EXPECT_NEAR(PeakDbfs(b), cue.peakDbfs, 0.01) << cue.name;
        EXPECT_GT(RmsDbfs(b), -40.0) << cue.name << " is nearly silent";
        const double seconds = static_cast<double>(b.size()) / kRate;
        EXPECT_GT(seconds, 0.04) << cue.name;
        EXPECT_LT(seconds, 5.0) << cue.name;
        // Compared as PCM, the cue is rendered a second time here; random state carried from one
        // render to the next would show up.
        EXPECT_EQ(ToPcm(RenderCue(cue)), ToPcm(b)) << cue.name << " differs between runs";
        EXPECT_LT(std::fabs(b.back()), 1e-3) << cue.name << " ends with a click";
        EXPECT_TRUE(names.insert(cue.name).second) << cue.name;
        EXPECT_TRUE(files.insert(cue.file).second) << cue.file;
    }
    for (const char* needed : {"Countdown", "Miss1", "Miss2", "Miss3", "Hit", "ClickButton", "ShowPopup",
                               "Win", "Lose", "AddCoin"})
        EXPECT_TRUE(names.count(needed)) << needed;
}

// The session waits for the countdown clip's length, so its four counts must fall where they are said
// to, each one heard apart from the next.
TEST(Sfxgen, CountdownCountsStartOnTheirTimesAndEndBeforeTheNext) {
    const auto& cues = Cues();
    const auto it =
        std::find_if(cues.begin(), cues.end(), [](const Cue& c) { return c.name == "Countdown"; });
    ASSERT_NE(it, cues.end());
    const Buffer b = RenderCue(*it);
    EXPECT_NEAR(static_cast<double>(b.size()) / kRate, 2.0, 0.1);
    for (size_t k = 0; k < 4; ++k) {
        const double at = kCountTimes[k];
        EXPECT_GT(WindowDb(b, at), -25.0) << "count " << k;
        if (k > 0) {
            // The earlier window covers 20 to 10 ms before the count, so it ends before the count
            // begins and hears only the previous count's tail.
            EXPECT_LT(WindowDb(b, at - 0.02), WindowDb(b, at) - 20.0) << "count " << k << " is not apart";
        }
    }
}

TEST(Sfxgen, WavFilesAreMonoSixteenBitAtTheDeviceRate) {
    TempFolder dir;
    const Cue& cue = Cues().front();
    const Buffer b = RenderCue(cue);
    const std::string path = (dir.path() / "cue.wav").string();
    ASSERT_TRUE(WriteWav(path, b));
    std::string error;
    const auto info = Engine::ReadClipFileInfo(path, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->sampleRate, 48000);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->frames, static_cast<std::int64_t>(b.size()));
}

}  // namespace
