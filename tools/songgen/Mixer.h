#pragma once
#include <vector>

#include "tools/songgen/BandRenderer.h"

// The mix: band and the two voices brought to set levels, the voices panned apart with a little reverb,
// the band ducked slightly under the singing, then a look-ahead limiter and the final fade.
namespace Songgen {

struct MixSettings {
    double bandRmsDb = -21;     // gated RMS of the band stem before the sum, dBFS
    double voiceRmsDb = -17.5;  // gated RMS of each voice where it sings, dBFS
    double bossPan = -0.18;     // -1 left to 1 right
    double playerPan = 0.18;
    double voiceReverb = 0.16;  // wet level of the voices' reverb
    double duckDb = 2.0;        // how far the band dips while a voice sings
    double masterRmsDb = -15;   // gated RMS of the sum before the limiter
    double ceilingDb = -2.0;    // the limiter's ceiling; Vorbis adds up to about 0.5 dB to peaks
    double fadeOutSeconds = 2.5;
    // A loop of this many frames (0: a song): what rings past its end is laid over its start, the limiter
    // runs round the seam, and there is no fade.
    std::size_t loopFrames = 0;
};

StereoBuffer Mix(const StereoBuffer& band, const std::vector<float>& boss, const std::vector<float>& player,
                 const MixSettings& settings = {});

// RMS in dBFS over the 50 ms blocks no more than 45 dB below the loudest block (both channels).
double GatedRmsDb(const std::vector<float>& left, const std::vector<float>& right);

// Holds every sample within +-ceiling (linear) by gain riding: the gain falls ahead of each peak within
// `lookaheadFrames` and recovers with a `releaseSeconds` time constant.
void Limit(StereoBuffer& buffer, double ceiling, int lookaheadFrames, double releaseSeconds);
// Limit for a loop: the gain is worked out as if the loop played round and round, so it agrees across the
// seam.
void LimitRound(StereoBuffer& buffer, double ceiling, int lookaheadFrames, double releaseSeconds);

}  // namespace Songgen
