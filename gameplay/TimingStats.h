#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Quavera::GamePlay {

// Where a set of timing errors (ms, positive late) sits and how tight it is. The spread is the
// interquartile range: a player's stray tap moves it far less than a standard deviation, and a median of
// 16 taps with one of them 200 ms off is still the player's offset.
struct TimingSpread {
    int count = 0;
    double median = 0, q1 = 0, q3 = 0;
    double mean = 0, sd = 0;  // for the result screen's text
    double iqr() const { return q3 - q1; }
};

// Quartiles by linear interpolation between the sorted values; all zero for an empty set.
TimingSpread MeasureSpread(std::vector<double> values);

// The calibration rule: at least kMinTaps taps, and their spread at most kMaxSpreadMs, else refused with a
// line for the player. `offsetMs` is the median error, rounded to 1 ms.
struct Calibration {
    static constexpr int kMinTaps = 16;
    static constexpr double kMaxSpreadMs = 25;
    bool accepted = false;
    int offsetMs = 0;
    TimingSpread spread;
    std::string refusal;  // empty when accepted
};
Calibration Calibrate(const std::vector<double>& errorsMs);

// Each tap's error against the nearest beat of a click track (beats every periodMs from firstMs); taps more
// than half a period before the first beat are left out.
std::vector<double> ErrorsAgainstBeats(const std::vector<double>& tapsMs, double firstMs, double periodMs);

// After a song: the change to the stored audio offset that would centre the player's presses, when at
// least kMinPresses time-rated presses were judged, their spread is at most kMaxSpreadMs and the median
// error rounded to 1 ms is at least kMinChangeMs either way. The song clock adds the audio offset to song
// time, so presses that come late (a positive median) want a negative change.
struct OffsetSuggestion {
    static constexpr int kMinPresses = 50;
    static constexpr double kMaxSpreadMs = 25;
    static constexpr int kMinChangeMs = 5;
    int changeMs = 0;
    TimingSpread spread;
};
std::optional<OffsetSuggestion> SuggestOffset(const std::vector<double>& errorsMs);

}  // namespace Quavera::GamePlay
