#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/songgen/Score.h"

// A score while it is read: what ScoreReader collected line by line, and what can only be worked out once
// the whole file is known (key, meter and every name), which FinishScore does.
namespace Songgen {

struct PendingChords {
    std::string name;
    std::vector<std::string> words;
    int line = 0;
};

struct PendingBar {
    std::string phrase;
    double beats = 0;
    int line = 0;
};

struct PendingDrumLine {
    std::string pattern;
    int key = 36;
    std::string steps;
    int line = 0;
};

struct ScoreDraft {
    Score score;
    std::vector<std::pair<int, std::string>> errors;  // line, message
    std::vector<PendingChords> chords;
    std::vector<PendingBar> bars;  // the length of each bar between bar lines of a phrase
    std::vector<PendingDrumLine> drums;
    std::map<std::string, std::pair<double, int>>
        tails;  // per phrase with bar lines: last bar line, its line
    int grooveLine = 1;

    void Error(const std::string& message, int line) { errors.emplace_back(line, message); }
};

// Builds the progressions and drum patterns, checks bar lengths, names and placements, and works out where
// every phrase use starts. Faults go into draft.errors.
void FinishScore(ScoreDraft& draft);

}  // namespace Songgen
