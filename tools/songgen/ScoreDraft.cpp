/*
 * Turns the raw lines of a draft into the parts of a score that depend on the whole text: chords
 * with lengths, drum hits and the start beat of each phrase use. FinishScore first checks the
 * header and the bar lengths, then builds progressions and patterns, which fill the maps that
 * Place looks names up in. Place runs last and only on a draft without errors, because it reads
 * phrases and sections without testing them for emptiness. Faults collect in draft.errors rather
 * than stopping the run, so one pass can report several.
 */
#include "tools/songgen/ScoreDraft.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/songgen/Grooves.h"
#include "tools/songgen/ScoreReader.h"
#include "tools/songgen/ScoreWords.h"

namespace Songgen {
namespace {

// Tolerance in beats, or in bars or seconds where those are compared. Lengths such as 2/3 have no
// exact double, so sums that should meet a bar line can miss it by a hair.
constexpr double kEps = 1e-6;
// The game shows a note 4 s before it is due; a note due earlier would appear already on its way.
constexpr double kNoteLeadSeconds = 4.0;

// Splits a 0-based beat of the song into 1-based bar and beat for messages: in 4/4, beat 9.5 is
// bar 3 beat 2.5. The tolerance makes a beat a hair below a bar line count as the start of the
// next bar.
std::string BarBeat(double beatInSong, int beatsPerBar) {
    std::ostringstream out;
    const int bar = static_cast<int>(std::floor(beatInSong / beatsPerBar + kEps));
    out << "bar " << bar + 1 << " beat " << beatInSong - bar * beatsPerBar + 1;
    return out.str();
}

// Splits the words at the bar lines, then turns each bar into chords. The progression is stored
// only when every bar has parsed; the first fault leaves it out.
void FinishChords(ScoreDraft& draft, const PendingChords& c) {
    Progression prog;
    prog.name = c.name;
    prog.line = c.line;
    std::vector<std::vector<std::string>> bars(1);
    for (const std::string& word : c.words) {
        if (word == "|")
            bars.emplace_back();
        else
            bars.back().push_back(word);
    }
    // A closing '|' opens one more bar with nothing in it, which is dropped here. Empty bars
    // elsewhere are errors.
    if (bars.back().empty()) bars.pop_back();
    // Lives across bars, so '-' can hold a chord over a bar line.
    std::optional<Chord> last;
    for (const auto& words : bars) {
        if (words.empty()) {
            draft.Error("chords '" + c.name + "' have an empty bar", c.line);
            return;
        }
        std::vector<Chord> bar;
        // A '-' takes a share like a chord does: in 4/4, "C - G" gives shares of 4/3, so C lasts
        // 8/3 beats and G 4/3.
        const double share = static_cast<double>(draft.score.beatsPerBar) / words.size();
        for (const std::string& word : words) {
            if (word == "-") {
                if (!last) {
                    draft.Error("chords '" + c.name + "' start with '-'; hold a chord that came before",
                                c.line);
                    return;
                }
                // A bar that opens with '-' gets its own copy of the held chord. Its old length is
                // cleared first, so the lengths in each bar still add up to one full bar.
                if (bar.empty()) {
                    bar.push_back(*last);
                    bar.back().beats = 0;
                }
                bar.back().beats += share;
                continue;
            }
            auto chord = Words::ChordSymbol(word, draft.score.keyRoot, draft.score.minor);
            if (!chord) {
                draft.Error("'" + word + "' in chords '" + c.name +
                                "' is not a chord (C Am F#m7 Bbmaj7 G/B, or I vi IV V)",
                            c.line);
                return;
            }
            chord->beats = share;
            bar.push_back(*chord);
            last = *chord;
        }
        prog.bars.push_back(bar);
    }
    draft.score.progressions[c.name] = prog;
}

// Works out where every phrase use starts, and checks placements, overlaps and the song's start.
void Place(ScoreDraft& draft) {
    const int bpb = draft.score.beatsPerBar;
    std::string chords;
    double sectionStart = 0;
    struct Span {
        double start, end;
        int line;
        std::string phrase;
    };
    std::vector<Span> spans[3];
    for (Section& s : draft.score.sections) {
        // The inherited name is written back into the section, so later readers need not search
        // earlier sections for it.
        if (s.chords.empty()) s.chords = chords;
        if (s.chords.empty())
            draft.Error("the first section needs chords=NAME", s.line);
        else if (!draft.score.progressions.count(s.chords))
            draft.Error("no chords named '" + s.chords + "'", s.line);
        chords = s.chords;
        if (!s.drums.empty() && !IsBuiltinGroove(s.drums) && !draft.score.drums.count(s.drums))
            draft.Error("drums '" + s.drums + "' are neither a built-in groove nor defined", s.line);
        // Counts beats from the start of this section, and marks where a use without '@' begins.
        double cursor = 0;
        for (PhraseUse& u : s.uses) {
            if (draft.score.loop && u.part != Part::Lead) {
                draft.Error("nobody sings in a loop; play the melody with 'lead'", u.line);
                continue;
            }
            auto it = draft.score.phrases.find(u.phrase);
            if (it == draft.score.phrases.end()) {
                draft.Error("no phrase named '" + u.phrase + "'", u.line);
                continue;
            }
            double local = cursor;
            if (u.placed) {
                if (u.bar < 1 || u.bar > s.bars || u.beat < 1 || u.beat >= bpb + 1) {
                    std::ostringstream out;
                    out << "@" << u.bar << ":" << u.beat << " lies outside this section of " << s.bars
                        << " bars of " << bpb << " beats";
                    draft.Error(out.str(), u.line);
                    continue;
                }
                // In 4/4, @3:2.5 gives 2 * 4 + 1.5 = 9.5 beats.
                local = (u.bar - 1) * bpb + (u.beat - 1);
            }
            // Only the start must lie inside the section. A phrase may ring on into the next one,
            // subject to the overlap and song end checks below.
            if (local >= s.bars * bpb - kEps) {
                draft.Error("phrase '" + u.phrase + "' would start after the end of its section", u.line);
                continue;
            }
            u.start = sectionStart + local;
            const Phrase& p = it->second;
            // Rounds the end up to a bar line, rests included: 6 beats from 0 in 4/4 move the
            // cursor to 8. Without the tolerance, an end a hair past a bar line would skip a whole
            // bar.
            cursor = std::ceil((local + p.beats) / bpb - kEps) * bpb;
            for (const MelodyNote& n : p.notes) {
                const int key = n.pitch + u.transpose;
                const int low = u.part == Part::Lead ? 24 : 36, high = u.part == Part::Lead ? 108 : 84;
                if (key < low || key > high) {
                    draft.Error(std::string("phrase '") + u.phrase + "' goes out of the range " +
                                    (u.part == Part::Lead ? "C1 to C8" : "C2 to C6 of the voices") + " here",
                                u.line);
                    break;
                }
            }
            // The span runs from the first sounding note to the end of the last, so rests at
            // either edge may overlap another phrase. The index follows the order of Part, as do
            // kWho and the test for the lead below.
            spans[static_cast<int>(u.part)].push_back({u.start + p.notes.front().beat,
                                                       u.start + p.notes.back().beat + p.notes.back().beats,
                                                       u.line, u.phrase});
        }
        sectionStart += s.bars * bpb;
    }
    static const char* kWho[] = {"boss", "player", "lead"};
    for (int part = 0; part < 3; ++part) {
        auto& list = spans[part];
        // Uses can be placed out of order. Once they are sorted by start, comparing neighbours is
        // enough: if any two spans overlap, some neighbouring pair does too.
        std::stable_sort(list.begin(), list.end(),
                         [](const Span& a, const Span& b) { return a.start < b.start; });
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (list[i].start < list[i - 1].end - kEps) {
                std::ostringstream out;
                out << "the " << kWho[part] << " starts '" << list[i].phrase << "' at "
                    << BarBeat(list[i].start, bpb) << " while still on '" << list[i - 1].phrase << "' (line "
                    << list[i - 1].line << ") until " << BarBeat(list[i - 1].end, bpb);
                draft.Error(out.str(), list[i].line);
            }
        }
        for (const Span& sp : list) {
            // By now sectionStart has grown to the length of the whole song.
            if (sp.end > sectionStart + kEps)
                draft.Error("phrase '" + sp.phrase + "' runs past the end of the song", sp.line);
            // The lead (2) is exempt, since it makes no chart notes. The suggested start is
            // rounded up to a whole beat: at 100 BPM, 4 s is 6.67 beats, so beat 7, shown as bar 2
            // beat 4 in 4/4.
            if (part != 2 && BeatSeconds(draft.score, sp.start) < kNoteLeadSeconds - kEps) {
                std::ostringstream out;
                out << "the first sung note comes " << BeatSeconds(draft.score, sp.start)
                    << " s into the song; the game shows notes 4 s ahead, so start singing at 4 s or "
                       "later "
                       "(at this tempo from "
                    << BarBeat(std::ceil(kNoteLeadSeconds * draft.score.bpm / 60.0 - kEps), bpb) << ")";
                draft.Error(out.str(), sp.line);
            }
        }
    }
    bool sung = !spans[0].empty() || !spans[1].empty();
    if (!sung && !draft.score.loop)
        draft.Error("nobody sings: place boss and player phrases in the sections",
                    draft.score.sections.front().line);
}

}  // namespace

