#pragma once

namespace Quavera::GamePlay {

class NoteObject;
class Song;

// The rules that thin a dense chart while it plays (the catalogue's cut-note switches), run from note
// generation. A song that asks for them gets an implementation as Song::thinning; without one nothing is
// thinned. A rule removes a note with Song::DestroyNote (out of its lane list, its object destroyed, not
// pooled); the notes' heights at generation are their spawn placement, which the rules compare.
class NoteThinning {
public:
    virtual ~NoteThinning() = default;
    virtual void BeforeNote(Song& song) = 0;                    // before a note is made: the sweep
    virtual void AfterHold(Song& song, NoteObject& head) = 0;   // a hold was made (its pieces follow it)
    virtual void AfterTap(Song& song, NoteObject& tap) = 0;     // a tap note was made
    virtual void AfterNote(Song& song) = 0;                     // any note was made: the horizon rule
};

}  // namespace Quavera::GamePlay
