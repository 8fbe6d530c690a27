/*
 * Polls the button on the same object and starts a scale tween only when its pressed state
 * changes; disabling the component drops the tween and restores full size.
 */
#include "ui/common/ScaleButtonClick.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Selectable.h"

using namespace Engine;

namespace Quavera::UI {

void ScaleButtonClick::Start() {
    if (Selectable* button = gameObject().GetComponent<Selectable>()) button->pressedScale = 1;
}

void ScaleButtonClick::Update() {
    const Selectable* button = gameObject().GetComponent<Selectable>();
    const bool down = button && button->IsInteractable() && button->pressed();
    if (down == down_) return;
    down_ = down;
    // A tween still running from the last change would fight the new one over the same scale.
    Tweens::Kill(gameObject());
    // Real time: the pause panel's buttons are pressed with the game's time stopped.
    Tweens::Scale(transform(), down ? kPressed : 1.0f, kSeconds).SetEase(Ease::OutQuad).SetRealTime();
}

void ScaleButtonClick::OnDisable() {
    // Otherwise a button disabled in mid-press could come back shrunk, with down_ still set.
    down_ = false;
    Tweens::Kill(gameObject());
    transform().localScale = {1, 1};
}

}  // namespace Quavera::UI
