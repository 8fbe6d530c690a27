#pragma once
#include <cstdint>
#include <vector>

#include "tools/songgen/Arrangement.h"
#include "tools/songgen/Score.h"

// Our singing voice: a glottal pulse train through five formant resonators that follow the vowels of the
// syllables, with consonant onsets, vibrato, a glide into each note and a short silence before the next
// one, so every note starts with a clear attack.
namespace Songgen {

struct VoiceCharacter {
    double formantScale = 1.0;  // vocal tract size: below 1 a larger singer (lower formants)
    double openPhase = 0.42;    // share of a glottal cycle the folds open
    double closePhase = 0.14;   // share they take to close; shorter is brighter
    double tilt = 0.3;          // one-pole low-pass on the source, 0 none to 0.9 dark
    double breath = 0.05;       // aspiration noise level
    double growl = 0.0;         // every second glottal pulse this much weaker: a rough subharmonic
    double jitter = 0.004;      // random period change per cycle, share of the period
    double shimmer = 0.03;      // random amplitude change per cycle
    double vibratoHz = 5.5;
    double vibratoCents = 30;
    double drive = 1.0;           // soft saturation, 1 clean
    double glideMs = 35;          // time to settle on the note's pitch
    double scoopSemitones = 0.6;  // how far below the note a phrase's first note starts
    double brightness = 0.4;      // level of the singer's formant near 3 kHz
    double fallSemitones = 1.0;   // pitch drop at the end of a phrase's long last note
    double air = 1.0;             // level of the source's highs above 3.5 kHz, beside the formants
};

VoiceCharacter BossCharacter(BossVoice voice);
VoiceCharacter PlayerCharacter();

// Renders the notes into a mono track of `frames` samples at kSampleRate. Silence between notes is exact
// zeros. Deterministic for a given seed.
std::vector<float> RenderVoice(const std::vector<SungNote>& notes, const VoiceCharacter& character,
                               std::int64_t frames, std::uint64_t seed);

}  // namespace Songgen
