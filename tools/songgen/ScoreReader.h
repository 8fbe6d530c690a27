#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/songgen/Score.h"

namespace Songgen {

struct ScoreReadResult {
    std::optional<Score> score;       // set when there were no errors
    std::vector<std::string> errors;  // "file:line: message", in line order
};

// Reads a score from its text; `file` names it in the messages. The format is described in ScoreReader.cpp.
ScoreReadResult ReadScore(std::string_view text, const std::string& file);
// Reads the score file at `path`; a missing file is one error at line 0.
ScoreReadResult ReadScoreFile(const std::string& path);

// Seconds from the start of the song to `beat`.
inline double BeatSeconds(const Score& score, double beat) {
    return beat * 60.0 / score.bpm;
}
// Beats in the whole song (all sections).
double SongBeats(const Score& score);

}  // namespace Songgen
