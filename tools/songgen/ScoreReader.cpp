// The .score format: one song, written by hand, read line by line.
//
//   A line holds one statement: a keyword and its words, separated by spaces. '#' at the start of a line or
//   after a space starts a comment (so F#4 stays a note). Lines that start with a space or tab belong to
//   the block statement above them (band, drums, phrase, section). Blank lines are ignored.
//
// Header (each once; only song and tempo are required):
//   song NAME              lower-case letters, digits, '-' and '_'; the file is NAME.score
//   tempo BPM              whole beats per minute, 40 to 260
//   key NOTE major|minor   tonic and mode, e.g. "key F# minor"; Roman-numeral chords are read in it (C major)
//   meter N/4              beats per bar, 2/4 to 7/4 (4/4)
//   seed N                 picks the arrangement's variations (fills, comping); same seed, same song (1)
//   boss VOICE             the opponent's singing voice: gruff, deep, raspy or smooth (gruff)
//   opponent NAME          the opponent's character name written into the charts (boss)
//   groove NAME            drums of every section that names none (rock); see "drums" below
//   speed E N H            note scroll speed of the Easy, Normal and Hard charts (1.5 1.9 2.3)
//   delay note E N H       seconds from the countdown's end to the note clock, per difficulty (0 0 0)
//   delay music E N H      seconds from the countdown's end to the music, per difficulty (0 0 0)
//   cutnote E N H          turns the game's cut-note thinning on, distances in milliseconds
//   horizon E N H          turns the horizon thinning on (the song becomes a Mod song), world units
//   dense                  the Hard chart doubles every sung tap with a chord, too many notes for a phone
//                          until the game thins them: needs cutnote or horizon
//   loop                   the score is a music loop (menu music), not a song: nobody sings, only the band
//                          and the lead play, no charts are written, and the music is exactly as long as its
//                          sections, with what rings past the last bar laid over the first, so it repeats
//                          without a seam
//
// band                     the instruments; each indented line is PART PATCH
//     keys piano           parts: keys bass guitar pad lead arp (patch "none" leaves one out) and kit
//     kit standard         defaults: keys piano, bass fingerbass, pad strings, kit standard, others none
//
// chords NAME CHORD...     a progression, bars split by '|'; the chords of a bar share it evenly and '-'
//                          holds the chord before. Symbols: C Am F#m7 Bbmaj7 Gsus4 D7 E5 Cadd9 Bdim C/E, or
//                          Roman numerals in the key: I vi IV V7 ii7 bVII. A section shorter than its
//                          progression plays the first bars; a longer one repeats it.
//
// drums NAME               a drum pattern; each indented line is DRUM STEPS, one character per sixteenth
//     kick  x... x... x... x...      X loud, x normal, o soft, '.' or '-' silent; spaces are ignored.
//     snare .... x... .... x...      A pattern is one or more whole bars long. Drums: kick snare rim clap
//                                    hat openhat pedalhat crash ride tomhi tommid tomlo tomfloor tamb ...
//   Built-in grooves need no definition: rock, four, halftime, ballad, breakbeat, waltz, sparse, none.
//   Every section start gets a crash and every section end a fill, whatever the pattern.
//
// phrase NAME NOTE...      a sung (or played) melody; indented lines continue it
//     words la la ...      optional: one syllable per sounding note ("sing-ing" is two); vowels set the voice
//   A note is PITCH[:LENGTH]: C4 is middle C, F#3, Bb4. "r" rests, "~" holds the note before longer.
//   LENGTH is w h q e s (whole to sixteenth), with '.' for dotted, or beats as "1.5" or "2/3"; a note
//   without one keeps the length before it (a phrase starts with q). '|' marks a bar line; in a phrase
//   with bar lines every bar must hold a full bar, the first and the last too (start with rests for a
//   pickup). Phrases without bar lines are not checked.
//
// section KIND BARS [chords=NAME] [drums=NAME] [energy=1|2|3]
//     boss PHRASE [@BAR[:BEAT]] [+N|-N]
//     player PHRASE [@BAR[:BEAT]] [+N|-N]
//     lead PHRASE [@BAR[:BEAT]] [+N|-N]
//   Sections play in file order. KIND is intro, verse, prechorus, chorus, bridge, break or outro; it sets
//   the default energy (1 sparse: intro break outro; 2 steady: verse prechorus bridge; 3 full: chorus).
//   chords= defaults to the previous section's progression. Each indented line places a phrase: sung by the
//   boss or the player (these become the chart notes), or played by the lead instrument. @BAR:BEAT is
//   1-based within the section (@3 is bar 3, @3:2.5 half a beat after beat 2); without it the phrase starts
//   at the first bar line after the previous one ends. +N/-N transposes by N semitones. One side sings one
//   phrase at a time, and the first sung note must come 4 seconds or more into the song, because the game
//   shows notes 4 seconds before they are due.
#include "tools/songgen/ScoreReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tools/songgen/Grooves.h"
#include "tools/songgen/ScoreDraft.h"
#include "tools/songgen/ScoreWords.h"

