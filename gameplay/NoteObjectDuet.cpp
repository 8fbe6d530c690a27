/*
 * Replaces the look of the pooled notes with food pictures, while movement and judging stay with
 * NoteObject::MoveNote. Generation calls ConfigSpriteNote or GenerateHold, and both end in
 * ShowFood, which resets everything an earlier use may have left.
 */
#include "gameplay/NoteObjectDuet.h"

#include "gameplay/Song.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "profile/VariableSystem.h"
#include "state/DataSkin.h"
#include "state/DuetMode.h"

using namespace Engine;

namespace Quavera::GamePlay {

void NoteObjectDuet::ShowFood(bool hold) {
    const std::string food = Data::DataSkin::GetSpriteFood(VariableSystem::IdSkinFoodUsing());
    // A head's food is 0.95 units across, a hold piece's 0.95 x 0.42 = 0.399.
    const float size = kFoodSize * (hold ? kHoldFoodShare : 1.0f);
    const bool shown = mustHit;
    for (SpriteRenderer* sprite : {_sprite, hold ? sprAdd1 : nullptr, hold ? sprAdd2 : nullptr}) {
        if (!sprite) continue;
        if (sprite->image != food) sprite->image = food;
        sprite->size = {size, size};
        sprite->pivot = {0.5f, 0.5f};
        sprite->color = Color::White();
        sprite->SetEnabled(shown);
    }
    // A pooled note may last have been a hold piece, so its extra copies must be switched off for
    // a head.
    if (!hold)
        for (SpriteRenderer* extra : {sprAdd1, sprAdd2})
            if (extra) extra->SetEnabled(false);
    if (_trail) _trail->SetEnabled(false);
}

void NoteObjectDuet::ConfigSpriteNote() {
    // Heads take the receptors' scale in generation; the food is sized in world units, so undo it.
    transform().localScale = {1, 1};
    ShowFood(false);
}

void NoteObjectDuet::GenerateHold() {
    if (const Song* s = Song::instance) sizeY = s->stepCrochet * FallSpeed();
    // The conditional yields a temporary string, which the reference keeps alive to the end of the
    // method.
    const std::string& name = Song::instance ? Song::instance->nameSong : std::string();
    if (sprAdd1) sprAdd1->transform().localPosition = {0, Data::DuetMode::GetY(true, name)};
    if (sprAdd2) sprAdd2->transform().localPosition = {0, Data::DuetMode::GetY(false, name)};
    ShowFood(true);
}

}  // namespace Quavera::GamePlay
