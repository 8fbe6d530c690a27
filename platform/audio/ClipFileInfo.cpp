#include "platform/audio/ClipFileInfo.h"

#include <array>
#include <cstring>
#include <fstream>

namespace Engine {
namespace {

// The rates and channel counts SDL_mixer can play; anything outside is a damaged header.
constexpr int kMaxRate = 384000;
constexpr int kMaxChannels = 8;

std::uint32_t U16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t U64(const unsigned char* p) {
    return U32(p) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

bool Plausible(const ClipFileInfo& info, std::string& error) {
    if (info.sampleRate <= 0 || info.sampleRate > kMaxRate || info.channels <= 0 ||
        info.channels > kMaxChannels) {
        error = "implausible format (" + std::to_string(info.sampleRate) + " Hz, " +
                std::to_string(info.channels) + " channels)";
        return false;
    }
    return true;
}

// RIFF chunks in file order: "fmt " gives the layout, "data" the size; each chunk is padded to even.
std::optional<ClipFileInfo> ReadWav(std::ifstream& in, std::uint64_t fileSize, std::string& error) {
    ClipFileInfo info;
    int blockAlign = 0;
    std::optional<std::uint64_t> dataBytes;
    bool haveFormat = false;
    std::uint64_t at = 12;
    while (at + 8 <= fileSize && !(haveFormat && dataBytes)) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        const std::uint64_t size = U32(head + 4);
        const std::uint64_t body = at + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
                error = "short WAV format chunk";
                return std::nullopt;
            }
            const std::uint32_t encoding = U16(fmt);
            // 1 integer PCM, 3 float, 0xFFFE extensible (PCM or float inside).
            if (encoding != 1 && encoding != 3 && encoding != 0xFFFE) {
                error = "unsupported WAV encoding " + std::to_string(encoding);
                return std::nullopt;
            }
            info.channels = static_cast<int>(U16(fmt + 2));
            info.sampleRate = static_cast<int>(U32(fmt + 4));
            blockAlign = static_cast<int>(U16(fmt + 12));
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Writers that stream leave the size at 0 or 0xFFFFFFFF; the rest of the file is the data.
            const std::uint64_t left = fileSize - body;
            dataBytes = (size == 0 || size > left) ? left : size;
        }
        at = body + size + (size & 1);
    }
    if (!haveFormat) {
        error = "WAV file without a format chunk";
        return std::nullopt;
    }
    if (!dataBytes) {
        error = "WAV file without a data chunk";
        return std::nullopt;
    }
    if (!Plausible(info, error)) return std::nullopt;
    if (blockAlign <= 0) {
        error = "WAV block size 0";
        return std::nullopt;
    }
    info.frames = static_cast<std::int64_t>(*dataBytes / static_cast<std::uint64_t>(blockAlign));
    return info;
}

// Ogg pages: "OggS", version, flags, granule (8), serial (4), sequence (4), checksum (4), segment
// count, then the segment sizes and the body. The first page carries the Vorbis identification
// header; the granule of the stream's last page counts the sample frames.
std::optional<ClipFileInfo> ReadOgg(std::ifstream& in, std::uint64_t fileSize, std::string& error) {
    ClipFileInfo info;
    std::uint32_t serial = 0;
    std::int64_t lastGranule = -1;
    std::uint64_t at = 0;
    bool first = true;
    while (at + 27 <= fileSize) {
        unsigned char head[27];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head), 27)) break;
        if (std::memcmp(head, "OggS", 4) != 0 || head[4] != 0) {
            if (first) {
                error = "not an Ogg stream";
                return std::nullopt;
            }
            break;  // damaged tail: keep the length up to the last good page
        }
        const int segments = head[26];
        std::array<unsigned char, 255> lacing{};
        if (!in.read(reinterpret_cast<char*>(lacing.data()), segments)) break;
        std::uint64_t bodySize = 0;
        for (int i = 0; i < segments; ++i) bodySize += lacing[i];
        const std::uint64_t body = at + 27 + segments;
        if (body + bodySize > fileSize) break;
        const std::uint32_t pageSerial = U32(head + 14);
        if (first) {
            unsigned char id[16];
            if (bodySize < 16 || !in.read(reinterpret_cast<char*>(id), 16) || id[0] != 1 ||
                std::memcmp(id + 1, "vorbis", 6) != 0) {
                error = "Ogg stream is not Vorbis";
                return std::nullopt;
            }
            info.channels = id[11];
            info.sampleRate = static_cast<int>(U32(id + 12));
            if (!Plausible(info, error)) return std::nullopt;
            serial = pageSerial;
            first = false;
        }
        const std::uint64_t granule = U64(head + 6);
        // All ones: no packet ends on this page.
        if (pageSerial == serial && granule != ~std::uint64_t{0})
            lastGranule = static_cast<std::int64_t>(granule & 0x7fffffffffffffffull);
        if (pageSerial == serial && (head[5] & 0x04)) break;  // end of stream
        at = body + bodySize;
    }
    if (first) {
        error = "empty or truncated Ogg file";
        return std::nullopt;
    }
    info.frames = lastGranule > 0 ? lastGranule : 0;
    return info;
}

}  // namespace

std::optional<ClipFileInfo> ReadClipFileInfo(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    if (end < 0) {
        error = "cannot read the file";
        return std::nullopt;
    }
    const auto fileSize = static_cast<std::uint64_t>(end);
    in.seekg(0);
    unsigned char magic[12] = {};
    if (fileSize < 12 || !in.read(reinterpret_cast<char*>(magic), 12)) {
        error = "file too short for a sound";
        return std::nullopt;
    }
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
        return ReadWav(in, fileSize, error);
    if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in, fileSize, error);
    error = "neither WAV nor OGG";
    return std::nullopt;
}

}  // namespace Engine
