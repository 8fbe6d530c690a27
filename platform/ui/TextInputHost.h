#pragma once

namespace Engine {

// Switches the platform's text entry (on-screen keyboard, IME) on while an input field has the focus.
// The app provides it as a world service (a thin adapter over Platform), so the UI needs no backend.
class TextInputHost {
public:
    virtual ~TextInputHost() = default;
    virtual void StartTextInput() = 0;  // typed text starts arriving through Input::text()
    virtual void StopTextInput() = 0;
};

}  // namespace Engine
