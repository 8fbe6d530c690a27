#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "tools/songgen/Score.h"

// The words of the score format: note names, durations, chord symbols, instrument and drum names,
// syllables. Each parser returns nullopt for a word it does not know; the reader adds the line number.
namespace Songgen::Words {

std::optional<int> Pitch(std::string_view word);        // "C4" 60, "F#3" 54, "Bb5" 82
std::optional<double> Duration(std::string_view word);  // beats: w h q e s, a '.' dots, "1.5", "2/3"
// A chord symbol ("Am7", "F#sus4", "C/E") or a Roman numeral in the key ("vi", "bVII", "V7"); beats 0.
std::optional<Chord> ChordSymbol(std::string_view word, int keyRoot, bool minor);
std::optional<int> PitchClass(std::string_view word);  // "C" 0, "F#" 6, "Bb" 10
std::optional<int> Patch(std::string_view word);       // General MIDI program, -1 for "none"
std::optional<int> Kit(std::string_view word);         // drum kit program in bank 128
std::optional<int> Drum(std::string_view word);        // General MIDI drum key
std::optional<Syllable> SyllableOf(std::string_view word);
std::optional<SectionKind> Kind(std::string_view word);
std::optional<BossVoice> Voice(std::string_view word);

// Comma-separated lists of the known words, for error messages.
std::string PatchNames();
std::string KitNames();
std::string DrumNames();

}  // namespace Songgen::Words
