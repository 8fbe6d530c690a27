/*
 * Builds mono sounds sample by sample and shapes them. The two Render functions step an oscillator
 * or seeded noise through a filter and scale it by Envelope; the effects then rework a Buffer in
 * place, with Room and Echo lengthening it first so their tails have somewhere to ring. No state
 * outlives a call, so equal arguments give equal samples. Normalize sets the peak, so an effect or
 * mix applied after it moves the level again. WriteWav goes through ToPcm, which clips whatever
 * still lies beyond full scale.
 */
#include "tools/sfxgen/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace Sfx {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kFade = 0.005;  // s: every tone ends with this fade, so nothing clicks at its end

// splitmix64, written out so the noise is the same with any standard library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    // The top 53 bits, as many as a double holds exactly, are scaled by 2/2^53 to the range -1 up
    // to but not including 1; z >> 11 equal to 2^52 gives 0. Each call advances the state, so the
    // number of calls made before decides the value.
    double Bipolar() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

private:
    std::uint64_t state_;
};

// Band-limited steps for the square and saw (polyBLEP): their harmonics fold back otherwise, and a
// 2 kHz square aliases audibly at 48 kHz.
double Blep(double t, double dt) {
    // t is the phase in cycles and dt the phase covered by one sample. The correction climbs from
    // 0 to 1 in the sample before the wrap and from -1 back to 0 in the sample after, so a
    // square's jump from -1 to 1 meets at 0 from both sides.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Expects phase in [0, 1). A falling edge gets its correction subtracted, with the phase shifted
// so that the edge lands on the wrap: plus 0.5 for the square, plus 0.75 for the pulse that falls
// at 0.25.
double Oscillate(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:  // its harmonics fall as 1/n^2: what folds back is inaudible
            return 4.0 * std::fabs(phase - 0.5) - 1.0;
        case Wave::Square:
            return (phase < 0.5 ? 1.0 : -1.0) + Blep(phase, dt) - Blep(std::fmod(phase + 0.5, 1.0), dt);
        case Wave::Pulse25:
            return (phase < 0.25 ? 1.0 : -1.0) + Blep(phase, dt) - Blep(std::fmod(phase + 0.75, 1.0), dt);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - Blep(phase, dt);
    }
    return 0.0;
}

// Level after `t` seconds of a fall by 60 dB in `decay` seconds.
double Fall(double t, double decay) {
    // -6.907755 is ln(0.001), so t = decay gives 0.001 and half of that time gives about 0.032, or
    // -30 dB. A decay of 0 is silent at once instead of dividing by zero.
    return decay > 0 ? std::exp(-6.907755 * t / decay) : 0.0;
}

double Envelope(double t, double attack, double hold, double decay, double length) {
    double e;
    // With an attack of 0 this branch is never taken, so there is no division by zero and the
    // level starts at 1.
    if (t < attack)
        e = t / attack;
    else if (t < attack + hold)
        e = 1.0;
    else
        e = Fall(t - attack - hold, decay);
    // The end fade multiplies whatever stage is running: with a length of 0.3 s, the level at
    // 0.2975 s is halved.
    if (t > length - kFade) e *= std::max(0.0, (length - t) / kFade);
    return e;
}

