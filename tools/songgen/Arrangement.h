#pragma once
#include <cstdint>
#include <vector>

#include "tools/songgen/Score.h"

// A score laid out in time: the band as MIDI events at sample frames, and the sung notes of each side.
namespace Songgen {

constexpr int kSampleRate = 48000;

enum class MidiType { Program, Control, NoteOff, NoteOn };  // the order events of one frame are sent in

struct MidiEvent {
    std::int64_t frame = 0;
    MidiType type = MidiType::NoteOn;
    int channel = 0;
    int data1 = 0;  // key, controller or program
    int data2 = 0;  // velocity or controller value; for Program the bank
};

struct SungNote {
    double start = 0;       // seconds from the start of the music
    double end = 0;         // seconds; the voice falls silent a little before
    int pitch = 60;         // MIDI key, transposition applied
    float velocity = 0.8f;  // 0 to 1
    Syllable syllable;
    bool phraseStart = false;
    bool phraseEnd = false;
    double beat = 0;   // start in beats from the start of the song
    double beats = 1;  // length in beats
    int line = 0;      // score line of the phrase's placement
};

struct Arrangement {
    std::vector<MidiEvent> band;  // sorted by frame, then by type
    std::vector<SungNote> boss;   // in time order, never overlapping
    std::vector<SungNote> player;
    std::int64_t frames = 0;      // length of the music, ring-out included
    std::int64_t loopFrames = 0;  // a loop's length, where its first bar comes round again; 0 for a song
    int bars = 0;
    double secondsPerBeat = 0.5;
};

// Lays out a checked score (as ScoreReader returns it). Deterministic: the score's seed drives every choice.
Arrangement Arrange(const Score& score);

inline std::int64_t SecondsToFrame(double seconds) {
    return static_cast<std::int64_t>(seconds * kSampleRate + 0.5);
}

}  // namespace Songgen
