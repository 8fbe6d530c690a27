/*
 * Synthesises a singing voice from a list of notes. RenderVoice makes a silent track and passes
 * the notes in order to RenderNote, which adds each one to it. A train of glottal pulses plus
 * breath noise runs through five resonators whose tuning moves from consonant to vowel to closing
 * sound, while consonant noise mostly goes around them. A second pass over the note evens its
 * level, adds brightness and saturation, and applies the fade. The VoiceCharacter values set how
 * one singer differs from another, and one random generator runs through the whole track.
 */
#include "tools/songgen/FormantVoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "tools/songgen/Rng.h"

namespace Songgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kSampleRate;
constexpr int kFormants = 5;
// Each resonator of the cascade takes 12 dB per octave off everything above it, so past 5 kHz a cascade
// is silent; a parallel branch of the source, high-passed at 3.5 kHz, gives the voice back its air.
constexpr double kAirHz = 3500;
constexpr int kBlock = 16;  // samples between filter coefficient updates (0.33 ms)

using Formants = std::array<double, kFormants>;

// One mouth position: resonance centres and bandwidths in Hz. RenderNote blends between these to
// move from sound to sound.
struct Shape {
    Formants freq;
    Formants width;
    double level = 1.0;  // voicing level while this shape holds (nasals and glides are quieter)
};

// Formants of an adult singer (Hz), scaled per voice by VoiceCharacter::formantScale.
Shape Vowel(const std::string& v) {
    const Formants w{70, 90, 130, 180, 250};
    if (v == "ah") return {{730, 1090, 2440, 3350, 4100}, w};
    if (v == "eh") return {{530, 1840, 2480, 3350, 4100}, w};
    if (v == "ee") return {{280, 2250, 3010, 3500, 4200}, w};
    if (v == "oh") return {{500, 850, 2500, 3300, 4000}, w};
    if (v == "oo") return {{310, 870, 2240, 3300, 4000}, w};
    // Any other spelling, the empty one included, gets this neutral vowel.
    return {{640, 1190, 2390, 3300, 4000}, w};
}

// The kind decides how RenderNote starts a note. Voiced, nasal and glide onsets sound from the
// first sample and slide their formants into the vowel; voiceless, fricative and breath onsets
// hold the voicing back until the consonant's time is over.
enum class Onset { None, Voiceless, Voiced, Nasal, Glide, Fricative, Breath };

struct Consonant {
    Onset kind = Onset::None;
    Shape shape;         // formants while it sounds (voiced kinds)
    double noiseHz = 0;  // centre of its noise (bursts and fricatives)
    double seconds = 0;  // how long before the vowel is reached
};

// Consonants by the letters that start a syllable (two-letter ones first): noise centre, formants while
// voiced, and how long before the vowel is reached.
Consonant OnsetOf(const std::string& onset) {
    const Formants narrow{70, 90, 130, 180, 250}, wide{160, 300, 300, 300, 400};
    // Kinds that carry this empty shape never use its zero formants, since RenderNote starts from
    // the consonant's shape only for voiced, nasal and glide onsets.
    const Shape none{};
    const struct {
        const char* letters;
        Consonant consonant;
    } kTable[] = {
        {"sh", {Onset::Fricative, none, 3200, 0.060}},
        {"ch", {Onset::Fricative, none, 3200, 0.060}},
        {"th", {Onset::Fricative, none, 5500, 0.040}},
        {"p", {Onset::Voiceless, none, 900, 0.030}},
        {"t", {Onset::Voiceless, none, 4500, 0.030}},
        {"kqc", {Onset::Voiceless, none, 2200, 0.035}},
        {"b", {Onset::Voiced, {{250, 800, 2300, 3300, 4000}, narrow, 0.35}, 900, 0.028}},
        {"d", {Onset::Voiced, {{250, 1700, 2600, 3300, 4000}, narrow, 0.35}, 3800, 0.028}},
        {"gj", {Onset::Voiced, {{250, 2100, 2500, 3300, 4000}, narrow, 0.35}, 2200, 0.030}},
        {"m", {Onset::Nasal, {{260, 1000, 2300, 3300, 4000}, wide, 0.45}, 0, 0.050}},
        {"n", {Onset::Nasal, {{260, 1500, 2500, 3300, 4000}, wide, 0.45}, 0, 0.050}},
        {"l", {Onset::Glide, {{360, 1100, 2650, 3300, 4000}, narrow, 0.6}, 0, 0.050}},
        {"r", {Onset::Glide, {{420, 1150, 1650, 3200, 4000}, narrow, 0.6}, 0, 0.055}},
        {"w", {Onset::Glide, {{300, 650, 2200, 3300, 4000}, narrow, 0.6}, 0, 0.055}},
        {"y", {Onset::Glide, {{280, 2250, 3000, 3500, 4200}, narrow, 0.6}, 0, 0.050}},
        {"szx", {Onset::Fricative, none, 6500, 0.060}},
        {"fv", {Onset::Fricative, none, 5000, 0.045}},
        {"h", {Onset::Breath, none, 0, 0.035}},
    };
    if (onset.empty()) return {};
    for (const auto& entry : kTable) {
        const std::string_view letters = entry.letters;
        // An entry of two letters ending in h must match as a prefix; in the others each letter is
        // an alternative, so "gj" matches either. The pairs have to stay at the top of the table,
        // or "sh" would be taken by "szx".
        const bool pair = letters.size() == 2 && letters[1] == 'h';
        if (pair ? onset.rfind(letters, 0) == 0 : letters.find(onset[0]) != std::string_view::npos)
            return entry.consonant;
    }
    return {};
}

