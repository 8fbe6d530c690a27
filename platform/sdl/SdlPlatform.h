#pragma once
#include <memory>
#include <string>

#include "platform/engine/Input.h"
#include "platform/render/RenderDevice.h"

namespace Engine {

struct PlatformOptions {
    bool headless = false;       // no window: SDL's dummy video driver and an offscreen software target
    int width = 540;             // window size, or the offscreen target's size
    int height = 960;
    std::string title = "Quavera";
    std::string fontDir;         // folder holding the bundled fonts
};

// The window (or offscreen target), its renderer, and the event pump. The one owner of SDL's video side.
class Platform {
public:
    virtual ~Platform() = default;
    // nullptr, with the reason logged, when SDL cannot start.
    static std::unique_ptr<Platform> Create(const PlatformOptions& options);

    virtual RenderDevice& render() = 0;
    // Reads every pending event into input, stamped with Now() as it is read. Cheap; call it often.
    virtual void PumpEvents(Input& input) = 0;
    virtual double Now() const = 0;            // seconds from a monotonic high-resolution counter
    virtual double RefreshRate() const = 0;    // the display's frames per second; 60 when unknown
    // Sleeps in short slices until Now() >= deadline, pumping events so presses get their own stamps.
    virtual void WaitUntil(double deadline, Input& input) = 0;
    virtual void StartTextInput() = 0;         // an input field has the focus
    virtual void StopTextInput() = 0;
};

}  // namespace Engine
