/*
 * Hands a chart note to the live session once, shortly before it is due.
 */
#include "gameplay/NoteBehaviour.h"

#include "gameplay/Song.h"

namespace Quavera::GamePlay {

NoteBehaviour::NoteBehaviour(const KubSong::KubSection& s, const KubSong::KubNote& n)
    : section(&s), noteData(n), note(n.ConvertToNote()), strumTime(n.Time.ToFloat()) {}

void NoteBehaviour::GenerateNote(double clockMs) {
    // A strum time of 10000 waits until the clock reads 6000.
    if (count > 0 || clockMs < static_cast<double>(strumTime) - kSpawnAheadMs) return;
    count = 1;
    if (Song* song = Song::instance) song->GenNote(*section, note);
}

}  // namespace Quavera::GamePlay
