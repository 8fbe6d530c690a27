#pragma once
#include "platform/rig/RigPlayer.h"
#include "platform/ui/Graphic.h"

namespace Engine {

// A cut-out character in the UI (the home screen, skin lists): a RigPlayer drawn as its object's
// Graphic. The rig's origin sits at `origin` in the rect, and one rig unit is `unitSize` canvas units.
// It advances by Time::deltaTime (or the real frame time with unscaledTime) times its timeScale.
class UiRig : public Graphic, public RigPlayer {
public:
    Vec2 origin{0.5f, 0};        // 0..1 of the rect; (0, 0) is the bottom-left corner, as for sprites
    float unitSize = 100;        // canvas units per rig unit
    bool flipX = false;          // mirrors the rig about its origin
    bool unscaledTime = false;   // true: keeps moving while the game is paused (a pause panel's mascot)

    // Rig units -> the rect's local units (y down) for a rect.
    Affine RigToLocal(const Rect& rect) const;

    void Update() override;
    void Draw(UiPainter& painter, const Rect& rect) override;
};

}  // namespace Engine
