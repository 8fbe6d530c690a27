#pragma once
#include <string>

#include "platform/engine/Input.h"

namespace Engine {

class RenderDevice;

struct PlatformOptions {
    bool headless = false;  // no window: an offscreen software target, no display needed
    int width = 540;        // window size, or the offscreen target's size
    int height = 960;
    std::string title = "Quavera";
    std::string fontDir;  // folder holding the bundled fonts
};

// The window (or offscreen target), its renderer, and the event pump. The backend (platform/sdl) is
// chosen by the app; the game only sees this.
class Platform {
public:
    virtual ~Platform() = default;

    virtual RenderDevice& render() = 0;
    // Reads every pending event into input, stamped with Now() as it is read. Cheap; call it often.
    virtual void PumpEvents(Input& input) = 0;
    virtual double Now() const = 0;          // seconds from a monotonic high-resolution counter
    virtual double RefreshRate() const = 0;  // the display's frames per second; 60 when unknown
    // Sleeps in short slices until Now() >= deadline, pumping events so presses get their own stamps.
    virtual void WaitUntil(double deadline, Input& input) = 0;
    virtual void StartTextInput() = 0;  // an input field has the focus
    virtual void StopTextInput() = 0;
};

}  // namespace Engine
