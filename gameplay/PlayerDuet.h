#pragma once
#include "gameplay/Player.h"

namespace Quavera::GamePlay {

// The duet's input adapter. There are no lanes to press: a note counts as hit the moment it touches a
// catcher (PlayerMoveDuetTrigger calls SetHit), and with AutoPlay every player note is taken as it reaches
// the catchers' line. The lane keys do nothing here, so they are free for steering (PlayerMoveDuet).
class PlayerDuet : public Player {
public:
    bool isHitDuet = false;  // a catcher touched a note since the last input pass

    void CheckInput() override;
    // A follow-up of a catch: judges the lane's current note only while it is still live in its lane list.
    // A note a catcher has already passed on has left the list (and may be back in its pool, in use again
    // as another note), so it is never hit a second time.
    void Hit(int lane, double atMs) override;

    // A catcher's report; with a note, it is judged at once at the song's present time.
    void SetHit(bool isHit, NoteObject* note);

    NoteObject* currentNote() const { return current_; }

private:
    void Judge(NoteObject& note, double atMs);
    bool InLane(const NoteObject& note) const;

    NoteObject* current_ = nullptr;
    int currentLane_ = -1;
};

}  // namespace Quavera::GamePlay
