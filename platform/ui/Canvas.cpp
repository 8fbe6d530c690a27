/*
 * Computes the scale between output pixels and canvas units, and ties the canvas to its
 * RectTransform and the UiSystem while it is enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

Canvas::Canvas() : sequence_(nextSequence_++) {}

Canvas::~Canvas() {
    if (system_) system_->Remove(*this);
}

float Canvas::scaleFactor() const {
    const float sx = referenceResolution.x > 0 ? output_.x / referenceResolution.x : 0;
    const float sy = referenceResolution.y > 0 ? output_.y / referenceResolution.y : 0;
    const float s = std::min(sx, sy);
    // A zero output or reference side makes s 0; falling back to 1 keeps size() and ToCanvas()
    // from dividing by it.
    return s > 0 ? s : 1.0f;
}

Vec2 Canvas::size() const {
    return output_ / scaleFactor();
}

void Canvas::OnEnable() {
    rectTransform().canvas_ = this;
    if (auto* ui = world().service<UiSystem>()) ui->Add(*this);
}

void Canvas::OnDisable() {
    if (system_) system_->Remove(*this);
    if (RectTransform* rt = knownRect(); rt && rt->canvas_ == this) rt->canvas_ = nullptr;
}

}  // namespace Engine