struct Svf {
    double low = 0, band = 0;
    // One step of a Chamberlin state-variable filter; returns {low, band}.
    void Step(double in, double hz, double q) {
        // This kind of filter turns unstable at high cutoffs, so anything above a fifth of the
        // rate, 9600 Hz, is taken as 9600.
        const double f = 2.0 * std::sin(M_PI * std::min(hz, kRate * 0.2) / kRate);
        const double damp = 1.0 / std::max(0.5, q);
        // low moves first, by the old band, and high is taken from the new low. Another order
        // gives another filter.
        low += f * band;
        const double high = in - low - damp * band;
        band += f * high;
    }
};

}  // namespace

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Buffer Render(const Tone& tone) {
    const auto frames = static_cast<size_t>(tone.length * kRate);
    Buffer out(frames);
    double phase = 0, modPhase = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double hz = tone.hz;
        if (tone.endHz > 0) {
            // k runs from 0 to 1 and stays there once the glide is over. Pitch moves by equal
            // ratios: 440 to 880 Hz passes 622 Hz halfway. The floor under glide keeps a glide of
            // 0 from dividing by zero.
            const double k = std::min(1.0, t / std::max(1e-6, tone.glide));
            hz = tone.hz * std::pow(tone.endHz / tone.hz, k);
        }
        if (tone.vibratoHz > 0)
            hz *= std::pow(2.0, tone.vibratoCents / 1200.0 * std::sin(kTwoPi * tone.vibratoHz * t));
        double ph = phase;
        // The modulator pushes a copy of the phase, so the carrier's own pitch does not drift. The
        // index is in radians and phase in cycles, hence the division by two pi.
        if (tone.fmRatio > 0) {
            const double index = tone.fmIndex * Fall(t, tone.fmDecay);
            ph += index * std::sin(kTwoPi * modPhase) / kTwoPi;
            modPhase = std::fmod(modPhase + hz * tone.fmRatio / kRate, 1.0);
        }
        // floor also wraps a phase pushed below zero, -0.25 to 0.75, where fmod would leave it
        // negative.
        ph -= std::floor(ph);
        const double v = Oscillate(tone.wave, ph, hz / kRate);
        out[i] =
            static_cast<float>(tone.level * v * Envelope(t, tone.attack, tone.hold, tone.decay, tone.length));
        // Phase is summed from the pitch of each sample, not computed as hz times t, so glides and
        // vibrato bend the wave without jumps.
        phase = std::fmod(phase + hz / kRate, 1.0);
    }
    return out;
}

Buffer Render(const Noise& noise) {
    const auto frames = static_cast<size_t>(noise.length * kRate);
    Buffer out(frames);
    Rng rng(noise.seed);
    Svf svf;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double hz = noise.hz;
        // The sweep takes the whole length, unlike a tone's glide, which has a time of its own.
        if (noise.endHz > 0) hz = noise.hz * std::pow(noise.endHz / noise.hz, t / noise.length);
        svf.Step(rng.Bipolar(), hz, noise.q);
        const double v = noise.lowpass ? svf.low : svf.band;
        out[i] =
            static_cast<float>(noise.level * v * Envelope(t, noise.attack, 0, noise.decay, noise.length));
    }
    return out;
}

// out grows to fit and never shrinks; a negative position counts as 0. in must be a different
// buffer, since growing out would change its size too.
void MixInto(Buffer& out, const Buffer& in, double at, double gain) {
    const auto start = static_cast<size_t>(std::max(0.0, at) * kRate);
    if (out.size() < start + in.size()) out.resize(start + in.size(), 0.0f);
    for (size_t i = 0; i < in.size(); ++i) out[start + i] += static_cast<float>(gain * in[i]);
}

Buffer Silence(double seconds) {
    return Buffer(static_cast<size_t>(seconds * kRate), 0.0f);
}

void LowPass(Buffer& b, double hz) {
    // The share of the gap to the input that y closes per sample, about 0.12 at 1000 Hz.
    const double a = 1.0 - std::exp(-kTwoPi * hz / kRate);
    double y = 0;
    for (float& s : b) s = static_cast<float>(y += a * (s - y));
}

void HighPass(Buffer& b, double hz) {
    const double a = std::exp(-kTwoPi * hz / kRate);
    double prevIn = 0, y = 0;
    for (float& s : b) {
        // Only changes in the input feed y, so a constant offset dies away.
        y = a * (y + s - prevIn);
        prevIn = s;
        s = static_cast<float>(y);
    }
}

void SweepLowPass(Buffer& b, const std::function<double(double)>& hz, double q) {
    Svf svf;
    for (size_t i = 0; i < b.size(); ++i) {
        svf.Step(b[i], hz(static_cast<double>(i) / kRate), q);
        b[i] = static_cast<float>(svf.low);
    }
}

void SoftClip(Buffer& b, double drive) {
    // The output stays within 1/drive: a drive of 2 turns a sample of 1.0 into 0.48. drive must
    // not be 0.
    for (float& s : b) s = static_cast<float>(std::tanh(drive * s) / drive);
}

