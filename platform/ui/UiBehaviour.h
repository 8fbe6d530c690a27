#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// Base of the UI's components. Every UI object has a RectTransform; the first UiBehaviour that asks
// for it adds one when the object has none.
class UiBehaviour : public Component {
public:
    RectTransform& rectTransform() const;

protected:
    // The RectTransform found before, without looking or adding: OnDisable and OnDestroy use it, since
    // while an object is torn down its RectTransform may already be gone.
    RectTransform* knownRect() const { return rect_.get(); }

private:
    mutable Handle<RectTransform> rect_;
};

}  // namespace Engine
