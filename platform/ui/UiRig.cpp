/*
 * Stands a rig on a point of its UI rect and draws its slots through the painter.
 */
#include "platform/ui/UiRig.h"

#include "platform/engine/Time.h"
#include "platform/ui/UiPainter.h"

namespace Engine {

Affine UiRig::RigToLocal(const Rect& rect) const {
    // Rig y points up, rect y down: origin (0.5, 0) in a 200x100 rect at zero gives (100, 100).
    const Vec2 at{rect.x + rect.w * origin.x, rect.y + rect.h * (1 - origin.y)};
    return Affine::Translate(at) * Affine::Scale({flipX ? -unitSize : unitSize, -unitSize});
}

void UiRig::Update() { Advance((unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * timeScale); }

void UiRig::Draw(UiPainter& painter, const Rect& rect) {
    if (!painter.textures()) return;
    DrawSlots(painter.device(), *painter.textures(), painter.matrix() * RigToLocal(rect),
              drawnColor(painter.alpha()));
}

}  // namespace Engine
