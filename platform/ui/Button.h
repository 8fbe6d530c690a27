#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

// A pressable widget: onClick runs when a finger that went down on it lifts over it again, unless the
// press became a drag (a scroll list under it took over) or the button is not interactable.
class Button : public Selectable {
public:
    Button() { pressedScale = 0.92f; }

    UiEvent<> onClick;

    // Clicks it from code (a scripted run's step): false, and nothing happens, when it is inactive or
    // not interactable.
    bool Click();

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace Engine
