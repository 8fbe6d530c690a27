#pragma once

namespace Quavera::GamePlay {

class NoteObject;
class Song;

// The rules that thin a dense chart while it plays (the catalogue's cut-note switches), run from note
// generation. A song that asks for them gets an implementation (ChartThinning) as Song::thinning; without
// one nothing is thinned. A rule removes a note with Song::DestroyNote (released at once, out of its lane
// list at the next note or the frame's end, its object destroyed, not pooled).
//
// The cut-note and hold rules compare strum times. The horizon rule is written in heights, but what it
// compares is how far each note still has to travel to the receptor line, from the song clock (not the
// spawn placement, which the first step overwrites): every note of a chart falls at one speed, so a
// height gap is a strum-time gap times that speed (at speed 2.5, 0.0125 units a ms: 1 unit is 80 ms), and
// "at least 8 units up" means at least 640 ms from the line whichever way the notes scroll.
class NoteThinning {
public:
    virtual ~NoteThinning() = default;
    virtual void BeforeNote(Song& song) = 0;                    // before a note is made: the sweep
    virtual void AfterHold(Song& song, NoteObject& head) = 0;   // a player's hold was made, pieces and all
    virtual void AfterTap(Song& song, NoteObject& tap) = 0;     // a tap note was made
    virtual void AfterNote(Song& song) = 0;                     // any note was made, after the above: horizon
};

}  // namespace Quavera::GamePlay
