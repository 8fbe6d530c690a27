/*
 * Records which fingers are down on a widget and turns that into its look. The pointer handlers
 * just edit holds_, even on a widget that does not react; LateUpdate combines it with
 * IsInteractable to set the tint and the drawn scale. OnDisable drops the holds and resets the
 * look.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {
constexpr float kPressSeconds = 0.06f;  // time to shrink to pressedScale: quick, but seen as a press
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* g = &gameObject(); g; g = g->parentObject()) {
        const auto* rt = g->GetComponent<RectTransform>();
        if (const CanvasGroup* group = rt ? rt->group() : nullptr; group && !group->interactable)
            return false;
    }
    return true;
}

bool Selectable::pressed() const {
    return std::any_of(holds_.begin(), holds_.end(), [](const Hold& h) { return h.inside; });
}

// An earlier hold of the same finger is erased first, so a finger never has two entries.
void Selectable::OnPointerDown(const PointerEventData& e) {
    std::erase_if(holds_, [&](const Hold& h) { return h.fingerId == e.fingerId; });
    holds_.push_back({e.fingerId, true});
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    std::erase_if(holds_, [&](const Hold& h) { return h.fingerId == e.fingerId; });
}

void Selectable::OnPointerEnter(const PointerEventData& e) {
    for (Hold& h : holds_)
        if (h.fingerId == e.fingerId) h.inside = true;
}

void Selectable::OnPointerExit(const PointerEventData& e) {
    for (Hold& h : holds_)
        if (h.fingerId == e.fingerId) h.inside = false;
}

// The lookup runs once, so an object without a Graphic is not searched again on later frames.
Graphic* Selectable::Target() {
    if (!targetGraphic && !lookedForGraphic_) {
        lookedForGraphic_ = true;
        targetGraphic = gameObject().GetComponent<Graphic>();
    }
    return targetGraphic.get();
}

void Selectable::LateUpdate() {
    const bool on = IsInteractable();
    const bool held = on && pressed();
    if (Graphic* g = Target()) g->SetStateTint(!on ? disabledTint : held ? pressedTint : Color::White());
    if (pressedScale == 1) return;
    RectTransform& rt = rectTransform();
    const float target = held ? pressedScale : 1.0f;
    // Dividing by kPressSeconds makes the shrink take the same time at any depth: for 0.94 the
    // speed is 0.06 / 0.06 = 1 per second, or 0.016 in a 16 ms frame.
    rt.drawScale = MoveTowards(rt.drawScale, target,
                               std::abs(1 - pressedScale) / kPressSeconds * Time::unscaledDeltaTime);
}

void Selectable::OnDisable() {
    holds_.clear();
    if (Graphic* g = targetGraphic.get()) g->SetStateTint(Color::White());
    if (RectTransform* rt = knownRect(); rt && pressedScale != 1) rt->drawScale = 1;
}

}  // namespace Engine