void Room(Buffer& b, double wet, double size, double tail) {
    b.resize(b.size() + static_cast<size_t>(tail * kRate), 0.0f);
    // Comb lengths in ms, mutually prime at 48 kHz, scaled by the room's size.
    const std::array<double, 4> combMs{29.7, 37.1, 41.1, 43.7};
    const std::array<double, 2> passMs{5.0, 1.7};
    Buffer wetBuf(b.size(), 0.0f);
    for (double ms : combMs) {
        // At size 1 the first comb is 1425 frames long. size must leave each line at least one
        // frame, because at wraps modulo n.
        const auto n = static_cast<size_t>(ms * size * kRate / 1000.0);
        std::vector<double> line(n, 0.0);
        double damp = 0;
        for (size_t i = 0, at = 0; i < b.size(); ++i, at = (at + 1) % n) {
            const double out = line[at];
            // The echo is smoothed before it is fed back, so each trip round the line comes out
            // duller as well as quieter.
            damp = 0.7 * out + 0.3 * damp;
            line[at] = b[i] + 0.8 * damp;
            wetBuf[i] += static_cast<float>(out * 0.25);
        }
    }
    for (double ms : passMs) {
        const auto n = static_cast<size_t>(ms * kRate / 1000.0);
        std::vector<double> line(n, 0.0);
        for (size_t i = 0, at = 0; i < wetBuf.size(); ++i, at = (at + 1) % n) {
            const double delayed = line[at];
            const double in = wetBuf[i];
            line[at] = in + 0.5 * delayed;
            wetBuf[i] = static_cast<float>(delayed - 0.5 * in);
        }
    }
    for (size_t i = 0; i < b.size(); ++i) b[i] += static_cast<float>(wet * wetBuf[i]);
}

void Echo(Buffer& b, double delay, double feedback, double wet, double tail) {
    b.resize(b.size() + static_cast<size_t>(tail * kRate), 0.0f);
    const auto n = static_cast<size_t>(delay * kRate);
    Buffer echoes(b.size(), 0.0f);
    // echoes is kept apart so that b stays dry until the last loop. With feedback 0.5 and wet 0.4
    // the repeats come at 0.4, 0.2 and 0.1; feedback has to stay below 1 for them to die out.
    for (size_t i = n; i < b.size(); ++i) echoes[i] = static_cast<float>(b[i - n] + feedback * echoes[i - n]);
    for (size_t i = 0; i < b.size(); ++i) b[i] += static_cast<float>(wet * echoes[i]);
}

void Normalize(Buffer& b, double dbfs) {
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    // A silent or empty buffer has no peak to scale by and is left as it is.
    if (peak <= 0) return;
    const double gain = std::pow(10.0, dbfs / 20.0) / peak;
    for (float& s : b) s = static_cast<float>(s * gain);
    // The fade comes after the gain, so a peak inside the last 10 ms ends up below dbfs.
    const auto fade = std::min(b.size(), static_cast<size_t>(0.01 * kRate));
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

double PeakDbfs(const Buffer& b) {
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    // -200 stands for silence, whose logarithm would be minus infinity.
    return peak > 0 ? 20.0 * std::log10(peak) : -200.0;
}

double RmsDbfs(const Buffer& b) {
    double sum = 0;
    for (float s : b) sum += static_cast<double>(s) * s;
    const double rms = b.empty() ? 0 : std::sqrt(sum / static_cast<double>(b.size()));
    return rms > 0 ? 20.0 * std::log10(rms) : -200.0;
}

std::vector<std::int16_t> ToPcm(const Buffer& b) {
    std::vector<std::int16_t> pcm(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(b[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

bool WriteWav(const std::string& path, const Buffer& b) {
    const std::vector<std::int16_t> pcm = ToPcm(b);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::ofstream out(path, std::ios::binary);
    // Writes the low byte first, as WAV wants it, whatever the machine's own byte order.
    const auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus the
    // samples.
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (std::int16_t s : pcm) put(static_cast<std::uint16_t>(s), 2);
    // A failed open leaves the stream failed through all the writes, so this one test reports it.
    return static_cast<bool>(out);
}

}  // namespace Sfx
