/*
 * Turns a score into a timeline of band events and sung notes. Arrange works out the lengths, puts
 * the channel settings at frame 0 and has BandParts write the bars in order, since its parts carry
 * state from one bar to the next. Phrases placed in the sections then become sung notes for the
 * boss or the player, or lead notes in the band. Band notes stay in beats until AddNoteEvents
 * turns them into on and off events at sample frames, and a last sort puts settings and notes into
 * playing order.
 */
#include "tools/songgen/Arrangement.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/songgen/BandParts.h"
#include "tools/songgen/Rng.h"
#include "tools/songgen/ScoreReader.h"
#include "tools/songgen/ScoreWords.h"

namespace Songgen {
namespace {

// Seconds the music rings on after the last bar: the final chord and the reverb fade out there.
constexpr double kRingOutSeconds = 3.0;

struct ChannelSetup {
    Channel channel;
    // Points at the Band field that holds this channel's program; a negative program there leaves
    // the channel out.
    int Band::*program;
    int volume, pan, reverb, chorus;  // MIDI controller values, 0 to 127 (pan 64 is the centre)
};

// Drums are not in this table: Arrange sets their channel up separately and without a check for a
// negative program.
const ChannelSetup kChannels[] = {
    {kKeys, &Band::keys, 92, 46, 40, 10},     {kBass, &Band::bass, 108, 64, 8, 0},
    {kGuitar, &Band::guitar, 78, 86, 36, 24}, {kPad, &Band::pad, 66, 64, 72, 40},
    {kLead, &Band::lead, 76, 60, 56, 20},     {kArp, &Band::arp, 56, 84, 48, 30},
};

// Syllables for phrases written without words: open vowels on long notes, light ones on short notes.
const char* const kLongSyllables[] = {"oh", "yeah", "ah", "whoa", "hey", "oo"};
const char* const kShortSyllables[] = {"da", "la", "na", "ba", "di", "do", "ya", "dum", "bap", "doo"};

Syllable DefaultSyllable(const std::string& phrase, std::size_t index, double beats, bool last) {
    // Hashing the phrase's name and the note's index gives a phrase the same syllables at each use
    // and on each run.
    const std::uint64_t h = Hash(phrase + "#" + std::to_string(index));
    const bool held = beats >= 1.5 || last;
    const char* word = held ? kLongSyllables[h % std::size(kLongSyllables)]
                            : kShortSyllables[h % std::size(kShortSyllables)];
    // A word added to either table must be one SyllableOf can resolve, since its result is
    // dereferenced here.
    return *Words::SyllableOf(word);
}

// How strongly a start is felt in the bar: 1.0 on the downbeat, less on later beats and off-beats.
float Accent(double beatInBar, int beatsPerBar) {
    // The slack lets a beat of 1.9999999 count as beat 2 rather than as an off-beat. In 4/4, beat
    // 0 gives 1.0, beat 2 gives 0.95, beats 1 and 3 give 0.9, 1.5 gives 0.86 and 1.25 gives 0.8.
    const double frac = beatInBar - std::floor(beatInBar + 1e-6);
    if (frac > 1e-6) return std::fabs(frac - 0.5) < 1e-6 ? 0.86f : 0.8f;
    const int beat = static_cast<int>(std::lround(beatInBar));
    if (beat == 0) return 1.0f;
    if (beatsPerBar % 2 == 0 && beat == beatsPerBar / 2) return 0.95f;
    return 0.9f;
}

void AddNoteEvents(std::vector<BandNote>& notes, double secondsPerBeat, std::vector<MidiEvent>& out) {
    struct Span {
        int channel, key, velocity;
        std::int64_t on, off;
    };
    std::vector<Span> spans;
    for (const BandNote& n : notes) {
        const double start = n.beat * secondsPerBeat + n.shiftMs / 1000.0;
        // A shift may pull a note ahead of the music's start; it is then struck at frame 0. The
        // line below makes each note at least one frame long.
        const std::int64_t on = std::max<std::int64_t>(0, SecondsToFrame(start));
        const std::int64_t off = std::max(on + 1, SecondsToFrame(start + n.beats * secondsPerBeat));
        spans.push_back({n.channel, n.key, std::clamp(n.velocity, 1, 127), on, off});
    }
    // A key struck again before it was let go is let go just before, or its late note-off would cut the new
    // one.
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        if (a.channel != b.channel) return a.channel < b.channel;
        if (a.key != b.key) return a.key < b.key;
        return a.on < b.on;
    });
    for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
        Span& a = spans[i];
        const Span& b = spans[i + 1];
        // A note from frame 1000 to 2000 whose key is struck again at 1500 now ends at 1499.
        if (a.channel == b.channel && a.key == b.key && b.on < a.off) a.off = std::max(a.on, b.on - 1);
    }
    // If the same key is struck twice on one frame, the earlier span has shrunk to nothing.
    // Dropping it leaves a single note-on, from the note written last.
    std::erase_if(spans, [](const Span& s) { return s.off <= s.on; });
    for (const Span& s : spans) {
        out.push_back({s.on, MidiType::NoteOn, s.channel, s.key, s.velocity});
        out.push_back({s.off, MidiType::NoteOff, s.channel, s.key, 0});
    }
}

}  // namespace

