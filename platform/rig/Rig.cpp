/*
 * Connects a RigPlayer to the scene: the object's matrix, mirrored if asked, carries the player's
 * poses, bounds and slots from rig units into the world.
 */
#include "platform/rig/Rig.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Engine {

Affine Rig::RigToWorld() const {
    const Affine object = transform().WorldMatrix();
    // The mirror is applied first, in rig units, so the object's own position and rotation are
    // unaffected.
    return flipX ? object * Affine::Scale({-1, 1}) : object;
}

Affine Rig::BoneWorld(const std::string& name) const {
    const int i = data() ? data()->FindBone(name) : -1;
    // An unknown bone, or no rig data, gives the rig's origin.
    return i < 0 ? RigToWorld() : RigToWorld() * BonePosed(i);
}

bool Rig::SlotCorners(const std::string& name, Vec2 (&out)[4]) const {
    return data() && SlotQuad(data()->FindSlot(name), RigToWorld(), out);
}

void Rig::Update() { Advance(Time::deltaTime * timeScale); }

Bounds Rig::WorldBounds() const { return QuadBounds(RigToWorld()); }

void Rig::Draw(DrawContext& ctx) { DrawSlots(ctx.device, ctx.textures, ctx.view * RigToWorld(), color); }

}  // namespace Engine
