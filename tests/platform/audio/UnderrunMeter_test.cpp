/*
 * Feeds an UnderrunMeter made-up callback times and checks how many underruns it counts. Each case
 * lists gaps in units of one buffer, and the test turns them into a running clock and reports
 * every callback through OnBuffer. A new meter per case keeps earlier gaps from carrying over.
 */
#include "platform/audio/UnderrunMeter.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::UnderrunMeter;

namespace {

TEST(UnderrunMeter, CountsOnlyGapsLongerThanWhatTheDriverHolds) {
    // Gaps between callbacks, in buffers of 512 frames at 48 kHz.
    struct Case {
        const char* what;
        std::vector<double> gaps;
        int underruns;
    };
    auto steady = [](double gap, int n) { return std::vector<double>(n, gap); };
    // Takes the vector by value, so calls can be nested to change several gaps; the index must lie
    // within it.
    auto with = [](std::vector<double> gaps, size_t at, double gap) {
        gaps[at] = gap;
        return gaps;
    };
    const Case cases[] = {
        {"steady", steady(1.0, 200), 0},
        {"dummy driver, 6% fast", steady(0.94, 200), 0},
        {"jitter", {0.5, 1.5, 0.5, 1.5, 0.2, 1.8, 1.0, 1.0}, 0},
        {"late but covered by the queue", with(steady(1.0, 50), 25, 2.4), 0},
        {"one stall", with(steady(1.0, 50), 25, 3.0), 1},
        {"two stalls", with(with(steady(1.0, 50), 10, 5.0), 40, 2.8), 2},
        {"back to back, then a double gap", {1.0, 0.0, 2.0, 1.0}, 0},
        {"5% slow for a few buffers", steady(1.05, 10), 0},
        // The two buffers held cover the first callbacks; then a third of a buffer is missing each time.
        {"30% slow: dry every other buffer", steady(1.3, 200), 98},
        {"60% slow: dry every buffer once the queue is spent", steady(1.6, 10), 8},
    };
    constexpr int kRate = 48000, kFrames = 512;
    for (const auto& c : cases) {
        UnderrunMeter meter(kRate);
        double now = 100.0;
        // n gaps need n + 1 callbacks, so the first one comes before the loop.
        meter.OnBuffer(now, kFrames);
        for (double gap : c.gaps) {
            // One buffer is 512 / 48000 s, about 10.7 ms, so the 2.4 gap is 25.6 ms and the 3.0
            // gap 32 ms.
            now += gap * kFrames / kRate;
            meter.OnBuffer(now, kFrames);
        }
        EXPECT_EQ(meter.count(), c.underruns) << c.what;
    }
}

}  // namespace
