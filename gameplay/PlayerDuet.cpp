/*
 * Passes caught notes to Song::NoteHit. SetHit judges a touched note at once and remembers it with
 * its lane; the next CheckInput offers the same note again through Hit, which drops it if it is
 * released, a dummy or gone from its lane list. With AutoPlay on, CheckInput then walks the four
 * lanes itself and judges what has reached the line.
 */
#include "gameplay/PlayerDuet.h"

#include <algorithm>

#include "gameplay/NoteObject.h"
#include "gameplay/Song.h"
#include "profile/VariableSystem.h"

namespace Quavera::GamePlay {

bool PlayerDuet::InLane(const NoteObject& note) const {
    const Song* song = Song::instance;
    if (!song || note.isReleased || note.dummyNote) return false;
    const auto& lane = song->player1NotesObjects[static_cast<size_t>(note.type & 3)];
    return std::find(lane.begin(), lane.end(), &note) != lane.end();
}

void PlayerDuet::Judge(NoteObject& note, double atMs) {
    if (Song* song = Song::instance)
        song->NoteHit(
            note, atMs, [this] { CallBackWhenClickNote(); }, [this] { CallBackWhenClickNoteEnemy(); },
            [this](int type) { ResetArrClick(type); });
}

void PlayerDuet::SetHit(bool isHit, NoteObject* note) {
    isHitDuet = isHit;
    if (!note) return;
    current_ = note;
    currentLane_ = note->type & 3;
    if (Song* song = Song::instance; song && InLane(*note)) Judge(*note, song->stopwatchMillisec());
}

void PlayerDuet::Hit(int lane, double atMs) {
    if (!current_ || lane != currentLane_ || !InLane(*current_)) return;
    Judge(*current_, atMs);
}

void PlayerDuet::CheckInput() {
    Song* song = Song::instance;
    if (!song || !song->judging()) return;
    const double now = song->stopwatchMillisec();
    if (isHitDuet) {
        isHitDuet = false;
        Hit(currentLane_, now);
    }
    if (!VariableSystem::AutoPlay()) return;
    const float line = song->LineY();
    for (size_t d = 0; d < 4; ++d) {
        // Lanes are in strum order. A hit only marks its note released; the lists are compacted after the
        // notes have stepped, so this walk never sees the list change.
        for (NoteObject* n : song->player1NotesObjects[d]) {
            if (n->isReleased || n->dummyNote) continue;
            // The lane's later notes are due later still, so the first live one above the line
            // ends the walk.
            if (n->HeightAt(now) > line) break;
            current_ = n;
            currentLane_ = static_cast<int>(d);
            // Judged at the moment it crossed the line, so frame length doesn't affect the rating:
            // a crossing at 1000 ms found by a frame at 1012 ms counts as 1000.
            Judge(*n, n->TimeAtHeight(line));
        }
    }
}

}  // namespace Quavera::GamePlay
