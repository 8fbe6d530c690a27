// The player's timing rules: where a set of errors sits and how tight it is, the calibration's refusals,
// and when the result screen suggests an offset.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/TimingStats.h"

using namespace Quavera::GamePlay;

namespace {

std::vector<double> Repeat(std::vector<double> pattern, size_t count) {
    std::vector<double> out;
    for (size_t i = 0; out.size() < count; ++i) out.push_back(pattern[i % pattern.size()]);
    return out;
}

}  // namespace

TEST(TimingSpread, MedianAndInterquartileRangeHoldAgainstOutliers) {
    struct Case {
        std::vector<double> values;
        double median, iqr;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{7}, 7, 0},
        {{10, 20}, 15, 5},
        {{1, 2, 3, 4, 5}, 3, 2},
        {{4, 1, 3, 2, 5}, 3, 2},  // order does not matter
        // One wild tap of 16 (a stumble, a double tap) moves neither the median nor the spread far.
        {{20, 22, 18, 21, 19, 20, 23, 17, 20, 21, 19, 22, 18, 20, 21, 400}, 20, 2},
        {{-300, 20, 22, 18, 21, 19, 20, 23, 17, 20, 21, 19, 22, 18, 20, 21}, 20, 2},
        // Not numbers are left out, not counted as zeros.
        {{NAN, 5, INFINITY, 7}, 6, 1},
    };
    for (const Case& c : cases) {
        const TimingSpread s = MeasureSpread(c.values);
        EXPECT_DOUBLE_EQ(s.median, c.median) << ::testing::PrintToString(c.values);
        EXPECT_NEAR(s.iqr(), c.iqr, 0.5) << ::testing::PrintToString(c.values);
    }
}

TEST(Calibration, TakesTheMedianOfSixteenTapsAndRefusesTooFewOrTooUneven) {
    struct Case {
        std::vector<double> errors;
        bool accepted;
        int offset;
    };
    const std::vector<double> tight = Repeat({-28, -32, -30, -29, -31}, 16);
    std::vector<double> withStumble = tight;
    withStumble[3] = 250;
    const Case cases[] = {
        {Repeat({-30}, 15), false, 0},  // one short of the 16 taps
        {Repeat({-30}, 16), true, -30},
        {tight, true, -30},
        {withStumble, true, -30},
        {Repeat({12.4}, 20), true, 12},
        {Repeat({12.6}, 20), true, 13},
        {Repeat({-20, 20}, 16), false, 0},          // a spread of 40 ms: guessing, not tapping along
        {Repeat({-12, -12, 12, 12}, 16), true, 0},  // a spread of 24 ms passes
    };
    for (const Case& c : cases) {
        const Calibration result = Calibrate(c.errors);
        EXPECT_EQ(result.accepted, c.accepted) << ::testing::PrintToString(c.errors);
        EXPECT_EQ(result.refusal.empty(), c.accepted) << result.refusal;
        if (c.accepted) {
            EXPECT_EQ(result.offsetMs, c.offset) << ::testing::PrintToString(c.errors);
        }
    }
}

TEST(Calibration, TapsAreMeasuredAgainstTheNearestBeat) {
    // Beats at 1000, 1600, 2200 ...: a tap 40 ms late, one 50 ms early, one a full period on, one before
    // the track began.
    const std::vector<double> errors = ErrorsAgainstBeats({1040, 2150, 4000 + 20, 300}, 1000, 600);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_DOUBLE_EQ(errors[0], 40);
    EXPECT_DOUBLE_EQ(errors[1], -50);
    EXPECT_NEAR(errors[2], 20, 1e-9);
}

TEST(OffsetSuggestion, NeedsFiftyTightPressesAndFiveMillisecondsOff) {
    struct Case {
        std::vector<double> errors;
        bool suggested;
        int change;
    };
    const Case cases[] = {
        {Repeat({12}, 49), false, 0},   // too few presses to tell
        {Repeat({12}, 50), true, -12},  // late presses: the clock goes back
        {Repeat({-9, -7, -8}, 60), true, 8},
        {Repeat({4.4}, 80), false, 0},  // rounds to 4: under the 5 ms worth a change
        {Repeat({4.6}, 80), true, -5},
        {Repeat({-5}, 80), true, 5},
        {Repeat({0, 25}, 80), true, -13},         // a spread of 25 ms still counts
        {Repeat({-1, 26, 0, 27}, 80), false, 0},  // 26.5 ms: too loose to trust
    };
    for (const Case& c : cases) {
        const auto s = SuggestOffset(c.errors);
        EXPECT_EQ(s.has_value(), c.suggested) << c.errors.size() << " presses around " << c.errors.front();
        if (s && c.suggested) {
            EXPECT_EQ(s->changeMs, c.change) << c.errors.front();
        }
    }
}