// Two-pole resonator with unity gain at 0 Hz (Klatt's form), so a cascade keeps natural formant levels.
struct Resonator {
    double a = 1, b = 0, c = 0, y1 = 0, y2 = 0;
    // The bandwidth sets the pole radius, which stays below 1 for any positive width and so keeps
    // the filter stable. The past outputs are left alone, which lets the tuning change in the
    // middle of a note.
    void Set(double freq, double width) {
        const double r = std::exp(-kPi * width * kDt);
        c = -r * r;
        b = 2 * r * std::cos(2 * kPi * freq * kDt);
        a = 1 - b - c;
    }
    double Run(double x) {
        const double y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// State-variable band-pass for consonant noise, peak gain about 1.
struct BandPass {
    double f = 0, q = 1, low = 0, band = 0;
    // A smaller damping gives a narrower band. The cap on the frequency keeps f within the range
    // where this filter form stays stable.
    void Set(double freq, double damping) {
        f = 2 * std::sin(kPi * std::min(freq, 11000.0) * kDt);
        q = damping;
    }
    double Run(double x) {
        low += f * band;
        const double high = x - low - q * band;
        band += f * high;
        // Scaling by the damping evens out the gain, so narrow and wide bands peak at about the
        // same level.
        return band * q;
    }
};

// Second-order Butterworth high-pass (bilinear transform).
struct HighPass2 {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // The three feed-forward terms sum to zero, so a constant input is removed completely.
    explicit HighPass2(double hz) {
        const double w = 2 * kPi * hz * kDt, cw = std::cos(w), alpha = std::sin(w) / std::sqrt(2.0);
        const double a0 = 1 + alpha;
        b0 = (1 + cw) / 2 / a0;
        b1 = -(1 + cw) / a0;
        b2 = b0;
        a1 = -2 * cw / a0;
        a2 = (1 - alpha) / a0;
    }
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// A ramp from 0 to 1 with flat ends, used for nearly every transition here as (time - start) /
// duration. Clamping holds it at 0 before the start and at 1 after the end; 0.25 gives about 0.16.
double Smooth01(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// Does not clamp t itself; callers pass a Smooth01 result, which is already within 0 and 1.
Shape Mix(const Shape& a, const Shape& b, double t) {
    Shape s;
    for (int i = 0; i < kFormants; ++i) {
        s.freq[i] = a.freq[i] + (b.freq[i] - a.freq[i]) * t;
        s.width[i] = a.width[i] + (b.width[i] - a.width[i]) * t;
    }
    s.level = a.level + (b.level - a.level) * t;
    return s;
}

// Timing of one note's sound, seconds from its start.
struct NoteTimes {
    double length;    // the note as written
    double soundEnd;  // the voice is silent from here on
    double release;   // fade-out length ending at soundEnd
    double attack;
};

// Each time is a fixed length with a cap relative to the note, so the parts still fit when the
// note is tiny. A 0.5 s note sounds for 0.47 s; a 0.04 s note sounds for 0.03 s, with a 9 ms
// release and a 6 ms attack.
NoteTimes TimesOf(const SungNote& n) {
    NoteTimes t;
    t.length = n.end - n.start;
    // 30 ms of silence before the next note (less for very short notes) lets each attack stand out.
    const double gap = std::min(0.030, 0.25 * t.length);
    t.soundEnd = t.length - gap;
    t.release = std::min(0.022, 0.3 * t.soundEnd);
    t.attack = std::min(0.006, 0.2 * t.soundEnd);
    return t;
}

// Works in two passes because the level can be evened only once the whole note's peak is known.
// The first fills separate buffers for voice, consonant and fade; the second combines them and
// adds the result to the track.
void RenderNote(const SungNote& n, const SungNote* previous, const VoiceCharacter& v, Rng& rng,
                std::vector<float>& out) {
    const NoteTimes times = TimesOf(n);
    const std::int64_t first = SecondsToFrame(n.start);
    // The end is clipped to the track, and a note that begins past it or has no length gives a
    // count of zero or less. The start is not clipped, so notes must begin at or after 0.
    const std::int64_t count = std::min<std::int64_t>(SecondsToFrame(n.start + times.soundEnd) - first,
                                                      static_cast<std::int64_t>(out.size()) - first);
    if (count <= 0) return;
    // Pitch is a MIDI note number: 69 is 440 Hz and 57 is 220 Hz.
    const double target = 440.0 * std::pow(2.0, (n.pitch - 69) / 12.0);
    double startOffset = -v.scoopSemitones;  // semitones
    // When the previous note ended less than 0.12 s ago, the pitch slides from its direction
    // instead of scooping up from below. Half the interval is used, at most 2 semitones: going
    // from 60 to 67 gives -7, clamped to -4, so the note starts 2 semitones flat.
    if (previous && n.start - previous->end < 0.12)
        startOffset = std::clamp(static_cast<double>(previous->pitch - n.pitch), -4.0, 4.0) * 0.5;
    // A third of the glide time, in seconds, is the time constant, so about 5% of the offset is
    // left once the glide time has passed. It must not be zero, as the glide divides by it.
    const double glideTau = v.glideMs / 3000.0;
    // The fall takes 160 ms, so short notes at a phrase's end go without it.
    const bool falls = n.phraseEnd && times.length > 0.45;
    const double vibPhase = rng.Range(0, 2 * kPi);
    const double drift = rng.Range(-6, 6);  // cents: a held note is never perfectly in tune

    Consonant onset = OnsetOf(n.syllable.onset);
    // Below 0.25 s of sound the consonant shrinks in proportion, so it can't swallow the vowel: at
    // 0.125 s a 60 ms "s" takes 30 ms.
    const double shortScale = std::min(1.0, times.soundEnd / 0.25);
    onset.seconds *= shortScale;
    Shape vowel = Vowel(n.syllable.vowel);
    const bool diphthong = !n.syllable.vowel2.empty();
    const Shape vowel2 = diphthong ? Vowel(n.syllable.vowel2) : vowel;
    const std::string& coda = n.syllable.coda;
    const bool nasalCoda = !coda.empty() && (coda[0] == 'n' || coda[0] == 'm');
    const bool hissCoda = !coda.empty() && (coda.back() == 's' || coda.back() == 'z');
    const Shape nasal{{260, 1400, 2500, 3300, 4000}, {160, 300, 300, 300, 400}, 0.4};

    std::array<Resonator, kFormants> tract;
    HighPass2 air(kAirHz * v.formantScale);
    double airLow = 0;  // one-pole low-pass state: the branch stops near 8 kHz, breath is not hiss
    const double airCoeff = 1 - std::exp(-2 * kPi * 8000 * kDt);
    std::vector<double> voiced(count), consonant(count), envelope(count);
    BandPass noiseBand;
    noiseBand.Set(onset.noiseHz > 0 ? onset.noiseHz : 5000, 0.6);
    BandPass hiss;
    hiss.Set(6500, 0.5);
    Formants freq{}, width{};
    double phase = 0, pulseGain = 1, period = 1 / target, flowPrev = 0, tiltState = 0, level = 0;
    bool oddPulse = false;
    // This generator would stay at zero forever if it started there; setting the lowest bit rules
    // that out.
    std::uint32_t noiseState = static_cast<std::uint32_t>(rng.Next() | 1);
    auto noise = [&noiseState]() {
        noiseState ^= noiseState << 13;
        noiseState ^= noiseState >> 17;
        noiseState ^= noiseState << 5;
        return static_cast<double>(noiseState) / 2147483648.0 - 1.0;
    };

    for (std::int64_t i = 0; i < count; ++i) {
        const double t = i * kDt;
        // Retuning needs an exponential and a cosine for each resonator, so it is done once per
        // block rather than for every sample.
        if (i % kBlock == 0) {
            // Where the mouth is: consonant, vowel, second vowel, closing consonant.
            Shape shape = vowel;
            // The consonant's shape holds for half its time and has become the vowel at 1.3 times
            // it: a 50 ms "m" moves from 25 ms to 65 ms.
            if (onset.kind == Onset::Voiced || onset.kind == Onset::Nasal || onset.kind == Onset::Glide)
                shape = Mix(onset.shape, vowel, Smooth01((t - onset.seconds * 0.5) / (onset.seconds * 0.8)));
            // The second vowel takes over between 55% and 90% of the sound, and a closing nasal
            // between 82% and 94%, so the nasal is blended last.
            if (diphthong) shape = Mix(shape, vowel2, Smooth01((t / times.soundEnd - 0.55) / 0.35));
            if (nasalCoda) shape = Mix(shape, nasal, Smooth01((t / times.soundEnd - 0.82) / 0.12));
            const double f0Now = 1 / period;
            for (int k = 0; k < kFormants; ++k) {
                double f = shape.freq[k] * v.formantScale;
                // Singers open the jaw on high notes: the first formant never sits below the pitch.
                if (k == 0) f = std::max(f, f0Now * 1.15);
                // The first resonance widens with pitch, by half at 400 Hz, which keeps a single
                // harmonic from ringing out as it passes.
                const double w = shape.width[k] * (k == 0 ? 1 + f0Now / 800 : 1);
                // The first block jumps straight to its shape, because the stored values are still
                // zero. Later blocks go a quarter of the way each, which smooths the steps between
                // them.
                const double blend = i == 0 ? 1.0 : 0.25;
                freq[k] += (f - freq[k]) * blend;
                width[k] += (w - width[k]) * blend;
                tract[k].Set(std::min(freq[k], 0.45 * kSampleRate), width[k]);
            }
            level = shape.level;
        }

        // Pitch: glide into the note, vibrato that grows in after 150 ms, a fall at a phrase's end.
        double semis = startOffset * std::exp(-t / glideTau);
        const double depth = v.vibratoCents * Smooth01((t - 0.15) / 0.3);
        double cents = drift + depth * std::sin(2 * kPi * v.vibratoHz * t + vibPhase);
        if (falls) semis -= v.fallSemitones * Smooth01((t - (times.soundEnd - 0.16)) / 0.16);
        const double f0 = target * std::pow(2.0, (semis + cents / 100.0) / 12.0);

        // Phase counts glottal cycles, from 0 to 1. The period stays fixed within a cycle, and a
        // new pitch, jitter and loudness are taken only at the wrap, where the flow is zero, so
        // the changes don't click.
        phase += kDt / period;
        if (phase >= 1) {
            phase -= 1;
            oddPulse = !oddPulse;
            period = (1 / f0) * (1 + v.jitter * rng.Range(-1, 1));
            // Growl weakens every second pulse, which puts a tone an octave below the note: at
            // 0.32 the pulses alternate between 1 and 0.68, before shimmer.
            pulseGain = (1 + v.shimmer * rng.Range(-1, 1)) * (oddPulse ? 1 - v.growl : 1);
        }
        // Rosenberg glottal flow; its derivative drives the tract.
        double flow = 0;
        if (phase < v.openPhase)
            flow = 0.5 * (1 - std::cos(kPi * phase / v.openPhase));
        else if (phase < v.openPhase + v.closePhase)
            flow = std::cos(0.5 * kPi * (phase - v.openPhase) / v.closePhase);
        // The flow's change per sample grows with pitch as the pulses get shorter. The 200 / f0
        // factor cancels that: at 400 Hz the steps are twice as large and are halved.
        double source = (flow - flowPrev) * pulseGain * (200.0 / f0) * 8.0;
        flowPrev = flow;
        // A one-pole low-pass: a tilt of 0 lets the source through unchanged, and higher values
        // darken it.
        tiltState += (1 - v.tilt) * (source - tiltState);
        source = tiltState;

        // Amplitude: consonant first, then the vowel's attack, a slight settle, and the release.
        const double voiceStart =
            onset.kind == Onset::Voiceless || onset.kind == Onset::Fricative || onset.kind == Onset::Breath
                ? onset.seconds
                : 0.0;
        // The lower bound on the attack keeps the division valid.
        double voicing = Smooth01((t - voiceStart) / std::max(times.attack, 1e-4));
        voicing *= 1 - 0.12 * Smooth01((t - voiceStart - 0.03) / 0.2);
        voicing *= level;
        const double releaseFrom = times.soundEnd - times.release;
        // The fade is kept apart from the voicing and applied after the saturation, so the tone
        // does not get cleaner as the note dies away, and the peak is measured without it.
        double fade = 1 - Smooth01((t - releaseFrom) / times.release);
        if (falls) fade *= 1 - 0.6 * Smooth01((t - (times.soundEnd - 0.16)) / 0.16);

        const double breathNoise = noise() * v.breath * (phase < v.openPhase ? 1.0 : 0.4);
        // Breath never drops below 15% of its level, so some air is heard before the voicing sets
        // in.
        double excitation = source * voicing + breathNoise * std::max(voicing, 0.15);
        double consonantNoise = 0;
        switch (onset.kind) {
            case Onset::Voiceless: {
                // A burst at the note's start, then aspiration through the vowel's formants.
                const double burst = std::exp(-t / 0.004) * (t < onset.seconds ? 1 : 0);
                consonantNoise = noiseBand.Run(noise()) * burst * 1.4;
                // This noise joins the excitation and so takes on the vowel's resonances, while
                // the burst above goes around them.
                if (t < onset.seconds) excitation += noise() * 0.35 * Smooth01(t / 0.008);
                break;
            }
            case Onset::Voiced:
                // The release burst peaks at 60% of the consonant's time, about 17 ms into a
                // full-length "d", and fades within a few milliseconds on both sides.
                consonantNoise =
                    noiseBand.Run(noise()) * 0.8 * std::exp(-std::fabs(t - onset.seconds * 0.6) / 0.004);
                break;
            case Onset::Fricative:
                // The hiss fades over the last 30% of the consonant and is gone just as the
                // voicing begins.
                consonantNoise = noiseBand.Run(noise()) * 0.9 * Smooth01(t / 0.006) *
                                 (1 - Smooth01((t - onset.seconds * 0.7) / (onset.seconds * 0.3)));
                break;
            case Onset::Breath:
                if (t < onset.seconds) excitation += noise() * 0.45 * Smooth01(t / 0.004);
                break;
            default:
                break;
        }
        // A closing "s" or "z" sets in 60 ms before the end, is full after 20 ms, and then goes
        // down with the note's fade.
        if (hissCoda)
            consonantNoise += hiss.Run(noise()) * 0.5 * Smooth01((t - (times.soundEnd - 0.06)) / 0.02);

        double y = excitation;
        for (Resonator& r : tract) y = r.Run(y);
        // The air branch takes the excitation before the resonators, high-passed and then
        // low-passed, and is added next to their output.
        airLow += airCoeff * (air.Run(excitation) - airLow);
        voiced[i] = y + airLow * v.air;
        consonant[i] = consonantNoise;
        envelope[i] = fade;
    }

    // The tract's gain differs from vowel to vowel by 20 dB; every note is brought to one level before the
    // saturation so the drive means the same on "ee" as on "ah".
    double peak = 1e-9;
    // The small starting value keeps the division below valid for a silent note. Consonant noise
    // is left out of the peak, so its level does not depend on how loudly the vowel resonates.
    for (double x : voiced) peak = std::max(peak, std::fabs(x));
    const double gain = 0.5 / peak;
    BandPass presence;
    presence.Set(3000 * v.formantScale, 0.7);
    double dcIn = 0, dcOut = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        double y = voiced[i] * gain + consonant[i] * 0.3;
        y += presence.Run(y) * v.brightness;
        // Dividing by tanh(drive) keeps an input of 1 at 1, while quieter parts come up: at a
        // drive of 2.2, 0.5 becomes about 0.82. A drive of 1 skips this and stays linear.
        if (v.drive > 1) y = std::tanh(v.drive * y) / std::tanh(v.drive);
        // Unity-gain resonators pass DC; take it out before the mix.
        const double hp = y - dcIn + 0.995 * dcOut;
        dcIn = y;
        dcOut = hp;
        // Adding rather than assigning lets notes that overlap sound together.
        out[first + i] += static_cast<float>(hp * envelope[i] * n.velocity);
    }
}

}  // namespace

// In each voice the open and close phases must sum to less than 1, so that the flow is back at
// zero before the next pulse starts. A formant scale below 1 moves the resonances down for a
// bigger-sounding singer: at 0.79 the first one of "ah" falls from 730 to about 577 Hz.
VoiceCharacter BossCharacter(BossVoice voice) {
    switch (voice) {
        case BossVoice::Gruff:
            return {.formantScale = 0.86,
                    .openPhase = 0.46,
                    .closePhase = 0.17,
                    .tilt = 0.35,
                    .breath = 0.07,
                    .growl = 0.32,
                    .jitter = 0.012,
                    .shimmer = 0.08,
                    .vibratoHz = 4.8,
                    .vibratoCents = 26,
                    .drive = 2.2,
                    .glideMs = 45,
                    .scoopSemitones = 0.8,
                    .brightness = 0.2,
                    .fallSemitones = 1.6,
                    .air = 0.3};
        case BossVoice::Deep:
            return {.formantScale = 0.79,
                    .openPhase = 0.48,
                    .closePhase = 0.16,
                    .tilt = 0.45,
                    .breath = 0.03,
                    .growl = 0.08,
                    .jitter = 0.005,
                    .shimmer = 0.04,
                    .vibratoHz = 4.5,
                    .vibratoCents = 20,
                    .drive = 1.3,
                    .glideMs = 50,
                    .scoopSemitones = 0.7,
                    .brightness = 0.25,
                    .fallSemitones = 1.2,
                    .air = 0.2};
        case BossVoice::Raspy:
            return {.formantScale = 0.9,
                    .openPhase = 0.44,
                    .closePhase = 0.14,
                    .tilt = 0.3,
                    .breath = 0.24,
                    .growl = 0.14,
                    .jitter = 0.02,
                    .shimmer = 0.14,
                    .vibratoHz = 5.2,
                    .vibratoCents = 30,
                    .drive = 1.8,
                    .glideMs = 40,
                    .scoopSemitones = 0.7,
                    .brightness = 0.3,
                    .fallSemitones = 1.4,
                    .air = 0.45};
        // Smooth leaves the switch for the return below, which also serves any value without a
        // case.
        case BossVoice::Smooth:
            break;
    }
    return {.formantScale = 0.9,
            .openPhase = 0.42,
            .closePhase = 0.15,
            .tilt = 0.3,
            .breath = 0.04,
            .growl = 0,
            .jitter = 0.003,
            .shimmer = 0.03,
            .vibratoHz = 5.3,
            .vibratoCents = 34,
            .drive = 1.0,
            .glideMs = 40,
            .scoopSemitones = 0.5,
            .brightness = 0.4,
            .fallSemitones = 1.0,
            .air = 0.35};
}

// Scaled up where the boss voices are scaled down, so the two sides stay apart even on the same
// pitch: the first resonance of "ah" sits near 847 Hz.
VoiceCharacter PlayerCharacter() {
    return {.formantScale = 1.16,
            .openPhase = 0.40,
            .closePhase = 0.11,
            .tilt = 0.15,
            .breath = 0.05,
            .growl = 0,
            .jitter = 0.004,
            .shimmer = 0.03,
            .vibratoHz = 5.8,
            .vibratoCents = 32,
            .drive = 1.0,
            .glideMs = 30,
            .scoopSemitones = 0.5,
            .brightness = 0.7,
            .fallSemitones = 0.8,
            .air = 0.6};
}

// The notes must be in time order, since each one looks at its predecessor to choose its glide.
// They draw from one generator in turn, so changing an early note can alter the jitter, drift and
// noise of all the later ones. A negative frame count gives an empty track.
std::vector<float> RenderVoice(const std::vector<SungNote>& notes, const VoiceCharacter& character,
                               std::int64_t frames, std::uint64_t seed) {
    std::vector<float> out(static_cast<std::size_t>(std::max<std::int64_t>(0, frames)), 0.0f);
    Rng rng(seed);
    for (std::size_t i = 0; i < notes.size(); ++i)
        RenderNote(notes[i], i > 0 ? &notes[i - 1] : nullptr, character, rng, out);
    return out;
}

}  // namespace Songgen
