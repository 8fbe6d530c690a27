/*
 * Starts SDL's video, events, images and fonts, opens the window (or none when headless), and
 * turns SDL's event queue into calls on Input. Open builds the object and Start runs the setup in
 * order; any step that fails returns early, which leaves ok() false. After that the frame loop's
 * calls share one clock: Now counts seconds from the end of Start, PumpEvents stamps presses with
 * it, and WaitUntil keeps pumping against it until a deadline. Pointer positions leave here in
 * output pixels, the units the render device draws in.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace Engine {
namespace {

// A letter's distance from SDLK_a picks one character of the alphabet to look up by name: SDLK_c
// is 2 along, so "c". Keys with no case here come back as Key::Unknown, and PumpEvents still
// passes those on.
Key MapKey(SDL_Keycode k) {
    // Letters are one run in SDL's codes and by name in ours.
    if (k >= SDLK_a && k <= SDLK_z) return KeyNamed(std::string_view(&"abcdefghijklmnopqrstuvwxyz"[k - SDLK_a], 1));
    switch (k) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_d: return Key::D;
        case SDLK_f: return Key::F;
        case SDLK_j: return Key::J;
        case SDLK_k: return Key::K;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_p: return Key::P;
        case SDLK_r: return Key::R;
        case SDLK_m: return Key::M;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F12: return Key::F12;
        default: return Key::Unknown;
    }
}

}  // namespace

SdlPlatform::SdlPlatform(const PlatformOptions& o) : options_(o) { Start(); }

// The order matters: the device closes its fonts and destroys its renderer while SDL_ttf and the
// window still exist. It also runs after a start that failed halfway, hence the checks on the
// window and on SDL_ttf.
SdlPlatform::~SdlPlatform() {
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// `noDisplay` is written before the ok() check, so a caller that gets nullptr can still tell a
// missing display from other failures.
std::unique_ptr<SdlPlatform> SdlPlatform::Open(const PlatformOptions& options, bool* noDisplay) {
    auto platform = std::make_unique<SdlPlatform>(options);
    if (noDisplay) *noDisplay = platform->noDisplay_;
    if (!platform->ok()) return nullptr;
    return platform;
}

// The hints come before SDL_InitSubSystem because SDL picks its video driver there.
void SdlPlatform::Start() {
    if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Touches arrive as finger events; the mouse copies SDL would make of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a display SDL falls back to a driver of its own that draws nowhere: a window nobody sees, and
    // a game that seems to hang. A driver the user asked for by name is theirs to choose.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An SDL_VIDEODRIVER that is set but empty counts as not asked for.
    const bool chooseDriver = !options_.headless && !(asked && *asked);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        noDisplay_ = chooseDriver;
        Log::Error("cannot start video: ", SDL_GetError());
        return;
    }
    // SDL may return a null driver name, which a string_view cannot be built from.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (chooseDriver && (driver == "offscreen" || driver == "dummy")) {
        noDisplay_ = true;
        Log::Error("no display found: SDL could start only its ", driver, " video driver");
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    // Headless leaves window_ null, and that is what makes the render device draw into an
    // offscreen surface.
    if (!options_.headless) {
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
        if (!window_) {
            Log::Error("cannot open a window: ", SDL_GetError());
            return;
        }
        SDL_SetWindowMinimumSize(window_, 270, 480);
    }
    device_ = std::make_unique<SdlRenderDevice>(window_, options_.width, options_.height, options_.fontDir);
    if (!device_->ok()) return;
    // SDL can begin with text input already on; it stays off until StartTextInput.
    SDL_StopTextInput();
    // Set last, so Now() starts near 0 once everything is up. After a failed start frequency_
    // keeps its 1, so Now() never divides by zero.
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    origin_ = SDL_GetPerformanceCounter();
}

bool SdlPlatform::ok() const { return device_ && device_->ok(); }

// Only valid when ok(): device_ is null if Start returned before making it.
RenderDevice& SdlPlatform::render() { return *device_; }

// The ticks are subtracted as integers, before the conversion, so a large counter value costs no
// precision. With 10,000,000 ticks a second, 25,000,000 ticks after origin_ reads 2.5.
double SdlPlatform::Now() const { return static_cast<double>(SDL_GetPerformanceCounter() - origin_) / frequency_; }

double SdlPlatform::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // SDL reports a rate of 0 when it does not know it. Only 30 to 500 is believed: 144 is
    // returned as it is, while 0, a failed query or a headless run gives 60.
    if (window_ && display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 30 &&
        mode.refresh_rate <= 500)
        return mode.refresh_rate;
    return 60;
}

void SdlPlatform::PumpEvents(Input& input) {
    // An event read now happened some time since the last pump; the middle of that span halves the
    // error of stamping it now (a pump after a 16 ms frame would otherwise be up to 16 ms late).
    const double now = Now();
    // With pumps at 2.000 and 2.016, events are stamped 2.008. The first pump, or one after a gap
    // of 0.1 s or more, uses now itself. Every event read in one pump shares the stamp.
    const double stamp = lastPump_ > 0 && now - lastPump_ < 0.1 ? (lastPump_ + now) * 0.5 : now;
    lastPump_ = now;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: input.PushQuit(); break;
            case SDL_WINDOWEVENT:
                // Minimising can also take the focus away, so Input may be told the same focus
                // state twice in a row.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    input.PushFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    input.PushFocus(true);
                break;
            case SDL_APP_WILLENTERBACKGROUND: input.PushFocus(false); break;
            case SDL_APP_DIDENTERFOREGROUND: input.PushFocus(true); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeats of a held key are passed on, marked as such, not dropped.
                input.PushKey({MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0, stamp});
                break;
            case SDL_TEXTINPUT: input.PushText(e.text.text); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events made from touches are dropped here as well as by the hint in Start,
                // so one tap cannot press twice.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                // The mouse is pointer -1. Finger ids are masked to be non-negative below, so the
                // two never collide.
                input.PushPointer({-1, mouseDown_ ? TouchPhase::Began : TouchPhase::Ended, ToOutput(e.button.x, e.button.y), stamp});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.PushMouseMove(ToOutput(e.motion.x, e.motion.y));
                // Moving with no button held is only a mouse move; with the left button down it is
                // a drag of pointer -1 too.
                if (mouseDown_) input.PushPointer({-1, TouchPhase::Moved, ToOutput(e.motion.x, e.motion.y), stamp});
                break;
            case SDL_MOUSEWHEEL:
                input.PushWheel({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                // SDL gives finger positions as fractions of the window, so 0.5 across a
                // 1080-pixel output is 540.
                const Vec2 p{e.tfinger.x * device_->width(), e.tfinger.y * device_->height()};
                // The mask keeps the low 31 bits of SDL's 64-bit id, which fit an int without
                // going negative.
                input.PushPointer({static_cast<int>(e.tfinger.fingerId & 0x7fffffff), phase, p, stamp});
                break;
            }
            default: break;
        }
    }
}

// Pumps at least once, even when the deadline has already passed.
void SdlPlatform::WaitUntil(double deadline, Input& input) {
    for (;;) {
        PumpEvents(input);
        const double left = deadline - Now();
        if (left <= 0) return;
        // 1 ms slices: a press waits at most about a millisecond for its stamp.
        if (left > 0.0015) SDL_Delay(1);
    }
}

// SDL_TEXTINPUT events, which PumpEvents hands to PushText, come only while text input is on.
void SdlPlatform::StartTextInput() { SDL_StartTextInput(); }
void SdlPlatform::StopTextInput() { SDL_StopTextInput(); }

// A 540-wide window with a 1080-pixel output has a scale of 2, so x = 100 becomes 200. Both sizes
// are read on each call, so a resize needs no extra step. Headless has a scale of 1.
Vec2 SdlPlatform::ToOutput(int x, int y) const {
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = window_ ? static_cast<float>(device_->width()) / std::max(1, ww) : 1.0f;
    const float sy = window_ ? static_cast<float>(device_->height()) / std::max(1, wh) : 1.0f;
    return {x * sx, y * sy};
}

}  // namespace Engine
