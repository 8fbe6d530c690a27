/*
 * Makes test sounds from a function of the frame index and writes them as WAV or Ogg Vorbis files.
 * The WAV bytes are built in memory and written in one go, while the Vorbis path feeds blocks to
 * the encoder and writes pages as they fill. Both writers return false when the file stream has
 * failed.
 */
#pragma once
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/WavHeader.h"

// Sound files written by the tests themselves, so every fixture is ours and its length is known.
namespace SoundFiles {

// The sample value of a frame, written to every channel of the file.
using Wave = std::function<std::int16_t(std::int64_t frame)>;

// The amplitude must stay within 16 bits, up to 32767. The settings are captured by value, so the
// returned function can outlive this call.
inline Wave Sine(int rate, double hz = 440.0, double amplitude = 8000.0) {
    return [=](std::int64_t i) {
        return static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
    };
}

// Every frame tells its own index: 1, 2, 3, ... wrapping before 16-bit overflow; 0 is never used, so
// a silent mix is told apart from the sound.
inline std::int16_t RampAt(std::int64_t frame) {
    // Frame 0 gives 1, frame 29999 gives 30000 and frame 30000 gives 1 again, so frames 30000
    // apart look alike.
    return static_cast<std::int16_t>(frame % 30000 + 1);
}

// Lowest byte first: 0x1234 in 2 bytes becomes 0x34, 0x12.
inline void PutLE(std::vector<char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAV file of `frames` frames of `wave`.
inline std::vector<char> WavBytes(std::int64_t frames, int rate, int channels, const Wave& wave) {
    // Two bytes per sample; the total has to fit in 32 bits.
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    const auto header = Engine::WavHeader(static_cast<std::uint32_t>(rate), static_cast<std::uint16_t>(channels),
                                          dataBytes);
    std::vector<char> out(header.begin(), header.end());
    for (std::int64_t i = 0; i < frames; ++i) {
        // The unsigned cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE.
        const auto v = static_cast<std::uint16_t>(wave(i));
        for (int c = 0; c < channels; ++c) PutLE(out, v, 2);
    }
    return out;
}

inline bool WriteBytes(const std::filesystem::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

inline bool WriteWav(const std::filesystem::path& path, std::int64_t frames, int rate, int channels,
                     const Wave& wave) {
    return WriteBytes(path, WavBytes(frames, rate, channels, wave));
}

// OGG Vorbis as the song generator writes it (libvorbisenc, VBR).
inline bool WriteOgg(const std::filesystem::path& path, std::int64_t frames, int rate, int channels,
                     const Wave& wave) {
    std::ofstream out(path, std::ios::binary);
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) return false;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The file holds a single logical stream, so a fixed serial number is enough.
    ogg_stream_init(&os, 7);
    ogg_page og;
    ogg_packet op, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &op, &comments, &codes);
    // A Vorbis decoder needs these three headers first, in this order. The flush below ends their
    // page, so audio starts on a fresh one.
    ogg_stream_packetin(&os, &op);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    auto writePage = [&] {
        out.write(reinterpret_cast<const char*>(og.header), og.header_len);
        out.write(reinterpret_cast<const char*>(og.body), og.body_len);
    };
    while (ogg_stream_flush(&os, &og)) writePage();
    // Moves whatever the encoder has ready into the file. It runs after every write to the
    // encoder; pageout gives a page only once enough data has gathered.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) writePage();
            }
        }
    };
    constexpr int kBlock = 1024;
    for (std::int64_t at = 0; at < frames; at += kBlock) {
        // The last block may be shorter: 2500 frames go in as 1024, 1024 and 452.
        const int n = static_cast<int>(std::min<std::int64_t>(kBlock, frames - at));
        float** buffer = vorbis_analysis_buffer(&vd, n);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) buffer[c][i] = wave(at + i) / 32768.0f;
        vorbis_analysis_wrote(&vd, n);
        drain();
    }
    // Writing 0 samples tells the encoder the sound has ended, so the drain that follows gets the
    // remaining packets and the flush writes the last partial page.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og)) writePage();
    // Cleared in reverse order of set-up, because the block uses the encoder state and that state
    // uses vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return static_cast<bool>(out);
}

}  // namespace SoundFiles
