#pragma once
#include "platform/engine/Component.h"

namespace Quavera::UI {

// Press feedback for a button on the same object: while it is interactable, a press shrinks the object
// from 1 to kPressed over kSeconds and the release grows it back. It takes over the button's own drawn
// press scale, so the two never stack.
class ScaleButtonClick : public Engine::Component {
public:
    static constexpr float kPressed = 0.9f;
    static constexpr float kSeconds = 0.1f;

    void Start() override;
    void Update() override;  // follows the button's press
    void OnDisable() override;

private:
    bool down_ = false;
};

}  // namespace Quavera::UI
