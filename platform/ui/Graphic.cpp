/*
 * Claims the object's single graphic slot on enable, frees it on disable, and mixes the drawn
 * colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

Color Graphic::drawnColor(float alpha) const {
    Color c = color * tint_;
    c.a *= alpha;
    return c;
}

void Graphic::OnEnable() {
    RectTransform& rt = rectTransform();
    if (rt.graphic_ && rt.graphic_ != this) {
        Log::Warn("UI object ", gameObject().name, " has two graphics; only the first is drawn");
        return;
    }
    rt.graphic_ = this;
}

void Graphic::OnDisable() {
    // A second graphic that was turned away never held the slot, so disabling it leaves the first
    // in place.
    if (RectTransform* rt = knownRect(); rt && rt->graphic_ == this) rt->graphic_ = nullptr;
}

}  // namespace Engine
