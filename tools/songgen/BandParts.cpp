/*
 * Writes the band's notes one bar at a time. WriteBar hands the bar to each instrument the band
 * has, or to FinalChord alone for a song's last bar, and each appends notes placed in beats from
 * the song's start. The section's energy, 1 to 3, sets how dense and loud a part plays. The last
 * bass note, the last voicings and the random generator carry over between bars, so StartSection
 * must come before its section's bars and the bars must be written in order. A random draw added
 * to one part shifts the later draws of the others.
 */
#include "tools/songgen/BandParts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/songgen/Grooves.h"

namespace Songgen {
namespace {

constexpr int kCrash = 49, kKickKey = 36;

// A len of 0 marks a hit that Keys holds until the next chord or the bar's end.
struct Hit {
    int step;  // sixteenth in a 4/4 bar
    int len;   // sixteenths
    int velocity;
};

// Comping rhythms for the keys at energy 2, in a 4/4 bar. Other meters use one hit per beat.
const std::vector<Hit> kComping[] = {
    {{0, 6, 92}, {6, 2, 74}, {8, 6, 86}, {14, 2, 72}},
    {{0, 3, 90}, {3, 3, 76}, {6, 2, 72}, {8, 3, 86}, {11, 3, 74}, {14, 2, 70}},
    {{0, 4, 90}, {4, 4, 72}, {8, 4, 86}, {12, 4, 72}},
    {{2, 2, 84}, {6, 2, 80}, {10, 2, 84}, {14, 2, 80}},
};

// Scales a velocity by energy: 92 becomes 68 at energy 1, 80 at energy 2 and stays 92 at energy 3.
// The result is kept from 1 to 127, as a note-on with velocity 0 means note-off in MIDI.
int Vel(int velocity, int energy) {
    static const float kScale[] = {0.74f, 0.88f, 1.0f};
    return std::clamp(static_cast<int>(velocity * kScale[std::clamp(energy, 1, 3) - 1]), 1, 127);
}

// The chord sounding `beat` beats into the bar.
const Chord& ChordAt(const BarContext& c, double beat) {
    double t = 0;
    for (const Chord& chord : c.chords) {
        // The slack gives a beat that falls on a change to the new chord: with two chords of 2
        // beats, beat 2 belongs to the second. A beat past the end gets the last chord, so the bar
        // needs at least one.
        if (beat < t + chord.beats - 1e-6) return chord;
        t += chord.beats;
    }
    return c.chords.back();
}

// Start of each chord in the bar, in beats from the bar's start.
std::vector<double> ChordStarts(const BarContext& c) {
    std::vector<double> starts;
    double t = 0;
    for (const Chord& chord : c.chords) {
        starts.push_back(t);
        t += chord.beats;
    }
    return starts;
}

// Guitar plays power chords on these programs and full voicings on the rest.
bool IsDistorted(int program) {
    return program == 29 || program == 30 || program == 84;
}

}  // namespace

// Stacks the chord upwards from each of its tones in turn and keeps the stack that moves least
// from previous, so successive chords flow into each other. When previous has another number of
// notes, the stack nearest the middle of low to high wins. The result can be shorter than count,
// so callers go by its size.
std::vector<int> VoiceChord(const Chord& chord, int low, int high, int count,
                            const std::vector<int>& previous) {
    std::vector<int> tones = chord.tones;
    // Four voices at most: in a ninth chord the fifth is the note that adds least.
    while (static_cast<int>(tones.size()) > count && tones.size() > 3) {
        auto fifth = std::find(tones.begin(), tones.end(), 7);
        tones.erase(fifth != tones.end() ? fifth : tones.end() - 1);
    }
    // A chord with too few tones repeats them from the first: a C major triad asked for four
    // voices becomes 0, 4, 7, 0.
    std::vector<int> pcs;
    for (int t : tones) pcs.push_back((chord.root + t) % 12);
    while (static_cast<int>(pcs.size()) < count) pcs.push_back(pcs[pcs.size() - tones.size()]);
    std::vector<int> best;
    double bestScore = 1e9;
    for (std::size_t rot = 0; rot < pcs.size(); ++rot) {
        std::vector<int> v;
        // The lowest note of this pitch class at or above low: for C and a low of 55 that is 60.
        // The second modulo is there because % gives a negative result for a negative number.
        int note = low + ((pcs[rot] - low) % 12 + 12) % 12;
        for (std::size_t i = 0; i < pcs.size(); ++i) {
            const int pc = pcs[(rot + i) % pcs.size()];
            // Goes up to the next note of this pitch class. A repeated one goes a full octave up,
            // so two voices never share a key.
            if (i > 0) note += ((pc - note) % 12 + 12) % 12 == 0 ? 12 : ((pc - note) % 12 + 12) % 12;
            v.push_back(note);
        }
        if (v.back() > high) continue;
        double score = 0;
        if (previous.size() == v.size()) {
            // Total movement in semitones: from 60, 64, 67 to 60, 65, 69 scores 3.
            for (std::size_t i = 0; i < v.size(); ++i) score += std::abs(v[i] - previous[i]);
        } else {
            score = std::abs((v.front() + v.back()) / 2.0 - (low + high) / 2.0);
        }
        // The margin makes a tie go to the first stack found, so rounding cannot tip the choice.
        if (score < bestScore - 1e-9) {
            bestScore = score;
            best = v;
        }
    }
    // No stack fits under high, so the chord shrinks to its first tone alone.
    if (best.empty()) {
        int note = low + ((pcs[0] - low) % 12 + 12) % 12;
        best.push_back(note);
    }
    return best;
}

BandParts::BandParts(const Score& score, std::uint64_t seed)
    : score_(score), rng_(seed), bpb_(score.beatsPerBar) {}

// The choices are drawn once per section, so the keys keep one rhythm throughout. keysStyle_
// indexes kComping, so the first range has to match that table's size.
void BandParts::StartSection(const Section&) {
    keysStyle_ = rng_.Below(4);
    fillVariant_ = rng_.Below(4);
}

void BandParts::WriteBar(const BarContext& c, std::vector<BandNote>& out) {
    // The closing chord replaces all the parts, so no groove or fill runs into the ring-out.
    if (c.finalBar) {
        FinalChord(c, out);
        return;
    }
    Drums(c, out);
    if (score_.band.bass >= 0) Bass(c, out);
    if (score_.band.keys >= 0) Keys(c, out);
    if (score_.band.guitar >= 0) Guitar(c, out);
    if (score_.band.pad >= 0) Pad(c, out);
    if (score_.band.arp >= 0) Arp(c, out);
}

void BandParts::Drums(const BarContext& c, std::vector<BandNote>& out) {
    const Section& s = *c.section;
    // A section's own drum name overrides the score's groove. "none" also drops the fills and
    // crashes, which are added further down.
    const std::string& name = s.drums.empty() ? score_.groove : s.drums;
    if (name == "none") return;
    // A pattern written in the score wins over a built-in groove of the same name.
    auto pattern = score_.drums.find(name);
    std::vector<DrumHit> hits = pattern != score_.drums.end()
                                    ? PatternBar(pattern->second, bpb_, s.energy, c.barInSection)
                                    : GrooveBar(name, bpb_, s.energy, c.barInSection);
    const bool intoHigher = c.nextEnergy > s.energy || c.nextKind == SectionKind::Chorus;
    int fillBeats = 0;
    if (c.lastOfSection && c.nextEnergy > 0) {
        // In 4/4 a prechorus fills its whole last bar. Other sections fill two beats when they
        // lead to a chorus or a higher energy, or are at energy 3 themselves, and one beat
        // otherwise. The next line keeps the fill within a short bar.
        fillBeats = s.kind == SectionKind::Prechorus ? bpb_ : (intoHigher || s.energy == 3) ? 2 : 1;
        fillBeats = std::min(fillBeats, bpb_);
    }
    std::vector<DrumHit> extra;
    if (fillBeats > 0) {
        // The fill's first sixteenth: a two-beat fill in 4/4 starts at step 8.
        const int from = (bpb_ - fillBeats) * 4;
        // The groove keeps its kick on the fill's first beat so the bar still lands.
        std::erase_if(
            hits, [&](const DrumHit& h) { return h.step >= from && !(h.step == from && h.key == kKickKey); });
        extra = Fill(bpb_, fillBeats, fillVariant_ + c.bar, s.energy);
    } else if (c.barInSection % 4 == 3 && s.energy >= 2) {
        // Each fourth bar without a fill gives its last two sixteenths, steps 14 and 15 in 4/4, to
        // a pickup. The kick plays on through it.
        const int from = bpb_ * 4 - 2;
        std::erase_if(hits, [&](const DrumHit& h) { return h.step >= from && h.key != kKickKey; });
        extra = Pickup(bpb_, fillVariant_ + c.bar / 4);
    }
    hits.insert(hits.end(), extra.begin(), extra.end());
    if (c.barInSection == 0 && s.energy >= 2) {
        hits.push_back({kCrash, 0, s.energy == 3 ? 110 : 92});
        hits.push_back({kKickKey, 0, 112});
    } else if (c.barInSection % 8 == 0 && s.energy == 3) {
        hits.push_back({kCrash, 0, 96});
    }
    // The groove and the extras can strike the same drum on the same step, as with the section's
    // opening kick. unique removes only neighbours, so the hits have to be sorted by step and key
    // first.
    std::sort(hits.begin(), hits.end(), [](const DrumHit& a, const DrumHit& b) {
        return a.step != b.step ? a.step < b.step : a.key < b.key;
    });
    hits.erase(
        std::unique(hits.begin(), hits.end(),
                    [](const DrumHit& a, const DrumHit& b) { return a.step == b.step && a.key == b.key; }),
        hits.end());
    for (const DrumHit& h : hits) {
        // Each hit varies by up to 4 in velocity and 2 ms in time, so repeated bars do not sound
        // identical.
        const int velocity = std::clamp(h.velocity + rng_.Below(9) - 4, 1, 127);
        out.push_back({kDrums, h.key, velocity, c.startBeat + h.step / 4.0, 0.5, rng_.Range(-2.0, 2.0)});
    }
}

void BandParts::Bass(const BarContext& c, std::vector<BandNote>& out) {
    const int energy = c.section->energy;
    const std::vector<double> starts = ChordStarts(c);
    for (std::size_t i = 0; i < c.chords.size(); ++i) {
        const Chord& chord = c.chords[i];
        // The bass sits from E1 (28) to D#2 (39), picked nearest to the note before.
        int root = 28 + ((chord.bass - 28) % 12 + 12) % 12;
        // The octave above is taken only if it is closer to the last note and no higher than 43,
        // which leaves E to G with a choice. After a 38, an E is played at 40 rather than 28.
        if (std::abs(root + 12 - lastBass_) < std::abs(root - lastBass_) && root + 12 <= 43) root += 12;
        lastBass_ = root;
        const int fifth = root + 7;
        const double from = starts[i], len = chord.beats;
        std::vector<std::pair<double, double>> hits;  // beat in bar, length
        if (energy == 1) {
            hits.push_back({from, len});
        } else if (energy == 2) {
            for (double b = from; b < from + len - 1e-6; b += 2)
                hits.push_back({b, std::min(2.0, from + len - b) - 0.1});
            // Half the time, a chord of two beats or more gets a short pickup half a beat before
            // it ends. In a two-beat chord the first note is then cut from 1.9 to 1.45 beats to
            // make room.
            if (len >= 2 && rng_.Below(2)) hits.push_back({from + len - 0.5, 0.45});
        } else {
            for (double b = from; b < from + len - 1e-6; b += 0.5) hits.push_back({b, 0.42});
        }
        std::sort(hits.begin(), hits.end());
        // The bass plays one note at a time: each note stops just before the next.
        for (std::size_t h = 0; h + 1 < hits.size(); ++h)
            hits[h].second = std::min(hits[h].second, hits[h + 1].first - hits[h].first - 0.05);
        for (std::size_t h = 0; h < hits.size(); ++h) {
            const auto [beat, beats] = hits[h];
            int key = root;
            // At energy 3 the eighths run root, root, fifth, octave, with the fifth left out of
            // chords under two beats. At energy 2 only a short note at the chord's end, such as
            // the pickup, moves to the fifth to lead into the next chord.
            if (energy == 3 && h % 4 == 3)
                key = root + 12;
            else if (energy == 3 && h % 4 == 2 && len >= 2)
                key = fifth;
            else if (energy == 2 && beat > from + 0.1 && beat + beats >= from + len - 0.6 && beats < 1)
                key = fifth;
            const bool onBeat = std::fabs(beat - std::round(beat)) < 1e-6;
            out.push_back({kBass, key, Vel(onBeat ? 104 : 90, energy), c.startBeat + beat, beats, 0});
        }
    }
}

void BandParts::Keys(const BarContext& c, std::vector<BandNote>& out) {
    const int energy = c.section->energy;
    std::vector<Hit> hits;
    if (energy == 1) {
        // One held hit per chord, with its start turned into sixteenths: beat 1.5 becomes step 6.
        for (double start : ChordStarts(c)) hits.push_back({static_cast<int>(start * 4), 0, 76});
    } else if (energy == 2 && bpb_ == 4) {
        hits = kComping[keysStyle_];
    } else if (energy == 2) {
        for (int b = 0; b < bpb_; ++b) hits.push_back({b * 4, 4, b == 0 ? 90 : 72});
    } else {
        for (int s = 0; s < bpb_ * 4; s += 2) hits.push_back({s, 2, s % 4 == 0 ? 92 : 70});
    }
    const std::vector<double> starts = ChordStarts(c);
    for (const Hit& h : hits) {
        const double beat = h.step / 4.0;
        const Chord& chord = ChordAt(c, beat);
        // A sustained hit lasts to the next chord change.
        double len = h.len / 4.0;
        if (h.len == 0) {
            // Starts out as the rest of the bar and is cut back to the first chord that begins
            // after this hit.
            len = bpb_ - beat;
            for (double s : starts)
                if (s > beat + 1e-6) {
                    len = s - beat;
                    break;
                }
        }
        // The voicing just played goes in as previous and is replaced by the new one, which keeps
        // the hands close from hit to hit and across bars.
        keysVoicing_ = VoiceChord(chord, 55, 76, chord.tones.size() > 3 ? 4 : 3, keysVoicing_);
        for (std::size_t n = 0; n < keysVoicing_.size(); ++n) {
            // Energy 1 rolls each chord upwards, 30 ms a note, like a hand spreading it.
            const double roll = energy == 1 ? 30.0 * n : 0.0;
            out.push_back({kKeys, keysVoicing_[n], Vel(h.velocity - 4 * static_cast<int>(n % 2), energy),
                           c.startBeat + beat, len * 0.92, roll + rng_.Range(0.0, 3.0)});
        }
        // Programs up to 7 add a low bass note, 40 to 51, under a hit on the bar's first beat. The
        // comping rhythm that starts on step 2 has no such hit, so its bars go without.
        if (score_.band.keys <= 7 && beat < 1e-6) {
            const int low = 40 + ((chord.bass - 40) % 12 + 12) % 12;
            out.push_back({kKeys, low, Vel(70, energy), c.startBeat,
                           std::min<double>(bpb_, c.chords[0].beats) * 0.95, 0});
        }
    }
}

void BandParts::Guitar(const BarContext& c, std::vector<BandNote>& out) {
    const int energy = c.section->energy;
    const bool distorted = IsDistorted(score_.band.guitar);
    const std::vector<double> starts = ChordStarts(c);
    for (std::size_t i = 0; i < c.chords.size(); ++i) {
        const Chord& chord = c.chords[i];
        const double from = starts[i], len = chord.beats;
        if (distorted) {
            const int root = 40 + ((chord.root - 40) % 12 + 12) % 12;
            // Root, fifth and octave without the third, which distortion would turn muddy.
            const std::vector<int> power{root, root + 7, root + 12};
            const double step = energy == 3 ? 0.5 : energy == 2 ? 1.0 : len;
            for (double b = from; b < from + len - 1e-6; b += step) {
                // Eighths at energy 3 sound for just over half their step and come out choppy,
                // quarters at energy 2 for 80%, and energy 1 holds one strike for nearly the whole
                // chord.
                const double dur = energy == 1 ? len * 0.95 : step * (energy == 3 ? 0.55 : 0.8);
                const int v = Vel(std::fabs(b - std::round(b)) < 1e-6 ? 100 : 86, energy);
                for (std::size_t n = 0; n < power.size(); ++n)
                    out.push_back({kGuitar, power[n], v, c.startBeat + b, dur, 4.0 * n});
            }
            continue;
        }
        guitarVoicing_ = VoiceChord(chord, 52, 74, 4, guitarVoicing_);
        std::vector<int> notes = guitarVoicing_;
        // The bass note goes in front, so index 0 is the lowest string and the voicing follows
        // from index 1.
        notes.insert(notes.begin(), 40 + ((chord.bass - 40) % 12 + 12) % 12);
        if (energy == 3) {
            // Down-down-up-up-down-up strum over each two beats.
            static const struct {
                double at;
                bool down;
            } kStrum[] = {{0, true}, {1, true}, {1.5, false}, {2.5, false}, {3, true}, {3.5, false}};
            for (double base = from; base < from + len - 1e-6; base += 4) {
                for (const auto& s : kStrum) {
                    const double at = base + s.at * 0.5;
                    if (at >= from + len - 1e-6) break;
                    const int v = Vel(s.down ? 92 : 74, energy);
                    for (std::size_t n = 0; n < notes.size(); ++n) {
                        // A down strum runs from the lowest note to the highest and an up strum
                        // the other way, 9 ms a note, so five notes spread over 36 ms.
                        const std::size_t k = s.down ? n : notes.size() - 1 - n;
                        out.push_back({kGuitar, notes[k], v, c.startBeat + at, 0.45, 9.0 * n});
                    }
                }
            }
        } else {
            // Picked arpeggio: eighths at energy 2, quarters at energy 1.
            const double step = energy == 2 ? 0.5 : 1.0;
            static const int kOrder[] = {0, 2, 1, 3, 4, 2, 3, 1};
            int k = 0;
            for (double b = from; b < from + len - 1e-6; b += step, ++k) {
                // The order table reaches index 4, the bass note plus four voices. The modulo
                // keeps it in range when VoiceChord returned a single note.
                const int note = notes[kOrder[k % 8] % notes.size()];
                // Each note lasts 1.8 steps and so rings on under the next one, as on open
                // strings.
                out.push_back({kGuitar, note, Vel(k % 2 ? 72 : 84, energy), c.startBeat + b, step * 1.8, 0});
            }
        }
    }
}

void BandParts::Pad(const BarContext& c, std::vector<BandNote>& out) {
    const int energy = c.section->energy;
    const std::vector<double> starts = ChordStarts(c);
    for (std::size_t i = 0; i < c.chords.size(); ++i) {
        padVoicing_ = VoiceChord(c.chords[i], 53, 79, 4, padVoicing_);
        for (int key : padVoicing_)
            out.push_back({kPad, key, Vel(energy == 1 ? 84 : 72, energy), c.startBeat + starts[i],
                           c.chords[i].beats - 0.02, 0});
    }
}

void BandParts::Arp(const BarContext& c, std::vector<BandNote>& out) {
    const int energy = c.section->energy;
    if (energy == 1) return;
    const double step = energy == 3 ? 0.25 : 0.5;
    int k = 0;
    for (double b = 0; b < bpb_ - 1e-6; b += step, ++k) {
        const Chord& chord = ChordAt(c, b);
        // With no previous voicing to follow, a chord gets the same notes each time it returns, so
        // the figure stays recognisable.
        const std::vector<int> v = VoiceChord(chord, 60, 84, 4, {});
        static const int kOrder[] = {0, 1, 2, 3, 2, 1};
        // Six steps go up and down the voicing, and the next six repeat that an octave higher. k
        // counts from the bar's start, so a chord change does not restart the figure; at energy 2
        // in 4/4, only the last two of the eight notes are raised.
        const int note = v[kOrder[k % 6] % v.size()] + (k % 12 >= 6 ? 12 : 0);
        out.push_back(
            {kArp, std::min(note, 96), Vel(k % 4 == 0 ? 88 : 68, energy), c.startBeat + b, step * 0.8, 0});
    }
}

// The song's last bar: one chord on its first beat, held into the ring-out after the bar.
void BandParts::FinalChord(const BarContext& c, std::vector<BandNote>& out) {
    const Chord& chord = c.chords.front();
    // Holds four beats past the bar: at 120 bpm in 4/4 the chord lasts 4 seconds, 2 of them after
    // the last bar.
    const double len = bpb_ + 4;
    // The velocities here skip Vel, so the ending is equally strong whatever the last section's
    // energy.
    out.push_back({kDrums, kCrash, 104, c.startBeat, 1, 0});
    out.push_back({kDrums, kKickKey, 110, c.startBeat, 1, 0});
    if (score_.band.bass >= 0)
        out.push_back({kBass, 28 + ((chord.bass - 28) % 12 + 12) % 12, 100, c.startBeat, len, 0});
    if (score_.band.keys >= 0) {
        keysVoicing_ = VoiceChord(chord, 55, 76, 4, keysVoicing_);
        // Spreads the notes 20 ms apart from the bottom up; the guitar below does the same at 12
        // ms.
        for (std::size_t n = 0; n < keysVoicing_.size(); ++n)
            out.push_back({kKeys, keysVoicing_[n], 86, c.startBeat, len, 20.0 * n});
        out.push_back({kKeys, 36 + chord.bass, 80, c.startBeat, len, 0});
    }
    if (score_.band.guitar >= 0) {
        guitarVoicing_ = VoiceChord(chord, 52, 74, 4, guitarVoicing_);
        for (std::size_t n = 0; n < guitarVoicing_.size(); ++n)
            out.push_back({kGuitar, guitarVoicing_[n], 88, c.startBeat, len, 12.0 * n});
    }
    if (score_.band.pad >= 0) {
        padVoicing_ = VoiceChord(chord, 53, 79, 4, padVoicing_);
        for (int key : padVoicing_) out.push_back({kPad, key, 80, c.startBeat, len, 0});
    }
}

}  // namespace Songgen
