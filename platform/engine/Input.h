#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keys the game uses; the backend maps its own codes to these.
enum class Key {
    Unknown, Left, Right, Up, Down, D, F, J, K, Space, Enter, Escape, Backspace, Delete, Tab, Home, End,
    P, R, M, F1, F2, F12,
    // The rest of the letters, for the players' own key bindings.
    A, B, C, E, G, H, I, L, N, O, Q, S, T, U, V, W, X, Y, Z, Count
};

// A key's name as the scripts and the stored key bindings spell it ("Left", "D", "Space"); "" for Unknown.
std::string_view KeyName(Key key);
// The key of that name, in any case; Key::Unknown for a name of none.
Key KeyNamed(std::string_view name);

// One press, move or release of a finger, or of the mouse's left button (finger id -1).
struct PointerEvent {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;      // output pixels, y down
    double stamp = 0;   // seconds on the real-time clock (Time::unscaledTime's clock) when the event was read
};

// A finger that is down (or just went up) this frame, as game code polls it.
struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;   // since last frame
    double stamp = 0;     // of the latest event for this finger
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
    bool repeat = false;
    double stamp = 0;     // as PointerEvent::stamp
};

// Input of the current frame. The backend pushes events as it reads them (with their own time stamps,
// so a press is judged when it happened, not when the frame ran); BeginFrame turns the queue into
// this frame's view.
class Input {
public:
    void PushPointer(const PointerEvent& e);
    void PushKey(const KeyEvent& e);
    void PushText(const std::string& utf8) { pendingText_ += utf8; }
    void PushWheel(Vec2 delta) { pendingWheel_ += delta; }
    void PushMouseMove(Vec2 position) { pendingMouse_ = position; }
    void PushFocus(bool focused);           // window focus; losing it pauses the game
    void PushQuit() { quit_ = true; }

    void BeginFrame();                      // called by the frame loop before any Update

    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }  // this frame, in order
    const std::vector<Touch>& touches() const { return touches_; }
    const std::vector<KeyEvent>& keyEvents() const { return keyEvents_; }
    bool GetKey(Key k) const { return held_[static_cast<size_t>(k)]; }
    bool GetKeyDown(Key k) const { return downs_[static_cast<size_t>(k)]; }
    bool GetKeyUp(Key k) const { return ups_[static_cast<size_t>(k)]; }
    const std::string& text() const { return text_; }   // typed text this frame (UTF-8)
    Vec2 wheel() const { return wheel_; }               // wheel steps this frame, y positive = away from user
    Vec2 mousePosition() const { return mouse_; }
    bool focused() const { return focused_; }
    bool focusLostThisFrame() const { return focusLost_; }
    bool focusGainedThisFrame() const { return focusGained_; }
    bool quitRequested() const { return quit_; }

private:
    std::vector<PointerEvent> pending_, pointerEvents_;
    std::vector<KeyEvent> pendingKeys_, keyEvents_;
    std::vector<Touch> touches_;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{}, downs_{}, ups_{};
    std::string pendingText_, text_;
    Vec2 pendingWheel_, wheel_, pendingMouse_, mouse_;
    bool focused_ = true, focusLost_ = false, focusGained_ = false;
    int pendingFocus_ = 0;  // -1 lost, +1 gained, 0 no change
    bool quit_ = false;
};

}  // namespace Engine
