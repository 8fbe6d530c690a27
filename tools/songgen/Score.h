#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The score of one song as ScoreReader reads it from a .score file (the format is described at the top of
// ScoreReader.cpp). Times inside a phrase are in beats; placements are bars and beats of a section.
namespace Songgen {

enum class SectionKind { Intro, Verse, Prechorus, Chorus, Bridge, Break, Outro };
enum class Part { Boss, Player, Lead };
enum class BossVoice { Gruff, Deep, Raspy, Smooth };

struct Chord {
    int root = 0;            // pitch class, 0 = C
    int bass = 0;            // pitch class of the bass note: the root, or the note after '/'
    std::vector<int> tones;  // semitones above the root, 0 first, ascending
    double beats = 0;        // how long it sounds
};

struct Progression {
    std::string name;
    std::vector<std::vector<Chord>> bars;  // the chords of each bar, filling it
    int line = 0;
};

// A sung syllable split the way the voice needs it: "night" is onset "n", vowel "ah" gliding to "ee", coda
// "t".
struct Syllable {
    std::string onset;   // leading consonants as written, may be empty
    std::string vowel;   // ah, eh, ee, oh, oo, uh
    std::string vowel2;  // second vowel of a diphthong, or empty
    std::string coda;    // trailing consonants as written, may be empty
};

struct MelodyNote {
    int pitch = 60;    // MIDI key, 60 = C4
    double beat = 0;   // start, beats from the start of the phrase
    double beats = 1;  // length in beats
    Syllable syllable;
    int line = 0;
};

struct Phrase {
    std::string name;
    std::vector<MelodyNote> notes;  // sounding notes only, in order, never overlapping
    double beats = 0;               // length including rests
    bool hasWords = false;
    int line = 0;
};

struct DrumHit {
    int key = 36;       // General MIDI drum key
    int step = 0;       // sixteenth of the pattern
    int velocity = 96;  // 1 to 127
};

struct DrumPattern {
    std::string name;
    int steps = 16;  // a whole number of bars of sixteenths
    std::vector<DrumHit> hits;
    int line = 0;
};

// One use of a phrase in a section: who sings (or plays) it, and where it starts.
struct PhraseUse {
    Part part = Part::Boss;
    std::string phrase;
    bool placed = false;  // false: right after the previous use of the section, at the next bar line
    int bar = 1;          // 1-based bar of the section
    double beat = 1;      // 1-based beat of that bar
    int transpose = 0;    // semitones
    int line = 0;
    double start = 0;  // beats from the start of the song, worked out by the reader
};

struct Section {
    SectionKind kind = SectionKind::Verse;
    int bars = 4;
    std::string chords;  // progression name; empty: the previous section's
    std::string drums;   // pattern or groove name; empty: the song's groove
    int energy = 2;      // 1 sparse, 2 steady, 3 full
    std::vector<PhraseUse> uses;
    int line = 0;
};

// General MIDI programs (0-based) of the band; -1 leaves the part out.
struct Band {
    int keys = 0;
    int bass = 33;
    int guitar = -1;
    int pad = 48;
    int lead = -1;
    int arp = -1;
    int kit = 0;  // drum kit program in bank 128
};

struct Score {
    std::string name;
    std::string file;  // as given to the reader, for messages
    int bpm = 0;
    int keyRoot = 0;  // pitch class of the tonic
    bool minor = false;
    int beatsPerBar = 4;
    std::uint64_t seed = 1;
    BossVoice bossVoice = BossVoice::Gruff;
    std::string opponent = "boss";
    std::string groove = "rock";
    std::array<float, 3> speed{1.5f, 1.9f, 2.3f};  // chart scroll speed, Easy Normal Hard
    std::array<float, 3> delayNote{0, 0, 0};       // seconds
    std::array<float, 3> delayMusic{0, 0, 0};      // seconds
    bool cutNote = false;
    std::array<int, 3> cutNoteMs{0, 0, 0};
    bool horizon = false;
    std::array<float, 3> horizonUnits{1, 1, 1};
    bool dense = false;  // Hard adds a chord to every sung tap, for the thinning to take back
    bool loop = false;  // a music loop: band and lead only, no charts; its last bar runs on into its first
    Band band;
    std::map<std::string, Progression> progressions;
    std::map<std::string, Phrase> phrases;
    std::map<std::string, DrumPattern> drums;
    std::vector<Section> sections;
};

}  // namespace Songgen
