#include "ui/common/ActionToolAnimation.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

using namespace Engine;

namespace Quavera::UI {

void ActionToolAnimation::Run(float stopAfter) {
    if (Image* image = img.get()) image->fillAmount = 0;
    running_ = true;
    elapsed_ = 0;
    stopAfter_ = stopAfter;
}

void ActionToolAnimation::Start() {
    started_ = true;
    Run(kStartRunSeconds);
}

void ActionToolAnimation::OnEnable() {
    // The first enabling comes before Start, which starts its own run.
    if (started_ && onEnableObject != OnEnableObject::none) Run(timeAction);
}

void ActionToolAnimation::ATPause() {
    running_ = false;
}

void ActionToolAnimation::LateUpdate() {
    if (!running_) return;
    elapsed_ += Time::deltaTime;
    if (elapsed_ > stopAfter_ && stopAfter_ < timeAction) {
        running_ = false;
        return;
    }
    // The last frame lands past timeAction (1/60 s steps seldom hit it); it shows the curve's end, so a
    // bar never stops a step short of full.
    const bool last = elapsed_ >= timeAction;
    if (Image* image = img.get())
        image->fillAmount =
            ApplyEase(curve, last || timeAction <= 0 ? 1.0f : std::clamp(elapsed_ / timeAction, 0.0f, 1.0f));
    if (last) running_ = false;
}

}  // namespace Quavera::UI
