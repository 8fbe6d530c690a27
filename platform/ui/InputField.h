#pragma once
#include <string>

#include "platform/engine/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Graphic;
class Text;

// A one-line text entry (a player name). A click gives it the focus and starts the platform's text
// input; typed text (Input::text()) is appended, Backspace removes the last character, Enter or a
// press elsewhere ends the edit. A blinking caret follows the text while focused.
class InputField : public Selectable {
public:
    Handle<Text> textComponent;  // shows the text
    Handle<Text> placeholder;    // shown while the text is empty
    Handle<Graphic> caret;       // a thin graphic, a child of the text object
    int characterLimit = 0;      // in characters (code points); 0: none
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;  // the focus left; the text as it stands

    const std::string& text() const { return text_; }
    void SetText(std::string text);  // cut to the limit; calls onValueChanged on a change
    void SetTextWithoutNotify(std::string text);
    bool focused() const { return focused_; }
    void Focus();
    void Unfocus();

    void OnPointerClick(const PointerEventData& e) override;
    void Update() override;      // typing
    void LateUpdate() override;  // caret
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnSelect() override;
    void OnDeselect() override;

private:
    void Refresh();
    std::string text_;
    bool focused_ = false;
    float blink_ = 0;
};

}  // namespace Engine
