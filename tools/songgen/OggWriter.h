#pragma once
#include <cstdint>
#include <string>

#include "tools/songgen/BandRenderer.h"

namespace Songgen {

// Encodes the buffer as Ogg Vorbis (stereo, kSampleRate, VBR `quality` -0.1 to 1) at `path`. The stream's
// serial number is given so the same audio always gives the same bytes. False with `error` on failure.
bool WriteOgg(const std::string& path, const StereoBuffer& audio, std::uint32_t serial, float quality,
              std::string& error);

// Decodes an Ogg Vorbis file, for checking what the player will hear. `sampleRate` and `channels` are
// the file's; a mono file fills both sides. False with `error` on failure.
bool ReadOgg(const std::string& path, StereoBuffer& audio, int& sampleRate, int& channels,
             std::string& error);

}  // namespace Songgen
