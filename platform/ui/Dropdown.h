#pragma once
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class GameObject;
class Text;

// A choice among options. A click opens the list over everything on the canvas (the object
// "DropdownList" at the canvas root, items "Item0", "Item1", ... each a Button, and a transparent
// "DropdownBlocker" under it that closes the list when pressed outside). Picking an item sets the value.
class Dropdown : public Selectable {
public:
    Handle<Text> captionText;  // shows the chosen option
    UiEvent<int> onValueChanged;

    // Look of the open list, canvas units.
    float itemHeight = 110;
    float maxListHeight = 660;  // longer lists scroll
    float listGap = 8;          // between the dropdown and its list
    float cornerRadius = 24;
    float fontSize = 44;
    FontFace face = FontFace::Text;
    Color listColor = Color::Hex(0x3d2a78);
    Color selectedColor = Color::Hex(0x5b3aa8);
    Color textColor = Color::White();

    const std::vector<std::string>& options() const { return options_; }
    void SetOptions(std::vector<std::string> options);  // keeps the value when it is still in range
    int value() const { return value_; }
    void SetValue(int index);  // clamped; calls onValueChanged on a change
    void SetValueWithoutNotify(int index);

    void Show();
    void Hide();
    bool expanded() const { return static_cast<bool>(list_); }
    GameObject* list() const { return list_.get(); }
    bool Select(int index);  // as picking an item of the open list (from code too)

    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshCaption();
    std::vector<std::string> options_;
    int value_ = 0;
    Handle<GameObject> blocker_, list_;
    unsigned long long backId_ = 0;
};

}  // namespace Engine
