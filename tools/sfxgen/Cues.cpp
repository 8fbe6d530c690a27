/*
 * Builds the game's sound effects from recipes: small functions render tones and noise bursts, mix
 * them into one buffer at offsets in seconds, and then filter, clip or add room to the result. A
 * table ties each recipe to a cue name, a file path and a peak level, and RenderCue runs the
 * recipe and scales the result to that peak. Levels inside a recipe therefore set only the balance
 * between its layers, except where clipping makes them shape the tone too. Order matters
 * throughout, since an effect reaches only what was mixed in before it. Noise seeds are fixed,
 * which keeps the output the same from run to run.
 */
#include "tools/sfxgen/Cues.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace Sfx {
namespace {

// MIDI notes of the pieces below (C5 = 72).
constexpr int G4 = 67, C5 = 72, E5 = 76, G5 = 79, B5 = 83, C6 = 84, D6 = 86, E6 = 88, G6 = 91, C7 = 96,
              E7 = 100;

// A bell: a sine carrier with a sine modulator whose index dies away, bright at the strike, pure after.
Buffer Bell(int midi, double decay, double level, double ratio = 3.5, double index = 2.2) {
    Tone t;
    t.hz = NoteHz(midi);
    t.attack = 0.002;
    t.decay = decay;
    t.length = decay * 1.1;
    t.level = level;
    t.fmRatio = ratio;
    t.fmIndex = index;
    // The modulation dies in a quarter of the note's decay, so a bell with a decay of 0.4 s is
    // bright for about 0.1 s and close to a plain sine after that.
    t.fmDecay = decay * 0.25;
    return Render(t);
}

// A short burst of filtered noise, used as the attack on top of a pitched sound. The seed comes
// from the caller, so a sound with many clicks, such as the ratchet, can make each one differ.
Buffer Click(double hz, double decay, double level, std::uint64_t seed) {
    Noise n;
    n.hz = hz;
    n.q = 2.5;
    n.attack = 0.0005;
    n.decay = decay;
    n.length = decay * 1.2;
    n.level = level;
    n.seed = seed;
    return Render(n);
}

// A countdown count: a bright blip that scoops onto its pitch, an octave below for weight, a tick on top.
Buffer CountBlip(int midi) {
    Tone body;
    // Starts 6% sharp, about a semitone, and reaches the true pitch after 20 ms.
    body.hz = NoteHz(midi) * 1.06;
    body.endHz = NoteHz(midi);
    body.glide = 0.02;
    body.attack = 0.003;
    body.decay = 0.28;
    body.length = 0.34;
    body.fmRatio = 2;
    body.fmIndex = 1.6;
    body.fmDecay = 0.06;
    Buffer b = Render(body);
    Tone sub;
    sub.wave = Wave::Triangle;
    sub.hz = NoteHz(midi - 12);
    sub.decay = 0.16;
    sub.length = 0.2;
    sub.level = 0.35;
    MixInto(b, Render(sub), 0);
    // The note number doubles as the seed, so the three counts get different ticks and each stays
    // the same on every run.
    MixInto(b, Click(5000, 0.008, 0.5, static_cast<std::uint64_t>(midi)), 0);
    return b;
}

// The first argument sets how long the chord rings and the second is handed to Room as its tail.
// The chord starts at 0 together with the whoosh, not after it, so "go" lands exactly on its
// count. The longest layer is the chord voice, decay + 0.1: with 0.42 that is 0.52 s.
Buffer Go(double decay, double tail) {
    Buffer b;
    // a rising whoosh into the chord
    Noise whoosh;
    whoosh.hz = 700;
    whoosh.endHz = 7000;
    whoosh.q = 1.4;
    whoosh.attack = 0.12;
    whoosh.decay = 0.35;
    whoosh.length = 0.32;
    whoosh.level = 0.5;
    whoosh.seed = 77;
    MixInto(b, Render(whoosh), 0);
    for (int midi : {G5, B5, D6, G6}) {
        Tone t;
        t.wave = Wave::Pulse25;
        t.hz = NoteHz(midi);
        t.attack = 0.004;
        t.hold = 0.08;
        t.decay = decay;
        t.length = decay + 0.1;
        t.level = 0.18;
        t.vibratoHz = 5.5;
        t.vibratoCents = 8;
        Buffer v = Render(t);
        // Filters the pulse voice alone, before the bell joins it, so the bells keep their top
        // end.
        LowPass(v, 5000);
        MixInto(b, v, 0.0);
        MixInto(b, Bell(midi, decay * 0.85, 0.35, 2.0, 1.4), 0.0);
    }
    // Two more bells an octave above notes of the chord, 30 and 90 ms late, so they are heard as a
    // sparkle after the strike.
    MixInto(b, Bell(G6 + 12, decay * 0.7, 0.25), 0.03);
    MixInto(b, Bell(D6 + 12, decay * 0.6, 0.18), 0.09);
    Room(b, 0.22, 1.0, tail);
    return b;
}

Buffer GoAlone() {
    return Go(0.7, 0.4);
}

Buffer Three() {
    return CountBlip(G5);
}
Buffer Two() {
    return CountBlip(B5);
}
Buffer One() {
    return CountBlip(D6);
}

// The starts come from kCountTimes, so the times published in the header and the sound cannot
// drift apart. A blip lasts 0.34 s and the counts are 0.5 s apart, so no blip runs into the next.
Buffer Countdown() {
    Buffer b;
    MixInto(b, Three(), kCountTimes[0]);
    MixInto(b, Two(), kCountTimes[1]);
    MixInto(b, One(), kCountTimes[2]);
    // Its length is the countdown's: play begins when it ends, so "go" rings for half a second only.
    MixInto(b, Go(0.42, 0.05), kCountTimes[3]);
    return b;
}

// Misses: dull, short and low, so a run of them stings without drowning the music.
Buffer MissThud() {
    Tone t;
    t.hz = 120;
    t.endHz = 52;
    t.glide = 0.09;
    t.attack = 0.002;
    t.decay = 0.2;
    t.length = 0.24;
    Buffer b = Render(t);
    Noise n;
    n.hz = 320;
    n.lowpass = true;
    n.q = 0.8;
    n.decay = 0.05;
    n.length = 0.06;
    n.level = 1.5;
    n.seed = 11;
    MixInto(b, Render(n), 0);
    // Comes after the mix so that the falling tone and the noise knock are driven together as one
    // sound.
    SoftClip(b, 2.5);
    return b;
}

Buffer MissScratch() {
    Buffer b;
    Noise back;
    back.hz = 2600;
    back.endHz = 520;
    back.q = 3.5;
    back.attack = 0.004;
    back.decay = 0.16;
    back.length = 0.12;
    back.seed = 21;
    MixInto(b, Render(back), 0);
    // Copies the first stroke to keep its width and attack, then sets a new sweep, length and
    // seed. It starts at 0.11 s, while the first stroke runs to 0.12 s, so the two join without a
    // gap.
    Noise forth = back;
    forth.hz = 600;
    forth.endHz = 1900;
    forth.decay = 0.1;
    forth.length = 0.09;
    forth.seed = 22;
    MixInto(b, Render(forth), 0.11);
    Tone thump;
    thump.hz = 90;
    thump.endHz = 60;
    thump.decay = 0.1;
    thump.length = 0.12;
    thump.level = 0.25;
    MixInto(b, Render(thump), 0);
    return b;
}

Buffer MissBonk() {
    Tone t;
    t.wave = Wave::Triangle;
    t.hz = 210;
    t.endHz = 128;
    t.glide = 0.07;
    t.decay = 0.16;
    t.length = 0.2;
    Buffer b = Render(t);
    Tone buzz;
    buzz.wave = Wave::Square;
    buzz.hz = 98;
    buzz.decay = 0.12;
    buzz.length = 0.14;
    buzz.level = 0.4;
    Buffer z = Render(buzz);
    // Only the square wave is dulled here; the triangle already in the other buffer keeps its
    // edge.
    LowPass(z, 700);
    MixInto(b, z, 0);
    return b;
}

Buffer HitTick() {
    Buffer b = Bell(93, 0.05, 0.7, 3.5, 2.0);
    Buffer c = Click(7000, 0.006, 0.6, 31);
    // Takes the low part out of the click before mixing, so that it adds only a bright edge to the
    // bell.
    HighPass(c, 4000);
    MixInto(b, c, 0);
    return b;
}

Buffer DeadNoise() {
    Tone fall;
    fall.wave = Wave::Saw;
    fall.hz = 440;
    // From 440 to 55 Hz is three octaves, covered in 0.9 of the tone's 1.1 s.
    fall.endHz = 55;
    fall.glide = 0.9;
    fall.attack = 0.005;
    fall.hold = 0.4;
    fall.decay = 0.7;
    fall.length = 1.1;
    fall.vibratoHz = 11;
    fall.vibratoCents = 60;
    Buffer b = Render(fall);
    // The cutoff starts at 3200 Hz, is near 530 Hz after one second and cannot go below 200. It is
    // applied before the crunch is mixed in, so the noise is not darkened along with the tone.
    SweepLowPass(
        b, [](double t) { return 3000 * std::exp(-2.2 * t) + 200; }, 2.0);
    Noise crunch;
    crunch.hz = 900;
    crunch.endHz = 150;
    crunch.q = 0.9;
    crunch.decay = 0.5;
    crunch.length = 0.5;
    crunch.level = 0.6;
    crunch.seed = 41;
    MixInto(b, Render(crunch), 0);
    SoftClip(b, 1.8);
    Room(b, 0.2, 1.3, 0.5);
    return b;
}

// Note k starts at k x step, and notes overlap whenever they ring longer than a step. The whole
// run lasts (count - 1) x step + 1.1 x decay, the 1.1 coming from Bell: four notes at 0.05 with a
// decay of 0.35 take 0.535 s.
Buffer Arpeggio(std::initializer_list<int> notes, double step, double decay, double level) {
    Buffer b;
    double at = 0;
    for (int midi : notes) {
        MixInto(b, Bell(midi, decay, level), at);
        at += step;
    }
    return b;
}

Buffer DeadConfirm() {
    Noise rise;
    rise.hz = 400;
    rise.endHz = 8000;
    rise.q = 1.2;
    rise.attack = 0.3;
    rise.decay = 0.4;
    rise.length = 0.4;
    rise.level = 0.45;
    rise.seed = 51;
    Buffer b = Render(rise);
    // Enters at 0.25 s, just before the whoosh reaches the top of its 0.3 s attack, so the notes
    // seem to come out of it.
    MixInto(b, Arpeggio({G5, B5, D6, G6, B5 + 12}, 0.06, 0.7, 0.5), 0.25);
    Room(b, 0.25, 1.1, 0.5);
    return b;
}

// Menus.
Buffer Pop(double from, double to, double decay) {
    Tone t;
    t.hz = from;
    t.endHz = to;
    t.glide = 0.035;
    t.attack = 0.002;
    t.decay = decay;
    t.length = decay * 1.3;
    Buffer b = Render(t);
    MixInto(b, Click(3200, 0.005, 0.35, 61), 0);
    return b;
}

Buffer ClickButton() {
    return Pop(520, 1100, 0.07);
}
Buffer ClickExit() {
    return Pop(900, 420, 0.09);
}

Buffer ClickPlay() {
    Buffer b = Pop(600, 1200, 0.06);
    MixInto(b, Bell(C6, 0.25, 0.6), 0.05);
    MixInto(b, Bell(G6, 0.4, 0.6), 0.11);
    Room(b, 0.15, 0.8, 0.2);
    return b;
}

Buffer ShowPopup() {
    Noise whoosh;
    whoosh.hz = 600;
    whoosh.endHz = 3600;
    whoosh.q = 1.3;
    whoosh.attack = 0.08;
    whoosh.decay = 0.2;
    whoosh.length = 0.18;
    whoosh.level = 0.45;
    whoosh.seed = 71;
    Buffer b = Render(whoosh);
    Tone bloop;
    bloop.wave = Wave::Triangle;
    bloop.hz = 380;
    bloop.endHz = 820;
    bloop.glide = 0.1;
    bloop.attack = 0.01;
    bloop.decay = 0.16;
    bloop.length = 0.2;
    bloop.level = 0.8;
    MixInto(b, Render(bloop), 0.05);
    return b;
}

Buffer AddCoin() {
    Buffer b;
    for (auto [midi, at, len] : {std::tuple{B5, 0.0, 0.07}, std::tuple{E6, 0.07, 0.38}}) {
        Tone t;
        t.wave = Wave::Square;
        t.hz = NoteHz(midi);
        t.attack = 0.001;
        // The start time tells the two notes apart. The first lasts 0.07 s and ends just as the
        // second begins, so they do not overlap.
        t.hold = at > 0 ? 0.04 : 0.05;
        t.decay = len;
        t.length = len;
        t.level = 0.5;
        MixInto(b, Render(t), at);
    }
    LowPass(b, 9000);
    return b;
}

Buffer GiftSkin() {
    Buffer b = Arpeggio({C6, E6, G6, C7, E7}, 0.07, 0.6, 0.55);
    // Echo goes before Room so that the repeats get the same reverberation as the notes.
    Echo(b, 0.12, 0.35, 0.35, 0.4);
    Room(b, 0.2, 1.0, 0.3);
    return b;
}

Buffer Total() {
    Buffer b = Bell(93, 0.22, 0.8, 3.0, 1.5);
    MixInto(b, Click(6000, 0.005, 0.3, 81), 0);
    return b;
}

Buffer Rating() {
    Noise sweep;
    sweep.hz = 2000;
    sweep.endHz = 9000;
    sweep.q = 2;
    sweep.attack = 0.05;
    sweep.decay = 0.15;
    sweep.length = 0.12;
    sweep.level = 0.3;
    sweep.seed = 91;
    Buffer b = Render(sweep);
    MixInto(b, Bell(E6, 0.7, 0.6), 0.06);
    MixInto(b, Bell(B5 + 12, 0.6, 0.35, 2.0, 1.2), 0.06);
    Room(b, 0.2, 0.9, 0.3);
    return b;
}

// The same sound as the first count of the countdown. Its table entry differs in the peak level,
// -5 against -1.5.
Buffer CountTick() {
    return CountBlip(G5);
}

Buffer WheelSpin() {
    // A ratchet slowing down: 34 clicks, 45 ms apart at first, 260 ms at the end.
    Buffer b;
    double at = 0;
    for (int k = 0; k < 34; ++k) {
        // Runs from 0 to 1 over the 34 clicks. Its square is used for the gap, so most of the
        // slowing comes late: halfway the gap is still about 0.1 s. The last click falls at about
        // 3.74 s.
        const double share = k / 33.0;
        MixInto(b, Click(3400, 0.012, 0.8, 100 + static_cast<std::uint64_t>(k)), at);
        // The pitch alternates between 91 and 89, which gives the ratchet a tick and a tock.
        MixInto(b, Bell(91 - (k % 2) * 2, 0.03, 0.25), at);
        at += 0.045 + 0.215 * share * share;
    }
    return b;
}

// One click of the wheel's pointer over a stud: a woody tick, short enough to repeat 20 times a second.
Buffer WheelTick() {
    Buffer b = Click(2600, 0.01, 0.8, 131);
    // At 1.1 x 0.045 the bell lasts 49.5 ms, just inside the 50 ms between ticks at 20 a second. A
    // longer decay would make them overlap.
    MixInto(b, Bell(86, 0.045, 0.3), 0);
    return b;
}

// The wheel at rest: a low thump under a bright two-bell chime.
Buffer WheelLand() {
    Buffer b = Pop(300, 140, 0.12);
    MixInto(b, Bell(E6, 0.5, 0.6), 0.03);
    MixInto(b, Bell(B5 + 12, 0.6, 0.45), 0.1);
    Room(b, 0.18, 0.9, 0.25);
    return b;
}

// A reward taken: a quick run up to a sparkle.
Buffer Claim() {
    Buffer b = Arpeggio({G5, C6, E6, G6}, 0.05, 0.35, 0.5);
    // The last note of the run starts at 0.15 s, so this burst of noise comes just after it.
    MixInto(b, Click(7000, 0.02, 0.25, 141), 0.18);
    Room(b, 0.15, 0.8, 0.25);
    return b;
}

Buffer Brass(int midi, double length, double level) {
    Tone t;
    t.wave = Wave::Saw;
    t.hz = NoteHz(midi);
    t.attack = 0.02;
    t.hold = length * 0.5;
    t.decay = length;
    t.length = length;
    t.level = level;
    t.vibratoHz = 5.5;
    // Vibrato is kept for long notes: the 0.14 s pickups of the fanfare get none, the 1 s chord
    // gets 14 cents.
    t.vibratoCents = length > 0.4 ? 14 : 0;
    // The cutoff set below climbs from 900 to 3500 Hz and then stays there, because the min stops
    // the ramp at 1.
    Buffer b = Render(t);
    // the swell of a brass attack: the filter opens over 60 ms
    SweepLowPass(
        b, [](double s) { return 900 + 2600 * std::min(1.0, s / 0.06); }, 0.9);
    return b;
}

Buffer Win() {
    Buffer b;
    // The pickups are 0.14 s long and 0.13 s apart, so each slightly overlaps the next, and the
    // chord arrives at 0.39 s on the same beat.
    MixInto(b, Brass(C5, 0.14, 0.45), 0.0);
    MixInto(b, Brass(E5, 0.14, 0.45), 0.13);
    MixInto(b, Brass(G5, 0.14, 0.45), 0.26);
    for (int midi : {C5, E5, G5, C6}) MixInto(b, Brass(midi, 1.0, 0.3), 0.39);
    MixInto(b, Arpeggio({C7, E7, G6 + 12}, 0.05, 0.5, 0.25), 0.42);
    Room(b, 0.25, 1.1, 0.5);
    // The four chord voices at 0.3 each can add up to 1.2 before the sparkle and the room, so the
    // sum is rounded off at the end.
    SoftClip(b, 1.2);
    return b;
}

Buffer Lose() {
    // Four falling steps, each a muted "wah" that opens and closes; the last one long and wobbling.
    Buffer b;
    double at = 0;
    for (int k = 0; k < 4; ++k) {
        const double len = k < 3 ? 0.34 : 1.0;
        Tone t;
        t.wave = Wave::Saw;
        // Each step is one semitone lower: 67, 66, 65, 64.
        t.hz = NoteHz(G4 - k);
        t.attack = 0.02;
        t.hold = len * 0.6;
        t.decay = len;
        t.length = len;
        t.level = 0.6;
        t.vibratoHz = k < 3 ? 0 : 6;
        t.vibratoCents = k < 3 ? 0 : 35;
        // The filter below follows half a sine: 350 Hz at the start, 1850 Hz at 40% of the note,
        // and back to 350 at 80%, where the min holds it. Scaling by the note's own length gives
        // the long last note one slow "wah" instead of a short one.
        Buffer v = Render(t);
        SweepLowPass(
            v, [len](double s) { return 350 + 1500 * std::sin(M_PI * std::min(1.0, s / (len * 0.8))); }, 2.5);
        MixInto(b, v, at);
        // Notes last 0.34 s, so 20 ms of silence separates them. The last starts at 1.08 s and is
        // 1 s long.
        at += 0.36;
    }
    Room(b, 0.15, 1.0, 0.4);
    return b;
}

Buffer Unlock() {
    Buffer b = Click(5200, 0.03, 0.9, 111);
    // The ratio of 1.41 is not a whole number, so the overtones do not line up with the pitch and
    // the bell sounds like struck metal.
    MixInto(b, Bell(C6, 0.35, 0.5, 1.41, 3.0), 0);
    MixInto(b, Arpeggio({G5, C6, E6, G6}, 0.06, 0.5, 0.5), 0.12);
    Room(b, 0.2, 1.0, 0.3);
    return b;
}

// Softer and shorter than the unlock: a skin put on may be tapped through several in a row.
Buffer Equip() {
    Buffer b = Click(3600, 0.025, 0.7, 173);
    MixInto(b, Bell(E6, 0.22, 0.45, 2.0, 3.5), 0.02);
    MixInto(b, Bell(G6, 0.2, 0.3, 2.0, 3.5), 0.08);
    Room(b, 0.12, 0.7, 0.2);
    return b;
}

Buffer Error() {
    Buffer b;
    // Each buzz lasts 0.09 s, which leaves 40 ms of silence before the second, enough to hear two.
    for (double at : {0.0, 0.13}) {
        Tone t;
        t.wave = Wave::Square;
        t.hz = 196;
        t.attack = 0.003;
        t.hold = 0.05;
        t.decay = 0.06;
        t.length = 0.09;
        t.level = 0.6;
        MixInto(b, Render(t), at);
    }
    LowPass(b, 1500);
    return b;
}

Buffer Heart() {
    Buffer b;
    // The second beat is softer and starts 20 ms after the first has ended.
    for (auto [at, level] : {std::pair{0.0, 1.0}, std::pair{0.16, 0.75}}) {
        Tone t;
        t.hz = 92;
        t.endHz = 58;
        t.glide = 0.06;
        t.decay = 0.12;
        t.length = 0.14;
        t.level = level;
        MixInto(b, Render(t), at);
    }
    MixInto(b, Bell(E6, 0.5, 0.35, 2.0, 1.0), 0.2);
    return b;
}

// Plays the same two bells as Resume in the opposite order, so a change to one should be made in
// both to keep them a pair.
Buffer Pause() {
    Buffer b = Bell(E6, 0.12, 0.6, 2.0, 0.8);
    MixInto(b, Bell(B5, 0.2, 0.6, 2.0, 0.8), 0.07);
    return b;
}

Buffer Resume() {
    Buffer b = Bell(B5, 0.12, 0.6, 2.0, 0.8);
    MixInto(b, Bell(E6, 0.2, 0.6, 2.0, 0.8), 0.07);
    return b;
}

}  // namespace