Arrangement Arrange(const Score& score) {
    Arrangement a;
    a.secondsPerBeat = 60.0 / score.bpm;
    const int bpb = score.beatsPerBar;
    for (const Section& s : score.sections) a.bars += s.bars;
    const double songBeats = SongBeats(score);
    // frames includes the ring-out for loops too, so a loop's tail runs on past loopFrames.
    a.frames = SecondsToFrame(songBeats * a.secondsPerBeat + kRingOutSeconds);
    if (score.loop) a.loopFrames = SecondsToFrame(songBeats * a.secondsPerBeat);

    for (const ChannelSetup& c : kChannels) {
        const int program = score.band.*c.program;
        if (program < 0) continue;
        a.band.push_back({0, MidiType::Program, c.channel, program, 0});
        // Controllers 7, 10, 91 and 93 are MIDI's volume, pan, reverb send and chorus send.
        a.band.push_back({0, MidiType::Control, c.channel, 7, c.volume});
        a.band.push_back({0, MidiType::Control, c.channel, 10, c.pan});
        a.band.push_back({0, MidiType::Control, c.channel, 91, c.reverb});
        a.band.push_back({0, MidiType::Control, c.channel, 93, c.chorus});
    }
    a.band.push_back({0, MidiType::Program, kDrums, score.band.kit, 128});
    a.band.push_back({0, MidiType::Control, kDrums, 7, 104});
    a.band.push_back({0, MidiType::Control, kDrums, 91, 30});

    std::vector<BandNote> notes;
    // The name is mixed into the seed so that two scores sharing a seed still get different
    // choices.
    BandParts parts(score, score.seed * 0x9E3779B97F4A7C15ull + Hash(score.name));
    int bar = 0;
    for (std::size_t si = 0; si < score.sections.size(); ++si) {
        const Section& s = score.sections[si];
        // A loop's last section leads into its first, with the fill that change asks for, and ends on no
        // final chord.
        const Section* next = si + 1 < score.sections.size() ? &score.sections[si + 1]
                              : score.loop                   ? &score.sections.front()
                                                             : nullptr;
        const Progression& prog = score.progressions.at(s.chords);
        parts.StartSection(s);
        for (int b = 0; b < s.bars; ++b, ++bar) {
            BarContext c;
            c.bar = bar;
            c.barInSection = b;
            c.section = &s;
            c.startBeat = static_cast<double>(bar) * bpb;
            // A progression shorter than its section starts over: four bars of chords play twice
            // in an eight-bar section. It must have at least one bar.
            c.chords = prog.bars[b % prog.bars.size()];
            c.lastOfSection = b == s.bars - 1;
            c.finalBar = bar == a.bars - 1 && !score.loop;
            // An energy of 0 tells the drums that nothing follows, so they play no fill.
            c.nextEnergy = next ? next->energy : 0;
            c.nextKind = next ? next->kind : SectionKind::Outro;
            parts.WriteBar(c, notes);
        }
    }

    for (const Section& s : score.sections) {
        for (const PhraseUse& u : s.uses) {
            const Phrase& p = score.phrases.at(u.phrase);
            // A part that is neither boss nor player leaves this null, and its phrase is played on
            // the lead channel instead of sung.
            std::vector<SungNote>* sung = u.part == Part::Boss     ? &a.boss
                                          : u.part == Part::Player ? &a.player
                                                                   : nullptr;
            for (std::size_t i = 0; i < p.notes.size(); ++i) {
                const MelodyNote& m = p.notes[i];
                const double beat = u.start + m.beat;
                const float accent = Accent(std::fmod(beat, bpb), bpb);
                if (!sung) {
                    // The downbeat gets velocity 104 and beat 1 gets 93. Playing 95% of the length
                    // leaves a gap before the next note.
                    notes.push_back({kLead, m.pitch + u.transpose, static_cast<int>(104 * accent), beat,
                                     m.beats * 0.95, 0});
                    continue;
                }
                SungNote n;
                n.beat = beat;
                n.beats = m.beats;
                n.start = beat * a.secondsPerBeat;
                n.end = (beat + m.beats) * a.secondsPerBeat;
                n.pitch = m.pitch + u.transpose;
                n.velocity = 0.82f * accent;
                n.syllable =
                    p.hasWords ? m.syllable : DefaultSyllable(p.name, i, m.beats, i + 1 == p.notes.size());
                n.phraseStart = i == 0;
                n.phraseEnd = i + 1 == p.notes.size();
                n.line = u.line;
                sung->push_back(n);
            }
        }
    }
    // Notes were gathered placement by placement, which need not be time order. The stable sort
    // keeps that order for equal starts.
    auto byStart = [](const SungNote& x, const SungNote& y) { return x.start < y.start; };
    std::stable_sort(a.boss.begin(), a.boss.end(), byStart);
    std::stable_sort(a.player.begin(), a.player.end(), byStart);

    AddNoteEvents(notes, a.secondsPerBeat, a.band);
    std::stable_sort(a.band.begin(), a.band.end(), [](const MidiEvent& x, const MidiEvent& y) {
        // At one frame the type decides: settings come before the first notes, and a note-off
        // comes before a note-on, so it cannot silence a key struck again at that moment.
        return x.frame != y.frame ? x.frame < y.frame : static_cast<int>(x.type) < static_cast<int>(y.type);
    });
    return a;
}

}  // namespace Songgen
