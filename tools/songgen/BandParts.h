#pragma once
#include <vector>

#include "tools/songgen/Rng.h"
#include "tools/songgen/Score.h"

// The band's parts, written one bar at a time: drums, bass, keys, guitar, pad and arpeggio.
namespace Songgen {

enum Channel { kKeys = 0, kBass = 1, kGuitar = 2, kPad = 3, kLead = 4, kArp = 5, kDrums = 9 };

struct BandNote {
    int channel = 0;
    int key = 60;
    int velocity = 90;
    double beat = 0;     // start, beats from the start of the song
    double beats = 1;    // length
    double shiftMs = 0;  // played this much after the beat (strums, rolled chords)
};

struct BarContext {
    int bar = 0;           // in the song, from 0
    int barInSection = 0;  // from 0
    const Section* section = nullptr;
    double startBeat = 0;       // the bar's first beat in the song
    std::vector<Chord> chords;  // filling the bar, in order
    bool lastOfSection = false;
    bool finalBar = false;  // the last bar of the song
    int nextEnergy = 0;     // energy of the section after this one, 0 at the end
    SectionKind nextKind = SectionKind::Outro;
};

class BandParts {
public:
    BandParts(const Score& score, std::uint64_t seed);
    // Picks the variations one section keeps throughout (comping rhythm, fill shapes).
    void StartSection(const Section& section);
    void WriteBar(const BarContext& bar, std::vector<BandNote>& out);

private:
    void Drums(const BarContext& c, std::vector<BandNote>& out);
    void Bass(const BarContext& c, std::vector<BandNote>& out);
    void Keys(const BarContext& c, std::vector<BandNote>& out);
    void Guitar(const BarContext& c, std::vector<BandNote>& out);
    void Pad(const BarContext& c, std::vector<BandNote>& out);
    void Arp(const BarContext& c, std::vector<BandNote>& out);
    void FinalChord(const BarContext& c, std::vector<BandNote>& out);

    const Score& score_;
    Rng rng_;
    int bpb_;
    int keysStyle_ = 0;
    int fillVariant_ = 0;
    std::vector<int> keysVoicing_, padVoicing_, guitarVoicing_;
    int lastBass_ = 36;
};

// Close-position voicing of `chord` with its lowest note in [low, low + 12) and `count` notes, the one
// nearest to `previous` (by summed movement) when given, so chords move smoothly.
std::vector<int> VoiceChord(const Chord& chord, int low, int high, int count,
                            const std::vector<int>& previous);

}  // namespace Songgen
