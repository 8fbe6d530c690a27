/*
 * Turns lists of timing errors into a calibration offset or a suggested change to the stored one.
 * Both decisions start from MeasureSpread, test the count and then the interquartile range, and
 * round the median to whole milliseconds. ErrorsAgainstBeats makes such a list from raw tap times,
 * and no function here keeps state.
 */
#include "gameplay/TimingStats.h"

#include <algorithm>
#include <cmath>

namespace Quavera::GamePlay {

namespace {

// `sorted` must be ascending and not empty, as size() - 1 would wrap at zero. With 16 values and q
// = 0.25, `at` is 3.75, so the result lies three quarters of the way from sorted[3] to sorted[4].
double Quantile(const std::vector<double>& sorted, double q) {
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto low = static_cast<size_t>(std::floor(at));
    const size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
}

}  // namespace

TimingSpread MeasureSpread(std::vector<double> values) {
    TimingSpread s;
    // NaN has to go before the sort, whose ordering it would break; count therefore covers finite
    // values only.
    std::erase_if(values, [](double v) { return !std::isfinite(v); });
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.count = static_cast<int>(values.size());
    s.median = Quantile(values, 0.5);
    s.q1 = Quantile(values, 0.25);
    s.q3 = Quantile(values, 0.75);
    double sum = 0;
    for (double v : values) sum += v;
    s.mean = sum / s.count;
    double squares = 0;
    for (double v : values) squares += (v - s.mean) * (v - s.mean);
    s.sd = std::sqrt(squares / s.count);
    return s;
}

Calibration Calibrate(const std::vector<double>& errorsMs) {
    Calibration c;
    c.spread = MeasureSpread(errorsMs);
    if (c.spread.count < Calibration::kMinTaps) {
        c.refusal =
            "Keep tapping: " + std::to_string(Calibration::kMinTaps - c.spread.count) + " more to go.";
        return c;
    }
    if (c.spread.iqr() > Calibration::kMaxSpreadMs) {
        c.refusal = "Your taps were a little uneven (" +
                    std::to_string(static_cast<int>(std::lround(c.spread.iqr()))) +
                    " ms apart). Try again, tapping right on the beat.";
        return c;
    }
    c.accepted = true;
    c.offsetMs = static_cast<int>(std::lround(c.spread.median));
    return c;
}

std::vector<double> ErrorsAgainstBeats(const std::vector<double>& tapsMs, double firstMs, double periodMs) {
    std::vector<double> errors;
    // The negated test refuses a NaN period along with zero and negative ones.
    if (!(periodMs > 0)) return errors;
    for (double t : tapsMs) {
        if (!std::isfinite(t) || t < firstMs - periodMs / 2) continue;
        // With firstMs 1000, periodMs 500 and a tap at 1740, 1.48 rounds to beat 1 at 1500, an
        // error of 240.
        const double beat = std::round((t - firstMs) / periodMs);
        errors.push_back(t - (firstMs + beat * periodMs));
    }
    return errors;
}

std::optional<OffsetSuggestion> SuggestOffset(const std::vector<double>& errorsMs) {
    OffsetSuggestion s;
    s.spread = MeasureSpread(errorsMs);
    if (s.spread.count < OffsetSuggestion::kMinPresses || s.spread.iqr() > OffsetSuggestion::kMaxSpreadMs)
        return std::nullopt;
    const long rounded = std::lround(s.spread.median);
    if (std::labs(rounded) < OffsetSuggestion::kMinChangeMs) return std::nullopt;
    // A median of 12.4 rounds to 12 and gives a change of -12.
    s.changeMs = static_cast<int>(-rounded);
    return s;
}

}  // namespace Quavera::GamePlay
