#pragma once
#include <array>
#include <vector>

#include "tools/songgen/Arrangement.h"
#include "tools/songgen/Score.h"

// Charts from the sung notes: every sung note is a chart note of its singer's side on Hard (a dense score
// adds a chord to each tap there); Normal keeps a subset of Hard and Easy a subset of Normal, chosen by how
// strongly each note falls on the beat.
namespace Songgen {

enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

struct ChartNote {
    double timeMs = 0;     // start on the music's timeline
    int lane = 0;          // 0 left, 1 down, 2 up, 3 right
    double sustainMs = 0;  // hold length, 0 for a tap
    bool player = false;   // the player's side, else the opponent's
    double beat = 0;       // start in beats from the start of the song
};

struct Chart {
    Difficulty difficulty = Difficulty::Hard;
    std::vector<ChartNote> notes;  // both sides, by time
};

struct DifficultyRules {
    double maxPerSecond;  // notes of one side over any 4 s window
    double minGapBeats;   // between two notes of one side
    double minGapMs;
    int minGrid;       // weakest grid position kept: 0 any, 1 sixteenths, 2 eighths
    double keepShare;  // at most this share of each phrase's notes of the next harder chart
};

const DifficultyRules& RulesFor(Difficulty d);
const char* DifficultyName(Difficulty d);

// 5 on the downbeat, 4 on the bar's middle beat, 3 on other beats, 2 on eighths, 1 on sixteenths, 0 else.
int GridStrength(double beat, int beatsPerBar);

// Hard, Normal and Easy, in the order Easy, Normal, Hard.
std::array<Chart, 3> BuildCharts(const Arrangement& arrangement, const Score& score);

}  // namespace Songgen
