// The timing test's click track: every click starts on its beat's own sample, at full level, so a tap
// is measured against the moment the click is heard and not a ramp before it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/ClickTrack.h"

TEST(ClickTrack, EachClickStartsOnItsBeatWithSilenceBetween) {
    for (const int rate : {44100, 48000}) {
        Engine::ClickTrack track;
        track.sampleRate = rate;
        track.beats = 24;
        const auto pcm = track.Render();
        EXPECT_EQ(pcm.size(), static_cast<size_t>(std::ceil(track.lengthSeconds() * rate)));
        for (int b = 0; b < track.beats; ++b) {
            const auto at = static_cast<size_t>(std::llround((track.firstBeatMs + b * 600.0) / 1000 * rate));
            EXPECT_EQ(pcm[at - 1], 0) << "beat " << b << " at " << rate;
            EXPECT_GT(pcm[at], 20000) << "beat " << b << " at " << rate;
            EXPECT_EQ(pcm[at + static_cast<size_t>(0.3 * rate)], 0) << "beat " << b;
        }
    }
}
