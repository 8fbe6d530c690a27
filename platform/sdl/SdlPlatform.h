#pragma once
#include <cstdint>
#include <memory>

#include "platform/device/Platform.h"

struct SDL_Window;

namespace Engine {

class SdlRenderDevice;

// Platform on SDL's video and events: a resizable window with an accelerated renderer, or (headless)
// SDL's dummy video driver and a software renderer into an offscreen surface. The one owner of SDL's
// video side.
class SdlPlatform : public Platform {
public:
    // nullptr, with the reason logged, when SDL cannot start. `noDisplay`, when given, is set to whether a
    // window was asked for and no display was found (SDL_VIDEODRIVER unset, and only SDL's offscreen or
    // dummy driver would start).
    static std::unique_ptr<SdlPlatform> Open(const PlatformOptions& options, bool* noDisplay = nullptr);
    explicit SdlPlatform(const PlatformOptions& options);  // starts SDL's video; usable only when ok()
    ~SdlPlatform() override;
    bool ok() const;

    RenderDevice& render() override;
    void PumpEvents(Input& input) override;
    double Now() const override;
    double RefreshRate() const override;
    void WaitUntil(double deadline, Input& input) override;
    void StartTextInput() override;
    void StopTextInput() override;

private:
    void Start();
    // Window coordinates to output pixels (they differ on high-density screens).
    Vec2 ToOutput(int x, int y) const;

    PlatformOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    double frequency_ = 1;
    uint64_t origin_ = 0;
    bool mouseDown_ = false;
    bool noDisplay_ = false;
    double lastPump_ = 0;  // Now() at the previous PumpEvents
};

}  // namespace Engine