namespace Songgen {
namespace {

constexpr double kEps = 1e-6;
constexpr int kMaxErrors = 25;

std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '|') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (c == '|') words.emplace_back("|");
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string StripComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

bool ToInt(std::string_view word, int& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

bool ToFloat(std::string_view word, float& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

bool ValidName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

class Reader {
public:
    explicit Reader(const std::string& file) { score_.file = file; }

    ScoreReadResult Run(std::string_view text) {
        std::istringstream in{std::string(text)};
        std::string raw;
        int number = 0;
        while (std::getline(in, raw) && errors_.size() < kMaxErrors) {
            ++number;
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            const std::string line = StripComment(raw);
            const auto words = Split(line);
            if (words.empty()) continue;
            const bool indented = line[0] == ' ' || line[0] == '\t';
            line_ = number;
            if (indented)
                Inner(words);
            else
                Statement(words);
        }
        FinishScore(draft_);
        ScoreReadResult result;
        std::stable_sort(errors_.begin(), errors_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [lineNo, message] : errors_) {
            std::ostringstream out;
            out << score_.file << ":" << lineNo << ": " << message;
            result.errors.push_back(out.str());
        }
        if (result.errors.empty()) result.score = std::move(score_);
        return result;
    }

private:
    enum class Block { None, Band, Drums, Phrase, Section };

    void Error(const std::string& message, int lineNo = -1) {
        errors_.emplace_back(lineNo < 0 ? line_ : lineNo, message);
    }

    bool Once(const std::string& keyword) {
        if (std::find(seen_.begin(), seen_.end(), keyword) != seen_.end()) {
            Error("'" + keyword + "' is given twice");
            return false;
        }
        seen_.push_back(keyword);
        return true;
    }

    bool Count(const std::vector<std::string>& w, std::size_t n, const std::string& usage) {
        if (w.size() == n) return true;
        Error("expected: " + usage);
        return false;
    }

    bool Three(const std::vector<std::string>& w, std::size_t first, std::array<float, 3>& out,
               const std::string& usage) {
        if (w.size() != first + 3) {
            Error("expected: " + usage);
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            if (!ToFloat(w[first + i], out[i]) || out[i] < 0) {
                Error("'" + w[first + i] + "' is not a number of 0 or more (" + usage + ")");
                return false;
            }
        }
        return true;
    }

    void Statement(const std::vector<std::string>& w) {
        block_ = Block::None;
        const std::string& k = w[0];
        if (k == "song") {
            if (!Once(k) || !Count(w, 2, "song NAME")) return;
            if (!ValidName(w[1]))
                Error("song name '" + w[1] + "' must be lower-case letters, digits, '-' or '_'");
            score_.name = w[1];
        } else if (k == "tempo") {
            if (!Once(k) || !Count(w, 2, "tempo BPM")) return;
            if (!ToInt(w[1], score_.bpm) || score_.bpm < 40 || score_.bpm > 260)
                Error("tempo must be a whole number from 40 to 260, not '" + w[1] + "'");
        } else if (k == "key") {
            if (!Once(k) || !Count(w, 3, "key NOTE major|minor")) return;
            const auto pc = Words::PitchClass(w[1]);
            if (!pc)
                Error("'" + w[1] + "' is not a key note (C, F#, Bb, ...)");
            else
                score_.keyRoot = *pc;
            if (w[2] != "major" && w[2] != "minor")
                Error("the key's mode must be major or minor, not '" + w[2] + "'");
            score_.minor = w[2] == "minor";
        } else if (k == "meter") {
            if (!Once(k) || !Count(w, 2, "meter N/4")) return;
            const std::string& m = w[1];
            int n = 0;
            if (m.size() < 3 || m.substr(m.size() - 2) != "/4" || !ToInt(m.substr(0, m.size() - 2), n) ||
                n < 2 || n > 7)
                Error("meter must be 2/4 to 7/4, not '" + m + "'");
            else
                score_.beatsPerBar = n;
        } else if (k == "seed") {
            int seed = 0;
            if (!Once(k) || !Count(w, 2, "seed N")) return;
            if (!ToInt(w[1], seed) || seed < 0) Error("seed must be a whole number, not '" + w[1] + "'");
            score_.seed = static_cast<std::uint64_t>(seed);
        } else if (k == "boss") {
            if (!Once(k) || !Count(w, 2, "boss gruff|deep|raspy|smooth")) return;
            const auto voice = Words::Voice(w[1]);
            if (!voice)
                Error("boss voice '" + w[1] + "' is not one of gruff, deep, raspy, smooth");
            else
                score_.bossVoice = *voice;
        } else if (k == "opponent") {
            if (!Once(k) || !Count(w, 2, "opponent NAME")) return;
            score_.opponent = w[1];
        } else if (k == "groove") {
            if (!Once(k) || !Count(w, 2, "groove NAME")) return;
            score_.groove = w[1];
            draft_.grooveLine = line_;
        } else if (k == "speed") {
            if (Once(k) && Three(w, 1, score_.speed, "speed EASY NORMAL HARD")) {
                for (float s : score_.speed)
                    if (s < 0.5f || s > 5.0f) Error("scroll speeds must lie from 0.5 to 5");
            }
        } else if (k == "delay") {
            if (w.size() < 2 || (w[1] != "note" && w[1] != "music")) {
                Error("expected: delay note|music EASY NORMAL HARD");
                return;
            }
            if (Once(k + " " + w[1]))
                Three(w, 2, w[1] == "note" ? score_.delayNote : score_.delayMusic,
                      "delay " + w[1] + " E N H");
        } else if (k == "cutnote") {
            std::array<float, 3> ms{};
            if (Once(k) && Three(w, 1, ms, "cutnote EASY NORMAL HARD (milliseconds)")) {
                score_.cutNote = true;
                for (int i = 0; i < 3; ++i) score_.cutNoteMs[i] = static_cast<int>(std::lround(ms[i]));
            }
        } else if (k == "horizon") {
            if (Once(k) && Three(w, 1, score_.horizonUnits, "horizon EASY NORMAL HARD"))
                score_.horizon = true;
        } else if (k == "dense") {
            if (Once(k) && Count(w, 1, "dense")) score_.dense = true;
        } else if (k == "loop") {
            if (Once(k) && Count(w, 1, "loop")) score_.loop = true;
        } else if (k == "band") {
            if (Once(k) && Count(w, 1, "band (then one indented line per part)")) block_ = Block::Band;
        } else if (k == "chords") {
            if (w.size() < 3) {
                Error("expected: chords NAME CHORD...");
                return;
            }
            if (draft_.chords.end() != std::find_if(draft_.chords.begin(), draft_.chords.end(),
                                                    [&](const auto& p) { return p.name == w[1]; }))
                Error("chords '" + w[1] + "' are defined twice");
            draft_.chords.push_back({w[1], {w.begin() + 2, w.end()}, line_});
        } else if (k == "drums") {
            if (!Count(w, 2, "drums NAME (then one indented line per drum)")) return;
            if (score_.drums.count(w[1]) || IsBuiltinGroove(w[1]))
                Error("drums '" + w[1] + "' are defined twice or shadow a built-in groove");
            DrumPattern& p = score_.drums[w[1]];
            p.name = w[1];
            p.line = line_;
            current_ = w[1];
            block_ = Block::Drums;
        } else if (k == "phrase") {
            if (w.size() < 2) {
                Error("expected: phrase NAME NOTE...");
                return;
            }
            if (score_.phrases.count(w[1])) Error("phrase '" + w[1] + "' is defined twice");
            Phrase& p = score_.phrases[w[1]];
            p = Phrase{};
            p.name = w[1];
            p.line = line_;
            current_ = w[1];
            length_ = 1;
            barStart_ = 0;
            block_ = Block::Phrase;
            Notes(p, w, 2);
        } else if (k == "section") {
            SectionHead(w);
        } else {
            Error("unknown statement '" + k +
                  "' (song, tempo, key, meter, seed, boss, opponent, groove, speed, delay, cutnote, horizon, "
                  "loop, band, "
                  "chords, drums, phrase, section)");
        }
    }

    void Inner(const std::vector<std::string>& w) {
        switch (block_) {
            case Block::None:
                Error("this line is indented but belongs to no band, drums, phrase or section");
                break;
            case Block::Band:
                BandLine(w);
                break;
            case Block::Drums:
                DrumLine(w);
                break;
            case Block::Phrase:
                if (w[0] == "words")
                    WordsLine(w);
                else
                    Notes(score_.phrases[current_], w, 0);
                break;
            case Block::Section:
                UseLine(w);
                break;
        }
    }

    void BandLine(const std::vector<std::string>& w) {
        if (!Count(w, 2, "PART PATCH, e.g. \"keys epiano\"")) return;
        Band& b = score_.band;
        if (w[0] == "kit") {
            const auto kit = Words::Kit(w[1]);
            if (!kit)
                Error("unknown drum kit '" + w[1] + "' (" + Words::KitNames() + ")");
            else
                b.kit = *kit;
            return;
        }
        int* slot = w[0] == "keys"     ? &b.keys
                    : w[0] == "bass"   ? &b.bass
                    : w[0] == "guitar" ? &b.guitar
                    : w[0] == "pad"    ? &b.pad
                    : w[0] == "lead"   ? &b.lead
                    : w[0] == "arp"    ? &b.arp
                                       : nullptr;
        if (!slot) {
            Error("unknown band part '" + w[0] + "' (keys, bass, guitar, pad, lead, arp, kit)");
            return;
        }
        const auto patch = Words::Patch(w[1]);
        if (!patch)
            Error("unknown instrument '" + w[1] + "' (" + Words::PatchNames() + ")");
        else
            *slot = *patch;
    }

    void DrumLine(const std::vector<std::string>& w) {
        const auto key = Words::Drum(w[0]);
        if (!key) {
            Error("unknown drum '" + w[0] + "' (" + Words::DrumNames() + ")");
            return;
        }
        std::string steps;
        for (std::size_t i = 1; i < w.size(); ++i) steps += w[i];
        if (steps.empty()) Error("drum '" + w[0] + "' has no steps");
        for (char c : steps)
            if (std::string_view("xXo.-").find(c) == std::string_view::npos) {
                Error(std::string("step '") + c + "' is not X, x, o, '.' or '-'");
                return;
            }
        draft_.drums.push_back({current_, *key, steps, line_});
    }

    void Notes(Phrase& p, const std::vector<std::string>& w, std::size_t first) {
        for (std::size_t i = first; i < w.size(); ++i) {
            const std::string& word = w[i];
            if (word == "|") {
                draft_.bars.push_back({p.name, p.beats - barStart_, line_});
                barStart_ = p.beats;
                draft_.tails[p.name] = {barStart_, line_};
                continue;
            }
            if (word == "words") {
                Error("'words' must start its own indented line");
                return;
            }
            const std::size_t colon = word.find(':');
            const std::string head = word.substr(0, colon);
            if (colon != std::string::npos) {
                const auto d = Words::Duration(word.substr(colon + 1));
                if (!d) {
                    std::ostringstream out;
                    out << "'" << word.substr(colon + 1) << "' in '" << word
                        << "' is not a length (w h q e s, e., 1.5, 2/3)";
                    Error(out.str());
                    continue;
                }
                length_ = *d;
            }
            if (head == "r") {
                p.beats += length_;
            } else if (head == "~") {
                if (p.notes.empty() || p.notes.back().beat + p.notes.back().beats < p.beats - kEps)
                    Error("'~' must follow a note (not a rest)");
                else
                    p.notes.back().beats += length_;
                p.beats += length_;
            } else {
                const auto pitch = Words::Pitch(head);
                if (!pitch) {
                    Error("'" + word + "' is not a note (like C4, F#3, Bb4, r for a rest, ~ to hold)");
                    continue;
                }
                MelodyNote n;
                n.pitch = *pitch;
                n.beat = p.beats;
                n.beats = length_;
                n.line = line_;
                p.notes.push_back(n);
                p.beats += length_;
            }
        }
    }

    void WordsLine(const std::vector<std::string>& w) {
        Phrase& p = score_.phrases[current_];
        std::vector<Syllable> syllables;
        for (std::size_t i = 1; i < w.size(); ++i) {
            std::string part;
            std::istringstream in(w[i]);
            while (std::getline(in, part, '-')) {
                if (part.empty()) continue;
                const auto s = Words::SyllableOf(part);
                if (!s)
                    Error("'" + part + "' is not a sung syllable (letters only)");
                else
                    syllables.push_back(*s);
            }
        }
        if (p.hasWords) Error("phrase '" + p.name + "' has two 'words' lines");
        if (syllables.size() != p.notes.size()) {
            std::ostringstream out;
            out << "phrase '" << p.name << "' has " << p.notes.size() << " notes but " << syllables.size()
                << " syllables; give one syllable per note (split words with '-')";
            Error(out.str());
            return;
        }
        for (std::size_t i = 0; i < syllables.size(); ++i) p.notes[i].syllable = syllables[i];
        p.hasWords = true;
    }

    void SectionHead(const std::vector<std::string>& w) {
        if (w.size() < 3) {
            Error("expected: section KIND BARS [chords=NAME] [drums=NAME] [energy=N]");
            return;
        }
        Section s;
        s.line = line_;
        const auto kind = Words::Kind(w[1]);
        if (!kind)
            Error("section kind '" + w[1] +
                  "' is not intro, verse, prechorus, chorus, bridge, break or outro");
        else
            s.kind = *kind;
        static const int kEnergy[] = {1, 2, 2, 3, 2, 1, 1};
        s.energy = kEnergy[static_cast<int>(s.kind)];
        if (!ToInt(w[2], s.bars) || s.bars < 1 || s.bars > 64)
            Error("bars must be a whole number from 1 to 64, not '" + w[2] + "'");
        for (std::size_t i = 3; i < w.size(); ++i) {
            const std::size_t eq = w[i].find('=');
            const std::string key = w[i].substr(0, eq);
            const std::string value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
            if (value.empty())
                Error("'" + w[i] + "' should be chords=NAME, drums=NAME or energy=N");
            else if (key == "chords")
                s.chords = value;
            else if (key == "drums")
                s.drums = value;
            else if (key == "energy") {
                if (!ToInt(value, s.energy) || s.energy < 1 || s.energy > 3)
                    Error("energy must be 1, 2 or 3");
            } else
                Error("unknown section option '" + key + "' (chords, drums, energy)");
        }
        score_.sections.push_back(s);
        block_ = Block::Section;
    }

    void UseLine(const std::vector<std::string>& w) {
        PhraseUse u;
        u.line = line_;
        if (w[0] == "boss")
            u.part = Part::Boss;
        else if (w[0] == "player")
            u.part = Part::Player;
        else if (w[0] == "lead")
            u.part = Part::Lead;
        else {
            Error("a section line starts with boss, player or lead, not '" + w[0] + "'");
            return;
        }
        if (w.size() < 2) {
            Error("expected: " + w[0] + " PHRASE [@BAR[:BEAT]] [+N|-N]");
            return;
        }
        u.phrase = w[1];
        for (std::size_t i = 2; i < w.size(); ++i) {
            const std::string& word = w[i];
            if (word[0] == '@') {
                const std::size_t colon = word.find(':');
                float beat = 1;
                if (!ToInt(word.substr(1, colon == std::string::npos ? std::string::npos : colon - 1),
                           u.bar) ||
                    (colon != std::string::npos && !ToFloat(word.substr(colon + 1), beat))) {
                    Error("'" + word + "' should be @BAR or @BAR:BEAT, like @3 or @3:2.5");
                    continue;
                }
                u.beat = beat;
                u.placed = true;
            } else if ((word[0] == '+' || word[0] == '-') && ToInt(word.substr(1), u.transpose)) {
                if (word[0] == '-') u.transpose = -u.transpose;
            } else {
                Error("'" + word + "' should be @BAR[:BEAT] or a transposition like +12");
            }
        }
        score_.sections.back().uses.push_back(u);
    }

    ScoreDraft draft_;
    Score& score_ = draft_.score;
    std::vector<std::pair<int, std::string>>& errors_ = draft_.errors;
    std::vector<std::string> seen_;
    Block block_ = Block::None;
    std::string current_;
    double length_ = 1;
    double barStart_ = 0;
    int line_ = 0;
};

}  // namespace

double SongBeats(const Score& score) {
    double beats = 0;
    for (const Section& s : score.sections) beats += s.bars * score.beatsPerBar;
    return beats;
}

ScoreReadResult ReadScore(std::string_view text, const std::string& file) {
    return Reader(file).Run(text);
}

ScoreReadResult ReadScoreFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScoreReadResult r;
        r.errors.push_back(path + ":0: cannot open the score");
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadScore(text.str(), path);
}

}  // namespace Songgen
