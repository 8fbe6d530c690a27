/*
 * Turns single words of a score into numbers and small structures: key numbers, beats, chords,
 * instrument numbers, section kinds and syllables. Lookups such as Patch and Drum scan constant
 * tables through Find, and the lists of known names are built from those same tables by Names.
 * Pitch splits its word between PitchClass and Number, while ChordSymbol combines PitchClass or
 * RomanDegree with Quality. No function changes shared state, so they can be called in any order,
 * and an unknown word comes back as nullopt.
 */
#include "tools/songgen/ScoreWords.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace Songgen::Words {
namespace {

// One table row. An entry added to a table below is at once accepted by Find and listed by Names,
// so the error text stays in step with the parser.
struct Named {
    const char* name;
    int value;
};

// "none" maps to -1, below the program numbers that start at 0. It is a known word, so callers
// must tell a returned -1 from nullopt, which means the word was not found.
const Named kPatches[] = {
    {"none", -1},        {"piano", 0},         {"brightpiano", 1},   {"epiano", 4},       {"epiano2", 5},
    {"harpsichord", 6},  {"clav", 7},          {"celesta", 8},       {"glockenspiel", 9}, {"musicbox", 10},
    {"vibes", 11},       {"marimba", 12},      {"organ", 16},        {"rockorgan", 18},   {"accordion", 21},
    {"nylon", 24},       {"acoustic", 25},     {"jazzguitar", 26},   {"cleanguitar", 27}, {"mutedguitar", 28},
    {"overdrive", 29},   {"distortion", 30},   {"acousticbass", 32}, {"fingerbass", 33},  {"pickbass", 34},
    {"fretless", 35},    {"slapbass", 36},     {"synthbass", 38},    {"synthbass2", 39},  {"strings", 48},
    {"slowstrings", 49}, {"synthstrings", 50}, {"brass", 61},        {"synthbrass", 62},  {"flute", 73},
    {"squarelead", 80},  {"sawlead", 81},      {"chifflead", 83},    {"charang", 84},     {"fifthslead", 86},
    {"basslead", 87},    {"newage", 88},       {"warmpad", 89},      {"polysynth", 90},   {"bowedpad", 92},
    {"metalpad", 93},    {"halopad", 94},      {"sweeppad", 95},     {"crystal", 98},     {"sitar", 104},
    {"steeldrums", 114},
};

const Named kKits[] = {
    {"standard", 0}, {"room", 8},  {"power", 16}, {"electronic", 24},
    {"tr808", 25},   {"jazz", 32}, {"brush", 40},
};

const Named kDrums[] = {
    {"kick", 36},    {"kick2", 35},  {"snare", 38},    {"snare2", 40},   {"rim", 37},
    {"clap", 39},    {"hat", 42},    {"pedalhat", 44}, {"openhat", 46},  {"crash", 49},
    {"crash2", 57},  {"ride", 51},   {"ridebell", 53}, {"splash", 55},   {"china", 52},
    {"tomhi", 50},   {"tommid", 47}, {"tomlo", 45},    {"tomfloor", 43}, {"tamb", 54},
    {"cowbell", 56}, {"shaker", 82}, {"clave", 75},    {"congahi", 62},  {"congalo", 64},
};

// Compares the whole word and respects case, so "Piano" is not found. The array size is deduced,
// which lets the three tables differ in length.
template <std::size_t N>
std::optional<int> Find(const Named (&table)[N], std::string_view word) {
    for (const Named& n : table)
        if (word == n.name) return n.value;
    return std::nullopt;
}

// Names keep table order, so reordering a table also reorders the list shown to users.
template <std::size_t N>
std::string Names(const Named (&table)[N]) {
    std::string out;
    for (const Named& n : table) {
        if (!out.empty()) out += ", ";
        out += n.name;
    }
    return out;
}

// Accepts a word only if from_chars consumes all of it: "4x" stops at the 'x' and fails, as does a
// value too large for double. Signs and exponents such as "-1" or "1e3" do parse, so each caller
// has to check the range itself.
std::optional<double> Number(std::string_view word) {
    if (word.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Quality suffixes, longest first so "maj7" wins over "m".
const std::pair<const char*, std::vector<int>> kQualities[] = {
    {"7sus4", {0, 5, 7, 10}},  {"madd9", {0, 3, 7, 14}}, {"maj9", {0, 4, 7, 11, 14}},
    {"maj7", {0, 4, 7, 11}},   {"m7b5", {0, 3, 6, 10}},  {"dim7", {0, 3, 6, 9}},
    {"add9", {0, 4, 7, 14}},   {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},
    {"m9", {0, 3, 7, 10, 14}}, {"m7", {0, 3, 7, 10}},    {"m6", {0, 3, 7, 9}},
    {"dim", {0, 3, 6}},        {"aug", {0, 4, 8}},       {"9", {0, 4, 7, 10, 14}},
    {"7", {0, 4, 7, 10}},      {"6", {0, 4, 7, 9}},      {"5", {0, 7}},
    {"m", {0, 3, 7}},          {"", {0, 4, 7}},
};

// Tones are semitones above the root, and 14 is the ninth, an octave plus 2. The suffix must equal
// a table name in full, so no entry can win by matching just a prefix. With minorTriad, the four
// suffixes that would otherwise mean a major third are answered first; others use the table as
// written, so "viim7b5" still gives 0 3 6 10.
std::optional<std::vector<int>> Quality(std::string_view suffix, bool minorTriad) {
    // After a lower-case Roman numeral the triad is minor: "ii7" is a minor seventh, "vi" a minor triad.
    if (minorTriad) {
        if (suffix.empty()) return std::vector<int>{0, 3, 7};
        if (suffix == "7") return std::vector<int>{0, 3, 7, 10};
        if (suffix == "9") return std::vector<int>{0, 3, 7, 10, 14};
        if (suffix == "6") return std::vector<int>{0, 3, 7, 9};
    }
    for (const auto& [name, tones] : kQualities)
        if (suffix == name) return tones;
    return std::nullopt;
}

// Returns a zero-based scale degree, so "IV" and "iv" both give 3. Case is dropped here because
// ChordSymbol reads major or minor from the numeral separately. Empty text and runs such as "iiii"
// give -1.
int RomanDegree(std::string_view roman) {
    static const char* kNumerals[] = {"i", "ii", "iii", "iv", "v", "vi", "vii"};
    std::string lower(roman);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < 7; ++i)
        if (lower == kNumerals[i]) return i;
    return -1;
}

bool IsVowelLetter(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

}  // namespace

// Takes a capital letter with at most one accidental and nothing after it, so callers must cut off
// an octave or chord suffix first.
std::optional<int> PitchClass(std::string_view word) {
    static const int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (word.empty() || word[0] < 'A' || word[0] > 'G') return std::nullopt;
    int pc = kNatural[word[0] - 'A'];
    if (word.size() == 2 && word[1] == '#')
        pc += 1;
    else if (word.size() == 2 && word[1] == 'b')
        pc -= 1;
    else if (word.size() != 1)
        return std::nullopt;
    // Wraps the two spellings that leave 0 to 11: "Cb" is 0 - 1 = -1 and becomes 11, "B#" is 11 +
    // 1 = 12 and becomes 0.
    return (pc + 12) % 12;
}

std::optional<int> Pitch(std::string_view word) {
    std::size_t letters = 1;
    // The accidental is claimed before the octave is read, so "Bb5" splits into "Bb" and "5". A
    // word with nothing left for the octave is rejected.
    if (word.size() > 1 && (word[1] == '#' || word[1] == 'b')) letters = 2;
    if (word.size() <= letters) return std::nullopt;
    const auto pc = PitchClass(word.substr(0, letters));
    const auto octave = Number(word.substr(letters));
    // The range first, NaN included: "C1e300" or "Cnan" cast to int is undefined behaviour.
    if (!pc || !octave || !(*octave >= 0 && *octave <= 8) || *octave != std::trunc(*octave))
        return std::nullopt;
    // Octave 4 starts at 12 * 5 = 60. PitchClass has already wrapped the accidental, so "Cb4"
    // reaches 60 + 11 = 71 here and needs 12 taken off to give 59, just below C4. "B#4" reaches 60
    // and needs 12 added to give 72.
    const int base = 12 * (static_cast<int>(*octave) + 1) + *pc;
    // C-flat and B-sharp belong to the neighbouring octave's key number.
    const int key = base - (word[0] == 'C' && letters == 2 && word[1] == 'b' ? 12 : 0) +
                    (word[0] == 'B' && letters == 2 && word[1] == '#' ? 12 : 0);
    return key;
}

// Tries the letter form, then a fraction, then a plain number. "h." is 2 * 1.5 = 3 beats, "h.." is
// 2 * 1.75 = 3.5, and "2/3" is about 0.667.
std::optional<double> Duration(std::string_view word) {
    static const std::pair<char, double> kLetters[] = {{'w', 4}, {'h', 2}, {'q', 1}, {'e', 0.5}, {'s', 0.25}};
    if (word.empty()) return std::nullopt;
    for (const auto& [letter, beats] : kLetters) {
        if (word[0] != letter) continue;
        const std::string_view dots = word.substr(1);
        if (dots.empty()) return beats;
        if (dots == ".") return beats * 1.5;
        if (dots == "..") return beats * 1.75;
        // A word that starts with a duration letter is never retried as a number, so "q5" and
        // "q..." fail here.
        return std::nullopt;
    }
    const std::size_t slash = word.find('/');
    if (slash != std::string_view::npos) {
        const auto num = Number(word.substr(0, slash));
        const auto den = Number(word.substr(slash + 1));
        // The denominator is checked before the division, so "1/0" is rejected.
        if (!num || !den || *den <= 0 || *num <= 0) return std::nullopt;
        return *num / *den;
    }
    const auto value = Number(word);
    if (!value || *value <= 0) return std::nullopt;
    return value;
}

// keyRoot and minor matter only for Roman numerals; a chord spelled with a note letter ignores
// them. The beats of the chord are not set here.
std::optional<Chord> ChordSymbol(std::string_view word, int keyRoot, bool minor) {
    Chord chord;
    std::string_view rest;
    std::optional<int> bassClass;
    // The bass is cut off first so that both chord forms can carry one. It must be a note name:
    // "C/E" gives root 0 and bass 4, while "V/V" and "C6/9" are rejected.
    const std::size_t slash = word.find('/');
    if (slash != std::string_view::npos) {
        bassClass = PitchClass(word.substr(slash + 1));
        if (!bassClass) return std::nullopt;
        word = word.substr(0, slash);
    }
    if (!word.empty() && word[0] >= 'A' && word[0] <= 'G') {
        std::size_t letters = (word.size() > 1 && (word[1] == '#' || word[1] == 'b')) ? 2 : 1;
        // "Bb" is B-flat, but "Cb5"-like words are rare enough that "b" right after a letter always flattens.
        chord.root = *PitchClass(word.substr(0, letters));
        rest = word.substr(letters);
        const auto tones = Quality(rest, false);
        if (!tones) return std::nullopt;
        chord.tones = *tones;
    } else {
        // Numerals put the accidental in front. A lower-case 'b' cannot be mistaken for a note,
        // since the note branch takes capitals only.
        int shift = 0;
        std::size_t i = 0;
        if (i < word.size() && (word[i] == 'b' || word[i] == '#')) {
            shift = word[i] == 'b' ? -1 : 1;
            ++i;
        }
        // Takes the longest run of numeral letters. No suffix in the table starts with 'i' or 'v',
        // so the split is clear: "vim7" becomes "vi" and "m7".
        std::size_t j = i;
        while (j < word.size() && std::string_view("IViv").find(word[j]) != std::string_view::npos) ++j;
        const std::string_view numeral = word.substr(i, j - i);
        const int degree = RomanDegree(numeral);
        // An empty numeral also gives -1, so this return protects the numeral[0] read below. That
        // first letter alone decides whether the triad is minor.
        if (degree < 0) return std::nullopt;
        const bool lower = std::islower(static_cast<unsigned char>(numeral[0])) != 0;
        static const int kMajorScale[] = {0, 2, 4, 5, 7, 9, 11};
        static const int kMinorScale[] = {0, 2, 3, 5, 7, 8, 10};
        const int step = minor ? kMinorScale[degree] : kMajorScale[degree];
        // In C major "bVII" is 0 + 11 - 1 = 10; in a minor key the seventh step is already 10, so
        // the same word gives 9. The extra + 12 handles "bI" in C, where -1 % 12 stays negative in
        // C++ and must become 11.
        chord.root = ((keyRoot + step + shift) % 12 + 12) % 12;
        const auto tones = Quality(word.substr(j), lower);
        if (!tones) return std::nullopt;
        chord.tones = *tones;
    }
    // Without a slash the bass is the root, so users of the chord always find a bass pitch class.
    chord.bass = bassClass ? *bassClass : chord.root;
    return chord;
}

std::optional<int> Patch(std::string_view word) {
    return Find(kPatches, word);
}
std::optional<int> Kit(std::string_view word) {
    return Find(kKits, word);
}
std::optional<int> Drum(std::string_view word) {
    return Find(kDrums, word);
}
std::string PatchNames() {
    return Names(kPatches);
}
std::string KitNames() {
    return Names(kKits);
}
std::string DrumNames() {
    return Names(kDrums);
}

std::optional<SectionKind> Kind(std::string_view word) {
    static const std::pair<const char*, SectionKind> kKinds[] = {
        {"intro", SectionKind::Intro},         {"verse", SectionKind::Verse},
        {"prechorus", SectionKind::Prechorus}, {"chorus", SectionKind::Chorus},
        {"bridge", SectionKind::Bridge},       {"break", SectionKind::Break},
        {"outro", SectionKind::Outro},
    };
    for (const auto& [name, kind] : kKinds)
        if (word == name) return kind;
    return std::nullopt;
}

std::optional<BossVoice> Voice(std::string_view word) {
    if (word == "gruff") return BossVoice::Gruff;
    if (word == "deep") return BossVoice::Deep;
    if (word == "raspy") return BossVoice::Raspy;
    if (word == "smooth") return BossVoice::Smooth;
    return std::nullopt;
}

// Splits one syllable into onset, vowel and coda by spelling. Only the first vowel run is used and
// everything after it goes to the coda, so "happy" gives "h", "ah", "ppy"; longer words should be
// divided before they get here.
std::optional<Syllable> SyllableOf(std::string_view word) {
    std::string s;
    for (char c : word) {
        // Listed punctuation is skipped, so "don't" is read as "dont". Other non-letters, such as
        // digits and hyphens, reject the whole word.
        if (c == '\'' || c == ',' || c == '.' || c == '!' || c == '?') continue;
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (s.empty()) return std::nullopt;
    // If no vowel is found, v stops at the end: "hmm" becomes all onset with an empty coda, and
    // the vowel stays "uh".
    std::size_t v = 0;
    // A leading 'y' before a vowel is a consonant ("yeah"); elsewhere it counts as a vowel ("my").
    while (v < s.size() &&
           !(IsVowelLetter(s[v]) && !(s[v] == 'y' && v + 1 < s.size() && IsVowelLetter(s[v + 1]))))
        ++v;
    std::size_t c = v;
    while (c < s.size() && IsVowelLetter(s[c])) ++c;
    Syllable out;
    out.onset = s.substr(0, v);
    out.coda = s.substr(c);
    const std::string vowels = s.substr(v, c - v);
    // Each spelling maps to a sung vowel and the one it glides into, empty when it holds steady:
    // "day" is "eh" then "ee". Two-letter spellings must stay ahead of single letters, because the
    // loop below lets a single letter match any pair that starts with it.
    static const std::pair<const char*, std::pair<const char*, const char*>> kVowels[] = {
        {"ee", {"ee", ""}},   {"ea", {"ee", ""}},   {"oo", {"oo", ""}},   {"ou", {"ah", "oo"}},
        {"ow", {"ah", "oo"}}, {"oy", {"oh", "ee"}}, {"oi", {"oh", "ee"}}, {"ay", {"eh", "ee"}},
        {"ai", {"eh", "ee"}}, {"ey", {"eh", "ee"}}, {"ei", {"eh", "ee"}}, {"ie", {"ah", "ee"}},
        {"oa", {"oh", ""}},   {"a", {"ah", ""}},    {"e", {"eh", ""}},    {"i", {"ee", ""}},
        {"o", {"oh", ""}},    {"u", {"oo", ""}},    {"y", {"ah", "ee"}},
    };
    // Longer runs are judged by their first two letters. A pair without its own entry falls back
    // to its first letter: "blue" has "ue", which matches "u" and gives "oo".
    const std::string key = vowels.size() > 2 ? vowels.substr(0, 2) : vowels;
    out.vowel = "uh";
    for (const auto& [letters, pair] : kVowels) {
        if (key == letters || (key.size() == 2 && key[0] == letters[0] && letters[1] == '\0')) {
            out.vowel = pair.first;
            out.vowel2 = pair.second;
            break;
        }
    }
    if (vowels.empty()) out.vowel = "uh";
    // "ah" alone is a written-out vowel: keep the 'h' from becoming a coda.
    if (out.coda == "h") out.coda.clear();
    return out;
}

}  // namespace Songgen::Words
