/*
 * Converts a span in seconds to clip frames and loads clips by asset path, leaving decoding to the
 * device.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/TimeStretch.h"
#include "platform/engine/Resources.h"

namespace Engine {

bool StretchSpan::Of(const AudioClip& clip, double fromSeconds, double toSeconds, double tempo,
                     StretchSpan& out) {
    if (!std::isfinite(fromSeconds) || !std::isfinite(toSeconds)) return false;
    const double rate = clip.sampleRate();
    const auto frame = [&](double seconds) {
        return std::clamp<std::int64_t>(std::llround(seconds * rate), 0, clip.frames());
    };
    // Both ends are rounded before subtracting, so adjoining parts meet without a gap; 1 s to 2 s
    // at 48000 Hz and tempo 0.5 gives count 48000, stretched 96000.
    out.first = frame(fromSeconds);
    out.count = frame(toSeconds) - out.first;
    out.tempo = std::isfinite(tempo) ? std::clamp(tempo, TimeStretch::kMinTempo, TimeStretch::kMaxTempo)
                                     : TimeStretch::kMaxTempo;
    out.stretched = std::llround(static_cast<double>(out.count) / out.tempo);
    // A reversed range has a negative count and also fails, with out already filled.
    return out.count > 0;
}

AudioClipRef LoadClipAsset(AudioDevice& device, std::string_view assetPath) {
    const auto file = Resources::Resolve(assetPath);
    if (!file) return nullptr;
    return device.LoadClip(file->string());
}

}  // namespace Engine
