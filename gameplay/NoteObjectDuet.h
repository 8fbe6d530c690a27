#pragma once
#include "gameplay/NoteObject.h"

namespace Quavera::GamePlay {

// A duet note: the equipped food (DataSkin::GetSpriteFood of IdSkinFoodUsing) in place of every player
// arrow, falling in its lane until a catcher takes it. A hold piece draws the food three times, at its own
// place and at the song's heights y1 and y2 (DuetMode::GetY), so a hold reads as a string of food. The
// opponent's notes are not drawn: the duet's stage has only the two singers.
class NoteObjectDuet : public NoteObject {
public:
    Engine::SpriteRenderer* sprAdd1 = nullptr;  // the extra copies of a hold piece, set by the pool's factory
    Engine::SpriteRenderer* sprAdd2 = nullptr;

    static constexpr float kFoodSize = 0.95f;       // world units across a head note's food
    static constexpr float kHoldFoodShare = 0.42f;  // a hold piece's food, as a share of a head's

    void GenerateHold() override;
    void ConfigSpriteNote() override;

private:
    void ShowFood(bool hold);
};

}  // namespace Quavera::GamePlay
