#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The small synthesizer the cues are made with: oscillators, envelopes, filters, noise and a room, all
// rendered into mono float buffers at kRate. Everything is a pure function of its arguments (noise comes
// from a seeded splitmix64), so a cue renders to the same samples on every run.
namespace Sfx {

inline constexpr int kRate = 48000;
using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw, Pulse25 };

// One pitched tone. Frequencies glide exponentially from `hz` to `endHz` over `glide` seconds.
struct Tone {
    Wave wave = Wave::Sine;
    double hz = 440;
    double endHz = 0;       // 0: no glide
    double glide = 0.05;    // s
    double attack = 0.004;  // s, linear rise
    double decay = 0.2;     // s for the level to fall by 60 dB after the attack (exponential)
    double hold = 0;        // s at full level between attack and decay
    double length = 0.3;    // s, then a 5 ms fade
    double level = 1.0;     // peak amplitude
    double vibratoHz = 0;
    double vibratoCents = 0;
    double fmRatio = 0;    // a sine modulator at hz x ratio; 0 none
    double fmIndex = 0;    // modulation index at the start
    double fmDecay = 0.1;  // s for the index to fall by 60 dB
};

Buffer Render(const Tone& tone);

// Noise bursts: white noise through a resonant band-pass whose centre glides from `hz` to `endHz`.
struct Noise {
    double hz = 2000;
    double endHz = 0;       // 0: no sweep
    double q = 1.0;         // resonance, 0.5 wide to 10 narrow
    double attack = 0.002;  // s
    double decay = 0.1;     // s to -60 dB
    double length = 0.2;    // s
    double level = 1.0;
    std::uint64_t seed = 1;
    bool lowpass = false;  // a resonant low-pass at hz instead of the band-pass
};

Buffer Render(const Noise& noise);

// Mixing and shaping. Positions and lengths in seconds, levels linear.
void MixInto(Buffer& out, const Buffer& in, double at, double gain = 1.0);
Buffer Silence(double seconds);
void LowPass(Buffer& b, double hz);      // one pole, gentle
void HighPass(Buffer& b, double hz);     // one pole
void SoftClip(Buffer& b, double drive);  // tanh, level kept for small signals
// A resonant low-pass whose cutoff (Hz) follows `hz` of the time in seconds: wah, brass swells.
void SweepLowPass(Buffer& b, const std::function<double(double)>& hz, double q);
// A small room: four combs and two all-passes, `wet` of it added; the buffer grows by `tail` seconds.
void Room(Buffer& b, double wet, double size, double tail);
// A feedback echo at `delay` seconds; the buffer grows by `tail` seconds.
void Echo(Buffer& b, double delay, double feedback, double wet, double tail);
// Scales the buffer so its peak is `dbfs` (negative) and fades its last 10 ms out.
void Normalize(Buffer& b, double dbfs);

double PeakDbfs(const Buffer& b);
double RmsDbfs(const Buffer& b);
double NoteHz(int midi);  // A4 = 69 = 440 Hz

// 16-bit mono PCM WAV at kRate. False if the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& b);
std::vector<std::int16_t> ToPcm(const Buffer& b);

}  // namespace Sfx
