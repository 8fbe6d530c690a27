#pragma once
#include "platform/engine/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Graphic;

// An on/off switch (a checkbox, a setting). A click flips it; `graphic` (a check mark) is shown only
// while it is on.
class Toggle : public Selectable {
public:
    Handle<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // calls onValueChanged when the value changes
    void SetIsOnWithoutNotify(bool on);
    bool Click();  // flips it from code; false when not interactable

    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace Engine
