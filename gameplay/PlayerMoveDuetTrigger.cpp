/*
 * Reports what a catcher touches: a live note goes to PlayerDuet::SetHit as it enters, and a coin
 * is collected with its sound and eating animation. The catch also leaves its lane and position
 * behind, from which Update decides when to hide that lane's sustain. LateUpdate keeps the
 * character's rig on the catcher.
 */
#include "gameplay/PlayerMoveDuetTrigger.h"

#include <cmath>

#include "gameplay/CoinDuet.h"
#include "gameplay/NoteObject.h"
#include "gameplay/PlayerDuet.h"
#include "gameplay/SongDuet.h"
#include "platform/engine/GameObject.h"
#include "platform/rig/Rig.h"
#include "state/CueSink.h"

using namespace Engine;

namespace Quavera::GamePlay {

void PlayerMoveDuetTrigger::Config(PlayerDuet* player, SongDuet* song, float maxDis, bool isLeft) {
    player_ = player;
    song_ = song;
    maxDis_ = maxDis;
    isLeft_ = isLeft;
    isCollideFirstNote_ = false;
    trailHidden_ = true;
}

void PlayerMoveDuetTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (NoteObject* note = other.gameObject().GetComponent<NoteObject>()) {
        if (!note->mustHit || note->isReleased || note->dummyNote) return;
        idTypeNote_ = note->type & 3;
        collidePos_ = note->transform().localPosition;
        isCollideFirstNote_ = true;
        trailHidden_ = false;
        if (PlayerDuet* p = player_.get()) p->SetHit(true, note);
        return;
    }
    TakeCoin(other);
}

// Offers the coin again while contact lasts, in case OnAddScore refused it on entry. Notes are
// handled on entry only.
void PlayerMoveDuetTrigger::OnTriggerStay2D(Collider2D& other) {
    TakeCoin(other);
}

void PlayerMoveDuetTrigger::TakeCoin(Collider2D& other) {
    CoinDuet* coin = other.gameObject().GetComponent<CoinDuet>();
    if (!coin || !coin->OnAddScore()) return;
    Data::CueSink::Send(Data::SoundCue::DuetCoin);
    if (SongDuet* s = song_.get()) s->SetAnimEatcoin(isLeft_);
}

void PlayerMoveDuetTrigger::Update() {
    if (!isCollideFirstNote_ || trailHidden_) return;
    // With a maxDis_ of 0.9, a note caught at x = -1.5 loses its trail once the catcher is at -0.6
    // or further right. trailHidden_ limits this to once per catch.
    if (std::fabs(transform().localPosition.x - collidePos_.x) < maxDis_) return;
    trailHidden_ = true;
    if (SongDuet* s = song_.get()) s->HideSusNote(idTypeNote_);
}

void PlayerMoveDuetTrigger::LateUpdate() {
    Rig* rig = character.get();
    if (!rig) return;
    const Vec2 at = transform().localPosition;
    // Overwrites the rig's position every frame, so a lasting shift belongs in characterOffset.
    rig->transform().localPosition = {at.x + characterOffset.x, at.y + characterOffset.y};
    // A catcher scaled negative in x faces left; the rigs are drawn facing right.
    rig->flipX = transform().localScale.x < 0;
}

}  // namespace Quavera::GamePlay
