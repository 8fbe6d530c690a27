#pragma once
#include <string>

#include "platform/render/Renderer.h"
#include "platform/rig/RigPlayer.h"

namespace Engine {

// A cut-out character in the world: a RigPlayer drawn through the WorldRenderLayer, rig units being
// world units under its object's matrix. It advances by Time::deltaTime (the game's scaled time, so a
// pause at timeScale 0 freezes it) times its own timeScale.
class Rig : public Renderer, public RigPlayer {
public:
    bool flipX = false;            // mirrors the whole rig about its object's origin
    Color color = Color::White();  // multiplies every slot's colour; alpha 0 draws nothing

    Affine BoneWorld(const std::string& name) const;  // the bone's rig units -> world, flip included
    // Corners of a slot's image in world units (top-left, top-right, bottom-right, bottom-left, as
    // the image is seen unflipped); false if the slot shows nothing.
    bool SlotCorners(const std::string& name, Vec2 (&out)[4]) const;

    void Update() override;
    Bounds WorldBounds() const override;
    void Draw(DrawContext& ctx) override;

private:
    Affine RigToWorld() const;
};

}  // namespace Engine
