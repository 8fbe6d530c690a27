#pragma once
#include <string>
#include <vector>

#include "tools/songgen/Arrangement.h"

namespace Songgen {

struct StereoBuffer {
    std::vector<float> left, right;
    std::size_t Frames() const { return left.size(); }
    void Resize(std::size_t frames) {
        left.assign(frames, 0.0f);
        right.assign(frames, 0.0f);
    }
};

// Plays the band's MIDI events through FluidSynth with the General MIDI soundfont at `soundfont`, into
// `frames` stereo frames at kSampleRate. One thread, fixed reverb and chorus, so the same events give the
// same samples. Events take effect at the start of FluidSynth's 64-frame blocks (up to 1.3 ms late).
// False, with the reason in `error`, when the synth or the soundfont cannot be loaded.
bool RenderBand(const std::vector<MidiEvent>& events, std::int64_t frames, const std::string& soundfont,
                StereoBuffer& out, std::string& error);

}  // namespace Songgen
