#pragma once
#include <string>
#include <vector>

#include "tools/songgen/BandRenderer.h"

// The checks every generated song must pass. They read what was written (chart text, decoded audio,
// the voices' own tracks), not the score, so a fault anywhere on the way shows. Each returns one line per
// problem found; empty means passed.
namespace Songgen {

// A chart note as the game reads it from the chart text.
struct ReadNote {
    double strumMs = 0;  // on the note clock
    int lane = 0;
    double sustainMs = 0;
    bool player = false;
};

// Reads the notes of chart JSON text: side from "mustHitSection" and the lane code. False with `error`
// when the text is not a chart.
bool ReadChartNotes(const std::string& text, std::vector<ReadNote>& notes, std::string& error);

// Start times (seconds) of the sounds in a mono track: a sound starts where the signal first rises above
// 50 dB below the track's peak after at least 8 ms below it, provided it reaches 30 dB below the peak
// within 60 ms.
std::vector<double> DetectOnsets(const std::vector<float>& track);

// Every note starts within `toleranceMs` of an onset of its own side's voice. `clockLeadMs` is how far the
// note clock runs ahead of the music.
std::vector<std::string> CheckOnsets(const std::vector<ReadNote>& notes, double clockLeadMs,
                                     const std::vector<double>& bossOnsets,
                                     const std::vector<double>& playerOnsets, double toleranceMs = 5.0);

// No note starts in a lane of its side while an earlier hold in that lane is still down (or at the same
// time as another note there).
std::vector<std::string> CheckHolds(const std::vector<ReadNote>& notes);

// At most maxPerSecond x 4 player notes start within any 4 s.
std::vector<std::string> CheckDensity(const std::vector<ReadNote>& notes, double maxPerSecond);

// Peak below `maxPeakDb` dBFS, no sample at full scale, no NaN.
std::vector<std::string> CheckLevels(const StereoBuffer& audio, double maxPeakDb = -1.0);

// No second of the first `musicSeconds` is quieter than -50 dBFS RMS.
std::vector<std::string> CheckNoGaps(const StereoBuffer& audio, double musicSeconds);

// "1:05.250" for 65.25 s.
std::string Clock(double seconds);

}  // namespace Songgen
