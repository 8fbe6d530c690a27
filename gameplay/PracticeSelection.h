#pragma once
#include <optional>
#include <string>

#include "gameplay/SongRequest.h"

namespace Quavera::GamePlay {

// The practice a song list asks for: the list writes the song in VariableSystem's selection as for a
// play, and this; the next session takes it (a --practice run gives it in its SongRequest instead).
struct PracticeSelection {
    static void Set(const SongRequest::Practice& practice);
    static std::optional<SongRequest::Practice> Take();  // and forgets it
    // Chart ms of the first miss in the newest kept replay (Replay) of `song` at `difficulty`, for "where
    // I last missed"; nullopt when no kept replay of it has one.
    static std::optional<double> LastMiss(const std::string& dataDir, const std::string& song,
                                          const std::string& difficulty);
};

}  // namespace Quavera::GamePlay
