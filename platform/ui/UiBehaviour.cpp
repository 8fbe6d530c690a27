/*
 * Finds the object's RectTransform, adding one if there is none, and caches it in rect_ so later
 * calls skip the search.
 */
#include "platform/ui/UiBehaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform& UiBehaviour::rectTransform() const {
    if (RectTransform* r = rect_.get()) return *r;
    RectTransform* found = gameObject().GetComponent<RectTransform>();
    if (!found) found = &gameObject().AddComponent<RectTransform>();
    rect_ = found;
    return *found;
}

}  // namespace Engine
