/*
 * Builds drum hits one bar at a time, for built-in grooves, a score's own patterns, fills and
 * pickups. GrooveBar and Fill collect hits in a Bar, whose Hit scales each velocity by energy;
 * PatternBar scales the same way, while Pickup returns fixed velocities. Groove hits come out in
 * the order the parts are laid down, not sorted by step, and two may share a step.
 */
#include "tools/songgen/Grooves.h"

#include <algorithm>

namespace Songgen {
namespace {

constexpr int kKick = 36, kSnare = 38, kRim = 37, kClap = 39, kHat = 42, kOpenHat = 46, kRide = 51;
constexpr int kTomHi = 50, kTomMid = 47, kTomLo = 45, kTomFloor = 43, kTamb = 54;

// GrooveBar's chain of names must match this list: a name added only here would pass
// IsBuiltinGroove and play as silence, as "none" does.
const std::string_view kGrooves[] = {"rock",      "four",  "halftime", "ballad",
                                     "breakbeat", "waltz", "sparse",   "none"};

// Velocity of a hit scaled by the section's energy: sparse sections play softer, not only fewer notes.
int Scaled(int velocity, int energy) {
    // Energy outside 1 to 3 takes the nearest entry, and the product is cut to a whole number: 112
    // at energy 1 is 87.36, so 87.
    static const float kScale[] = {0.78f, 0.9f, 1.0f};
    return std::clamp(static_cast<int>(velocity * kScale[std::clamp(energy, 1, 3) - 1]), 1, 127);
}

struct Bar {
    int beats;
    int energy;
    std::vector<DrumHit> hits;
    void Hit(int key, int step, int velocity) { hits.push_back({key, step, Scaled(velocity, energy)}); }
    int Steps() const { return beats * 4; }
    // Beats count from 0: 1 and 2 in a bar of three, otherwise the odd ones.
    bool Backbeat(int beat) const { return beats == 3 ? beat > 0 : beat % 2 == 1; }
};

void Hats(Bar& b, int key, int every, int accent, int soft) {
    for (int s = 0; s < b.Steps(); s += every) b.Hit(key, s, s % 4 == 0 ? accent : soft);
}

void Rock(Bar& b, int bar) {
    for (int beat = 0; beat < b.beats; ++beat) {
        const int s = beat * 4;
        if (b.Backbeat(beat))
            b.Hit(b.energy == 1 ? kRim : kSnare, s, b.energy == 3 ? 112 : 100);
        else
            b.Hit(kKick, s, beat == 0 ? 112 : 100);
    }
    if (b.energy >= 2 && b.beats >= 4) b.Hit(kKick, 10, 88);
    if (b.energy == 3 && bar % 2 == 1) b.Hit(kKick, 7, 80);
    // At energy 3 the eighths move to the ride for bars 2 and 3 of every four, counted from 0.
    if (b.energy == 1)
        Hats(b, kHat, 4, 70, 70);
    else
        Hats(b, b.energy == 3 && bar % 4 >= 2 ? kRide : kHat, 2, 90, 66);
    if (b.energy == 3 && bar % 2 == 1) b.Hit(kOpenHat, b.Steps() - 2, 84);
}

void Four(Bar& b, int bar) {
    for (int beat = 0; beat < b.beats; ++beat) {
        b.Hit(kKick, beat * 4, 110);
        if (b.energy >= 2 && b.Backbeat(beat)) {
            b.Hit(kClap, beat * 4, 96);
            if (b.energy == 3) b.Hit(kSnare, beat * 4, 80);
        }
        b.Hit(b.energy == 1 ? kHat : kOpenHat, beat * 4 + 2, b.energy == 1 ? 64 : 82);
    }
    if (b.energy == 3) {
        // Odd steps miss both the kicks on 0, 4, 8 and the open hats on 2, 6, 10.
        for (int s = 1; s < b.Steps(); s += 2) b.Hit(kHat, s, 52);
        if (bar % 2 == 1) b.Hit(kTamb, b.Steps() - 4, 70);
    }
}

void Halftime(Bar& b, int bar) {
    const int snare = (b.beats / 2) * 4;
    b.Hit(kKick, 0, 112);
    // The second kick comes six steps after the snare where the bar has room: 14 in four beats, 10
    // in three. In two beats 4 + 6 passes the end, so it falls on 2.
    if (b.energy >= 2) b.Hit(kKick, snare + 6 < b.Steps() ? snare + 6 : snare - 2, 88);
    if (b.energy == 3 && bar % 2 == 1) b.Hit(kKick, 3, 76);
    b.Hit(b.energy == 1 ? kRim : kSnare, snare, 108);
    Hats(b, kHat, b.energy == 3 ? 1 : 2, 86, b.energy == 3 ? 48 : 62);
}

void Ballad(Bar& b, int bar) {
    b.Hit(kKick, 0, 100);
    if (b.energy >= 2 && b.beats >= 4) b.Hit(kKick, bar % 2 ? 10 : 7, 78);
    for (int beat = 1; beat < b.beats; ++beat)
        if (b.Backbeat(beat)) b.Hit(b.energy == 3 ? kSnare : kRim, beat * 4, b.energy == 3 ? 96 : 84);
    if (b.energy >= 2)
        Hats(b, kHat, 2, 70, 50);
    else
        Hats(b, kHat, 4, 56, 56);
}

void Breakbeat(Bar& b, int bar) {
    b.Hit(kKick, 0, 112);
    if (b.beats >= 4) {
        b.Hit(kKick, 10, 100);
        if (bar % 2 == 1) b.Hit(kKick, 11, 84);
    }
    for (int beat = 1; beat < b.beats; ++beat)
        if (b.Backbeat(beat)) b.Hit(kSnare, beat * 4, 110);
    if (b.energy >= 2) {
        b.Hit(kSnare, 7, 44);
        b.Hit(kSnare, b.Steps() - 1, 40);
    }
    Hats(b, kHat, b.energy == 1 ? 2 : 1, 88, 54);
}

void Waltz(Bar& b, int) {
    b.Hit(kKick, 0, 108);
    for (int beat = 1; beat < b.beats; ++beat) {
        b.Hit(b.energy == 3 ? kSnare : kRim, beat * 4, 80);
        if (b.energy >= 2) b.Hit(kHat, beat * 4 + 2, 56);
    }
    Hats(b, kHat, 4, 74, 64);
}

void Sparse(Bar& b, int) {
    b.Hit(kKick, 0, 96);
    Hats(b, kHat, 4, 62, 62);
    b.Hit(kRim, (b.beats - 1) * 4, 70);
}

}  // namespace

bool IsBuiltinGroove(std::string_view name) {
    return std::find(std::begin(kGrooves), std::end(kGrooves), name) != std::end(kGrooves);
}

std::vector<DrumHit> GrooveBar(std::string_view name, int beatsPerBar, int energy, int bar) {
    Bar b{beatsPerBar, energy, {}};
    // A name without a branch leaves the bar empty and reports nothing.
    if (name == "rock")
        Rock(b, bar);
    else if (name == "four")
        Four(b, bar);
    else if (name == "halftime")
        Halftime(b, bar);
    else if (name == "ballad")
        Ballad(b, bar);
    else if (name == "breakbeat")
        Breakbeat(b, bar);
    else if (name == "waltz")
        Waltz(b, bar);
    else if (name == "sparse")
        Sparse(b, bar);
    return b.hits;
}

std::vector<DrumHit> PatternBar(const DrumPattern& pattern, int beatsPerBar, int energy, int bar) {
    const int steps = beatsPerBar * 4;
    // Only whole bars count: 32 steps in four beats make 2 bars, so bar 5 reads from step 16 and a
    // hit at 20 comes out at 4. A pattern shorter than a bar counts as one. beatsPerBar must be at
    // least 1, as steps is a divisor.
    const int bars = std::max(1, pattern.steps / steps);
    const int first = (bar % bars) * steps;
    std::vector<DrumHit> out;
    for (const DrumHit& h : pattern.hits)
        if (h.step >= first && h.step < first + steps)
            out.push_back({h.key, h.step - first, Scaled(h.velocity, energy)});
    return out;
}

std::vector<DrumHit> Fill(int beatsPerBar, int beats, int variant, int energy) {
    Bar b{beatsPerBar, energy, {}};
    const int start = (beatsPerBar - beats) * 4;
    const int steps = beats * 4;
    static const int kToms[] = {kTomHi, kTomHi, kTomMid, kTomMid, kTomLo, kTomLo, kTomFloor, kTomFloor};
    for (int i = 0; i < steps; ++i) {
        const int s = start + i;
        // Fills grow louder towards the bar line: 64 at their start, 118 at their end.
        const int v = 64 + 54 * (i + 1) / steps;
        const int last = steps - i;  // steps left, 1 for the final sixteenth
        switch (variant % 4) {
            case 0:
                b.Hit(kSnare, s, v);
                break;
            case 1:
                // The table stretches to the fill's length: one beat uses entries 0, 2, 4 and 6,
                // two beats play each tom twice.
                b.Hit(kToms[std::min(7, i * 8 / steps)], s, v);
                break;
            case 2:
                // In the last beat, last runs 4, 3, 2, 1 and picks entries 0, 2, 4, 6, from high
                // tom to floor tom.
                if (last <= 4)
                    b.Hit(kToms[std::min(7, (4 - last) * 2)], s, v);
                else if (i % 2 == 0)
                    b.Hit(kSnare, s, v);
                break;
            default:
                if (i % 4 == 0) b.Hit(kKick, s, 100);
                // Odd steps sound only in the last four, so the low tom falls just on the final
                // sixteenth.
                if (i % 2 == 0 || last <= 4) b.Hit(i % 4 == 3 ? kTomLo : kSnare, s, v);
                break;
        }
    }
    if (energy == 1) {
        // A sparse section gets a lighter fill: every other sixteenth of it.
        std::vector<DrumHit> light;
        // Offsets count from the fill's start, so hits on its beats stay and its final sixteenth
        // goes.
        for (const DrumHit& h : b.hits)
            if ((h.step - start) % 2 == 0) light.push_back(h);
        return light;
    }
    return b.hits;
}

std::vector<DrumHit> Pickup(int beatsPerBar, int variant) {
    // The last eighth, step 14 in four beats; s + 1 is the final sixteenth.
    const int s = beatsPerBar * 4 - 2;
    switch (variant % 3) {
        case 0:
            return {{kSnare, s, 70}, {kSnare, s + 1, 88}};
        case 1:
            return {{kOpenHat, s, 84}};
        default:
            return {{kSnare, s + 1, 80}, {kTomLo, s + 1, 76}};
    }
}

}  // namespace Songgen
