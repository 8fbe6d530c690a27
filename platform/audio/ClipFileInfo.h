#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// What a sound file holds, read from its headers without decoding the sound.
struct ClipFileInfo {
    std::int64_t frames = 0;  // sample frames in the file, at sampleRate
    int sampleRate = 0;       // frames per second
    int channels = 0;
};

// WAV (PCM or float) and OGG Vorbis. nullopt, with the reason in `error`, for anything else or a
// damaged header. An OGG file's length is the granule position of its stream's last page.
std::optional<ClipFileInfo> ReadClipFileInfo(const std::string& path, std::string& error);

}  // namespace Engine
