#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {
class ShapeRenderer;
class SpriteRenderer;
}  // namespace Engine

namespace Quavera::GamePlay {

class Song;
struct NoteSkin;

// One note the player sees: a tap note, one step-long piece of a hold, or an input placeholder. Notes come
// from the session's per-lane pools, which hand them out with the fields of their last use; generation
// (Song::GenNote) fills the chart data. The session steps every live note once per frame (MoveNote): it
// sets its height from the song clock, lets the opponent's notes hit themselves on the line and reports
// the player's notes that pass the miss line.
class NoteObject : public Engine::Component {
public:
    // Chart data, set by generation.
    float _scrollSpeed = 0;    // chart speed / -100: negative, so notes fall
    float strumTime = 0;       // ms on the song clock when the note is due; a piece: the head's plus its steps
    bool mustHit = true;       // the player's note (true) or the opponent's
    bool susNote = false;      // a hold piece
    int type = 0;              // lane 0 left, 1 down, 2 up, 3 right
    bool dummyNote = true;     // an input placeholder, never stepped; cleared by generation
    bool lastSusNote = false;  // the tail piece of a hold
    int layer = 1;             // 1 when the section was the player's, else 2 (steers the camera)
    bool isBeginNote = false;  // the head of a hold
    float sizeY = 0;           // drawn height of a hold piece, world units (one step of travel)

    // State of this use.
    bool isRemoveNote = true;    // may still be missed; true on every activation
    bool isChange = false;       // the pressed look is on (a held hold)
    bool isReleased = false;     // hit, missed or removed: skipped by the rest of its frame, pooled once
    bool isEaten = false;        // a hold piece of a hold being played: drawn only above the line
    float aspect = 0.5625f;      // screen width / height at activation

    // The pictures, set by the pool's factory: every note has a sprite; hold pieces also a bar for skins
    // without hold pictures.
    Engine::SpriteRenderer* _sprite = nullptr;
    Engine::ShapeRenderer* _trail = nullptr;

    // Virtual operations, in the order generation and the frame loop call them.
    virtual void GenerateHold();     // shapes a hold piece once its fields are set
    virtual void ConfigSpriteNote(); // the skin's pictures for this lane and side
    virtual void MoveNote();         // the per-frame step

    void HackOffNoteEnemy();               // shows the opponent's notes only when OnNoteEnemy is on
    void ChangeSpriteClick(bool pressed);  // the pressed look of holds

    // The note's centre height (world units above the judgement line) at song time `songMs`, from the scroll
    // formula at the chart's speed: what the judgement reads, whatever the note speed and the scroll direction.
    float HeightAt(double songMs) const;
    // The height as drawn: HeightAt times the note speed (OptionsV2::NoteSpeed), still measured towards the
    // notes' coming; ScreenY turns it into the lane's world y, mirrored to the top row in downscroll.
    float DrawnHeightAt(double songMs) const;
    static float ScreenY(float drawnHeight);
    // The song time (ms) at which the centre is at height `y`.
    double TimeAtHeight(float y) const;
    // World units the note falls per ms (positive for a positive chart speed), at the chart's speed.
    float FallSpeed() const;
    float DrawnFallSpeed() const;  // as drawn: times the note speed

    void OnEnable() override;

private:
    void ApplyLook();
    bool Visible() const;
    Song* song() const;
};

}  // namespace Quavera::GamePlay
