/*
 * Keeps the RectTransform's mask slot pointing at this component while enabled; disabling clears
 * only its own entry.
 */
#include "platform/ui/RectMask.h"

#include "platform/ui/RectTransform.h"

namespace Engine {

void RectMask::OnEnable() {
    rectTransform().mask_ = this;
}

void RectMask::OnDisable() {
    if (RectTransform* rt = knownRect(); rt && rt->mask_ == this) rt->mask_ = nullptr;
}

}  // namespace Engine
