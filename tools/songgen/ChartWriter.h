#pragma once
#include <string>

#include "tools/songgen/ChartBuilder.h"
#include "tools/songgen/Score.h"

namespace Songgen {

// The chart as the game's chart JSON: one section per bar (16 steps in 4/4), "mustHitSection" true where
// the player sings more of the bar, lane codes 0-3 for the section's side and 4-7 for the other, and
// strum times in ms on the note clock. The note clock runs `clockLeadMs` ahead of the music (the delay
// to the music minus the delay to the note clock), so a note sung at music time t is due at t + lead.
std::string ChartJson(const Chart& chart, const Score& score, int bars, double clockLeadMs);

// The clock lead of a difficulty from the score's delays, in ms.
double ClockLeadMs(const Score& score, Difficulty difficulty);

}  // namespace Songgen
