#pragma once
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBehaviour.h"

namespace Engine {

class Graphic;

// Base of the widgets a finger presses (Button, Toggle, Slider, Dropdown, InputField): whether it
// reacts, and how it looks while held or disabled. While a finger holds it and is over it, the target
// graphic is darkened and the object drawn at pressedScale; a disabled widget is greyed.
class Selectable : public UiBehaviour, public PointerHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // tinted by state; the object's own graphic when left empty
    Color pressedTint{0.75f, 0.75f, 0.75f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.55f};
    float pressedScale = 1;  // drawn scale while held (the hit area does not shrink)

    // interactable, and no CanvasGroup above (or on) the object says otherwise.
    bool IsInteractable() const;
    bool pressed() const;  // held by a finger that is over it now

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    void LateUpdate() override;  // state look
    void OnDisable() override;

protected:
    friend class UiSystem;
    virtual void OnSelect() {}    // got the keyboard focus (UiSystem::SetFocus)
    virtual void OnDeselect() {}  // lost it

private:
    Graphic* Target();
    struct Hold {
        int fingerId;
        bool inside;
    };
    std::vector<Hold> holds_;
    bool lookedForGraphic_ = false;
};

}  // namespace Engine
