#pragma once
#include <string_view>
#include <vector>

#include "tools/songgen/Score.h"

// Built-in drum grooves and fills. Steps are sixteenths within one bar (beatsPerBar x 4 of them).
namespace Songgen {

bool IsBuiltinGroove(std::string_view name);

// One bar of a built-in groove. `energy` is 1 to 3; `bar` counts bars within the section, for the
// variations that come every second bar.
std::vector<DrumHit> GrooveBar(std::string_view name, int beatsPerBar, int energy, int bar);

// One bar of a score's own pattern (it may span several bars); energy only scales the velocities.
std::vector<DrumHit> PatternBar(const DrumPattern& pattern, int beatsPerBar, int energy, int bar);

// A fill over the last `beats` beats of a bar (1 to beatsPerBar); `variant` picks one of the fill shapes.
std::vector<DrumHit> Fill(int beatsPerBar, int beats, int variant, int energy);

// A short pickup over the last half beat, for the end of every fourth bar inside a section.
std::vector<DrumHit> Pickup(int beatsPerBar, int variant);

}  // namespace Songgen
