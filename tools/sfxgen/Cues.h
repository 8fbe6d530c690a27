#pragma once
#include <string>
#include <vector>

#include "tools/sfxgen/Synth.h"

// The game's sound cues: the song session's countdown, miss and hit sounds and the named cues of the
// menus' sound service. Each is a recipe for the synthesizer, rendered and brought to its peak level.
namespace Sfx {

struct Cue {
    std::string name;   // as the game names it: the sound service's cue ("ClickButton") or the session's
    std::string file;   // path under the asset folder, e.g. "audio/ui/click.wav"
    std::string about;  // what it sounds like, one line
    double peakDbfs;    // the level its peak is brought to; all below -1 dBFS
    Buffer (*make)();
};

const std::vector<Cue>& Cues();
// The cue's samples at its level: the same on every run.
Buffer RenderCue(const Cue& cue);
// Where the countdown's four counts start in "Countdown", in seconds.
inline constexpr double kCountTimes[4] = {0.0, 0.5, 1.0, 1.5};

}  // namespace Sfx