// The duet's catch: a quick "gulp", a pop falling into a soft bell, short enough for 10 catches a second.
Buffer DuetCatch() {
    Buffer b = Pop(780, 330, 0.05);
    MixInto(b, Bell(G5, 0.12, 0.45, 2.0, 1.4), 0.02);
    return b;
}

// A duet star lighting up on the progress bar: a sweep up into two bells a fifth apart.
Buffer DuetStar() {
    Buffer b = Arpeggio({G5, D6, G6}, 0.05, 0.45, 0.5);
    MixInto(b, Bell(D6 + 12, 0.5, 0.3, 2.0, 1.2), 0.12);
    Room(b, 0.18, 0.8, 0.3);
    return b;
}

// A coin of the duet's shower: a bright single ping, lighter than the counter's two-note coin, as 40 may
// come in 30 s.
Buffer DuetCoin() {
    Buffer b = Bell(E6 + 12, 0.16, 0.6, 3.0, 1.6);
    MixInto(b, Click(8000, 0.004, 0.25, 57), 0);
    return b;
}

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid. Names differ by case: "Countdown" is the whole sequence, "CountDown" a
// single tick.
const std::vector<Cue>& Cues() {
    static const std::vector<Cue> cues = {
        {"Countdown", "audio/gameplay/countdown.wav",
         "three rising blips half a second apart, a bright chord on \"go\" at 1.5 s; 2 s long", -1.5,
         Countdown},
        {"CountdownThree", "audio/gameplay/countdown_three.wav", "the first count: a blip on G5", -1.5,
         Three},
        {"CountdownTwo", "audio/gameplay/countdown_two.wav", "the second count: a blip on B5", -1.5, Two},
        {"CountdownOne", "audio/gameplay/countdown_one.wav", "the third count: a blip on D6", -1.5, One},
        {"CountdownGo", "audio/gameplay/countdown_go.wav", "\"go\": a whoosh into a bright G major chord",
         -1.5, GoAlone},
        {"Miss1", "audio/gameplay/miss1.wav", "a dull low thud", -5, MissThud},
        {"Miss2", "audio/gameplay/miss2.wav", "a short record scratch, back and forth", -3, MissScratch},
        {"Miss3", "audio/gameplay/miss3.wav", "a muted bonk with a low buzz", -5, MissBonk},
        {"Hit", "audio/gameplay/hit.wav", "a light high tick for a hit note", -9, HitTick},
        {"DeadNoise", "audio/gameplay/dead.wav", "the death: a wobbling fall with a crunch", -2, DeadNoise},
        {"DeadConfirm", "audio/gameplay/revive.wav", "back to life: a rising whoosh and a bright arpeggio",
         -2, DeadConfirm},
        {"ClickButton", "audio/ui/click.wav", "a soft rising pop", -6, ClickButton},
        {"ClickButtonPlayFree", "audio/ui/click_play.wav", "a pop and two bell notes up", -4, ClickPlay},
        {"ClickButtonExit", "audio/ui/click_exit.wav", "a soft falling pop", -6, ClickExit},
        {"ShowPopup", "audio/ui/popup.wav", "a whoosh with a rising bloop", -5, ShowPopup},
        {"AddCoin", "audio/ui/coin.wav", "a two-note square-wave coin", -7, AddCoin},
        {"GiftSkin", "audio/ui/gift.wav", "a sparkling arpeggio with echoes", -4, GiftSkin},
        {"Total", "audio/ui/total.wav", "a short tally ding (played once per counted step)", -8, Total},
        {"Rating", "audio/ui/rating.wav", "a star appearing: a sweep and a bell", -5, Rating},
        {"CountDown", "audio/ui/count_tick.wav", "one count of a countdown (a blip)", -5, CountTick},
        {"RotateLuckyWheel", "audio/ui/wheel_spin.wav", "a ratchet slowing down over 3.8 s", -6, WheelSpin},
        {"Win", "audio/ui/win.wav", "a brass fanfare, C E G up to a C major chord with sparkles", -2, Win},
        {"Lose", "audio/ui/lose.wav", "four falling muted \"wah\" notes, the last one wobbling", -2, Lose},
        {"Unlock", "audio/ui/unlock.wav", "a lock's clack and a rising arpeggio", -4, Unlock},
        {"Equip", "audio/ui/equip.wav", "a skin put on: a tap and two light bells up", -7, Equip},
        {"NotEnough", "audio/ui/error.wav", "two low buzzes: not enough coins or hearts", -9, Error},
        {"UseHeart", "audio/ui/heart.wav", "a heartbeat and a warm bell: a heart spent", -5, Heart},
        {"Pause", "audio/ui/pause.wav", "two soft bells down", -8, Pause},
        {"Resume", "audio/ui/resume.wav", "two soft bells up", -8, Resume},
        {"WheelTick", "audio/ui/wheel_tick.wav", "the wheel's pointer over one stud: a short woody tick", -10,
         WheelTick},
        {"WheelLand", "audio/ui/wheel_land.wav", "the wheel at rest: a thump under two bright bells", -5, WheelLand},
        {"Claim", "audio/ui/claim.wav", "a reward taken: a quick run up to a sparkle", -5, Claim},
        {"DuetCatch", "audio/gameplay/duet_catch.wav", "a singer catches food: a falling pop into a soft bell", -8,
         DuetCatch},
        {"DuetStar", "audio/gameplay/duet_star.wav", "a star of the duet's bar: a rising arpeggio and a bell", -4,
         DuetStar},
        {"DuetCoin", "audio/gameplay/duet_coin.wav", "a coin of the duet's shower caught: one bright ping", -8,
         DuetCoin},
    };
    return cues;
}

// Scaling comes last because mixing, clipping and room all change the peak. A level of -6 dBFS
// brings the loudest sample to about half of full scale. The recipe pointer is called unchecked,
// so a cue must have one.
Buffer RenderCue(const Cue& cue) {
    Buffer b = cue.make();
    Normalize(b, cue.peakDbfs);
    return b;
}

}  // namespace Sfx