void FinishScore(ScoreDraft& draft) {
    if (draft.score.name.empty()) draft.Error("the score has no 'song NAME' line", 1);
    if (draft.score.bpm == 0) draft.Error("the score has no 'tempo BPM' line", 1);
    if (draft.score.dense && !draft.score.cutNote && !draft.score.horizon)
        draft.Error("'dense' needs 'cutnote' or 'horizon': nothing would thin the Hard chart", 1);
    const int stepsPerBar = draft.score.beatsPerBar * 4;
    // Beats after a phrase's last bar line form a bar that no '|' closed, so they are queued
    // before the length check below. A phrase ending in '|' leaves nothing over, and one without
    // bar lines has no tail.
    for (const auto& [name, tail] : draft.tails) {
        const double rest = draft.score.phrases[name].beats - tail.first;
        if (rest > kEps) draft.bars.push_back({name, rest, tail.second});
    }
    for (const PendingBar& b : draft.bars) {
        if (std::fabs(b.beats - draft.score.beatsPerBar) > kEps) {
            std::ostringstream out;
            out << "a bar of phrase '" << b.phrase << "' holds " << b.beats << " beats; a bar of "
                << draft.score.beatsPerBar << "/4 holds " << draft.score.beatsPerBar;
            draft.Error(out.str(), b.line);
        }
    }
    for (const PendingChords& c : draft.chords) FinishChords(draft, c);
    for (const PendingDrumLine& d : draft.drums) {
        DrumPattern& p = draft.score.drums[d.pattern];
        const int steps = static_cast<int>(d.steps.size());
        if (steps % stepsPerBar != 0) {
            std::ostringstream out;
            out << "drum line has " << steps << " steps; a bar of " << draft.score.beatsPerBar << "/4 has "
                << stepsPerBar << " (patterns are whole bars)";
            draft.Error(out.str(), d.line);
            continue;
        }
        // The length is compared only once a hit is stored, as until then it may still be the
        // default 16.
        if (!p.hits.empty() && steps != p.steps)
            draft.Error("all lines of drums '" + p.name + "' must have as many steps", d.line);
        p.steps = steps;
        for (int i = 0; i < steps; ++i) {
            const char c = d.steps[i];
            if (c == 'X' || c == 'x' || c == 'o')
                p.hits.push_back({d.key, i, c == 'X' ? 118 : c == 'x' ? 96 : 58});
        }
    }
    for (const auto& [name, p] : draft.score.drums)
        if (p.hits.empty()) draft.Error("drums '" + name + "' have no hits", p.line);
    // Place takes the first and last note of each phrase it uses, so an empty phrase has to be
    // caught before it runs.
    for (const auto& [name, p] : draft.score.phrases)
        if (p.notes.empty()) draft.Error("phrase '" + name + "' has no notes", p.line);
    if (draft.score.sections.empty()) draft.Error("the score has no sections", 1);
    if (!IsBuiltinGroove(draft.score.groove) && !draft.score.drums.count(draft.score.groove))
        draft.Error("groove '" + draft.score.groove + "' is neither a built-in groove nor a drums pattern",
                    draft.grooveLine);
    // The list also holds the faults found while reading lines, so those keep Place from running
    // as well.
    if (draft.errors.empty()) Place(draft);
}

}  // namespace Songgen
