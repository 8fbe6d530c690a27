#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collider2D.h"

namespace Engine {
class Rig;
}

namespace Quavera::GamePlay {

class NoteObject;
class PlayerDuet;
class SongDuet;

// A duet character's catcher: the trigger box it carries (a BoxCollider2D on the same object) takes the
// player's food notes that enter it and the shower's coins that touch it. Moving away from a caught note
// by maxDis abandons the rest of its hold (SongDuet::HideSusNote), once per catch. The character's rig
// follows the catcher's place and facing (the sign of its x scale).
class PlayerMoveDuetTrigger : public Engine::Component, public Engine::TriggerListener {
public:
    Engine::Handle<Engine::Rig> character;  // drawn where the catcher is
    Engine::Vec2 characterOffset;           // the rig's feet, from the catcher's centre

    void Config(PlayerDuet* player, SongDuet* song, float maxDis, bool isLeft);

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void Update() override;
    void LateUpdate() override;

    bool isLeft() const { return isLeft_; }
    int idTypeNote() const { return idTypeNote_; }
    bool isCollideFirstNote() const { return isCollideFirstNote_; }

private:
    void TakeCoin(Engine::Collider2D& other);

    Engine::Handle<PlayerDuet> player_;
    Engine::Handle<SongDuet> song_;
    float maxDis_ = 1.0f;
    bool isLeft_ = true;
    int idTypeNote_ = 0;
    Engine::Vec2 collidePos_;
    bool isCollideFirstNote_ = false;
    // The rest of the last caught note's hold was given up. A flag of the catch, not a comparison of note
    // objects: pooled notes come back as other notes, and an old pointer could equal a new one.
    bool trailHidden_ = true;
};

}  // namespace Quavera::GamePlay
