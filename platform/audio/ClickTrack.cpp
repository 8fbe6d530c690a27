/*
 * Builds the whole track in memory from the beat times, then writes it behind a WAV header in one
 * block.
 */
#include "platform/audio/ClickTrack.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "platform/audio/WavHeader.h"

namespace Engine {

std::vector<std::int16_t> ClickTrack::Render() const {
    const auto frames = static_cast<size_t>(std::ceil(lengthSeconds() * sampleRate));
    std::vector<std::int16_t> pcm(frames, 0);
    // 30 ms of a 1.6 kHz tone under a 4 ms decay: a tick with no slope before its peak.
    const auto clickFrames = static_cast<size_t>(0.030 * sampleRate);
    for (int b = 0; b < beats; ++b) {
        // Each start is computed from the beat number, so rounding never adds up: with the
        // defaults, b = 3 falls at 2800 ms, frame 134400.
        const auto start =
            static_cast<size_t>(std::llround((firstBeatMs + b * periodMs()) / 1000.0 * sampleRate));
        for (size_t i = 0; i < clickFrames && start + i < frames; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            // The cosine starts at its peak, so sample 0 is 0.7 x 32767, about 22937.
            const double v = std::cos(2 * std::numbers::pi * 1600 * t) * std::exp(-t / 0.004) * 0.7;
            pcm[start + i] = static_cast<std::int16_t>(std::lround(v * 32767));
        }
    }
    return pcm;
}

bool ClickTrack::WriteWav(const std::string& path) const {
    const std::vector<std::int16_t> pcm = Render();
    const auto bytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::ofstream out(path, std::ios::binary);
    WriteWavHeader(out, static_cast<std::uint32_t>(sampleRate), 1, bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
    // A failed open leaves the error flag set through the writes, so it is reported here.
    return out.good();
}

}  // namespace Engine
