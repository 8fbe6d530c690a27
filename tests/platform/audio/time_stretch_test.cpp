#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/audio/ClickTrack.h"
#include "platform/audio/TimeStretch.h"

using Engine::TimeStretch;

namespace {

constexpr int kRate = 48000;

std::vector<std::int16_t> Sine(double hz, double seconds, int channels) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<std::int16_t> pcm(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[i * channels + c] = static_cast<std::int16_t>(
                std::lround(std::sin(2 * std::numbers::pi * hz * i / kRate) * 16000));
    return pcm;
}

// Upward zero crossings per second of channel 0, over the middle half (away from the ends' ramps).
double CrossingsPerSecond(const std::vector<std::int16_t>& pcm, int channels) {
    const std::size_t frames = pcm.size() / channels;
    const std::size_t from = frames / 4, to = frames * 3 / 4;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (pcm[(i - 1) * channels] < 0 && pcm[i * channels] >= 0) ++crossings;
    return crossings * static_cast<double>(kRate) / static_cast<double>(to - from);
}

TEST(TimeStretch, KeepsThePitchAndStretchesTheLengthExactly) {
    for (const int channels : {1, 2}) {
        const std::vector<std::int16_t> sine = Sine(440, 2.0, channels);
        const std::size_t frames = sine.size() / channels;
        for (const double tempo : {0.5, 0.75, 1.0}) {
            const std::vector<std::int16_t> out =
                TimeStretch::Whole(sine.data(), frames, kRate, channels, tempo);
            EXPECT_EQ(out.size(), static_cast<std::size_t>(std::llround(frames / tempo)) * channels)
                << tempo << " on " << channels;
            EXPECT_NEAR(CrossingsPerSecond(out, channels), 440, 440 * 0.01) << tempo << " on " << channels;
        }
    }
}

// The clock says chart ms = stretched ms x tempo, so a click at beat b must be heard at b / tempo, near
// enough for the notes to look on it (the segments move a beat by up to 10 ms).
TEST(TimeStretch, KeepsEachBeatWhereTheSlowedClockPutsIt) {
    Engine::ClickTrack track;
    track.beats = 16;
    const std::vector<std::int16_t> clicks = track.Render();
    for (const double tempo : {0.5, 0.75}) {
        const std::vector<std::int16_t> out =
            TimeStretch::Whole(clicks.data(), clicks.size(), kRate, 1, tempo);
        for (int b = 0; b < track.beats; ++b) {
            const double beatMs = track.firstBeatMs + b * track.periodMs();
            const auto expected = static_cast<std::size_t>(beatMs / tempo * kRate / 1000);
            // The loudest sample within 40 ms of where the beat belongs.
            std::size_t from = expected - kRate / 25, loudest = from;
            for (std::size_t i = from; i < expected + kRate / 25 && i < out.size(); ++i)
                if (std::abs(out[i]) > std::abs(out[loudest])) loudest = i;
            const double errorMs =
                (static_cast<double>(loudest) - static_cast<double>(expected)) * 1000 / kRate;
            EXPECT_GT(std::abs(out[loudest]), 8000) << "beat " << b << " at " << tempo;
            EXPECT_LT(std::abs(errorMs), 12.0) << "beat " << b << " at " << tempo;
        }
    }
}

// Loading the library must not change how the rest of the game computes (it turns denormals off).
TEST(TimeStretch, LeavesTheProcessFloatingPointModeAlone) {
    TimeStretch stretch(kRate, 2, 0.75);
    volatile float tiny = std::numeric_limits<float>::denorm_min();
    EXPECT_NE(tiny * 1.0f, 0.0f);
}

TEST(TimeStretch, ClearDropsWhatWasHeldBackAndTempoIsClamped) {
    const std::vector<std::int16_t> sine = Sine(440, 0.5, 1);
    TimeStretch stretch(kRate, 1, 0.75);
    stretch.Put(sine.data(), sine.size());
    stretch.Clear();
    stretch.Finish();
    std::vector<std::int16_t> out;
    stretch.Take(out, 1 << 16);
    for (const std::int16_t s : out) ASSERT_EQ(s, 0);
    EXPECT_EQ(TimeStretch(kRate, 1, 0.1).tempo(), 0.5);
    EXPECT_EQ(TimeStretch(kRate, 1, 2.0).tempo(), 1.0);
}

}  // namespace
