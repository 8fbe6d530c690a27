/*
 * Links the group to its RectTransform while enabled; disabling clears only its own link.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/ui/RectTransform.h"

namespace Engine {

void CanvasGroup::OnEnable() {
    rectTransform().group_ = this;
}

void CanvasGroup::OnDisable() {
    if (RectTransform* rt = knownRect(); rt && rt->group_ == this) rt->group_ = nullptr;
}

}  // namespace Engine
