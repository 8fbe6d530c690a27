#pragma once
#include <vector>

#include "content/Decimal.h"
#include "content/KubSong.h"

namespace Quavera::GamePlay {

// The spawn record of one chart note: generated once, 4000 ms before its strum time.
struct NoteBehaviour {
    static constexpr double kSpawnAheadMs = 4000;

    NoteBehaviour(const KubSong::KubSection& section, const KubSong::KubNote& note);

    const KubSong::KubSection* section;  // the note's section, owned by the session's chart
    KubSong::KubNote noteData;
    std::vector<Decimal> note;  // strum time ms, lane code, sustain ms, as KubNote::ConvertToNote gives them
    float strumTime;            // note[0] as a float, for the per-frame test
    int count = 0;              // 0 until generated, then 1

    // Generates the note through the live session when the clock is within kSpawnAheadMs of it.
    void GenerateNote(double clockMs);
};

}  // namespace Quavera::GamePlay
