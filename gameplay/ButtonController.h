#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"

namespace Quavera::GamePlay {

// A lane's touch zone at the bottom of the screen: a finger or the mouse going down on it presses the lane,
// lifting releases it, each at the input event's own stamp. Each finger is routed on its own, so two
// thumbs hold two lanes.
class ButtonController : public Engine::Component, public Engine::PointerHandler {
public:
    int typeButton = 0;  // the lane

    void OnPointerDown(const Engine::PointerEventData& e) override;
    void OnPointerUp(const Engine::PointerEventData& e) override;
};

}  // namespace Quavera::GamePlay
