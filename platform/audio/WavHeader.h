#pragma once
#include <array>
#include <cstdint>
#include <ostream>

namespace Engine {

// The 44 bytes that open a 16-bit PCM WAV file of `dataBytes` bytes of samples: RIFF, the 16-byte format
// chunk and the data chunk's head, little-endian whatever the machine.
inline std::array<char, 44> WavHeader(std::uint32_t sampleRate, std::uint16_t channels, std::uint32_t dataBytes) {
    std::array<char, 44> h{};
    std::size_t at = 0;
    const auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) h[at++] = t[i];
    };
    const auto le = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) h[at++] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    tag("RIFF");
    le(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    le(16, 4);
    le(1, 2);  // PCM
    le(channels, 2);
    le(sampleRate, 4);
    le(sampleRate * channels * 2, 4);
    le(channels * 2u, 2);
    le(16, 2);
    tag("data");
    le(dataBytes, 4);
    return h;
}

inline void WriteWavHeader(std::ostream& out, std::uint32_t sampleRate, std::uint16_t channels,
                           std::uint32_t dataBytes) {
    const auto h = WavHeader(sampleRate, channels, dataBytes);
    out.write(h.data(), static_cast<std::streamsize>(h.size()));
}

}  // namespace Engine
