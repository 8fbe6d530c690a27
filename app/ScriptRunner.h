#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

// One step of a script file. The file is a JSON array of objects, each with one of these keys:
//   {"tap": NAME}                  press and lift a finger on the one active, visible, interactable widget
//                                  of that name ("btnPlay", "PanelPause.btnContinue", "Row[x].btnPlay")
//   {"tap_at": [x, y]}             press and lift at a point in canvas units of the 1080 x 1920 reference
//   {"key": NAME}                  press and release a key (Escape, Space, Enter, Left, D, P, ...)
//   {"wait": SECONDS}              let that much game time pass
//   {"wait_for": {"scene": S, "panel": P}, "timeout": SECONDS}
//                                  until the active scene is S and a panel of type P is open (either may be
//                                  left out); the timeout defaults to 10 s
//   {"autoplay": true|false}       the developer auto-play on or off
//   {"screenshot": FILE}           write the next frame as a PNG (headless runs)
//   {"dump": FILE}                 write every visible widget as a JSON array (see ScriptRunner::Widgets)
//   {"expect": {"scene": S, "panel": P, "coins": N, "hearts": N, "keys": {"KEY": VALUE, ...}}}
//                                  every given field must hold now; a key is a stored value by its whole
//                                  key ("DateGift_Kub"): a whole number (true and false are 1 and 0), a
//                                  decimal number or a text
//   {"clock": SECONDS}             move the device clock on that much (up to 400 days) in one go; game time
//                                  does not pass
//   {"drag": {"from": [x, y], "to": [x, y], "seconds": S, "finger": N}}
//                                  a finger goes down at `from` (reference canvas units), moves in a straight
//                                  line to `to` over S seconds (default 0.5) and lifts; without "finger" the
//                                  step waits for the lift, with one (0..9) the drag goes on while the next
//                                  steps run, so several fingers can drag at once
struct ScriptStep {
    enum class Kind { Tap, TapAt, Key, Wait, WaitFor, Autoplay, Screenshot, Dump, Expect, Clock, Drag };
    Kind kind = Kind::Wait;
    std::string text;  // tap: the widget's name; key: the key's name; screenshot, dump: the file
    Engine::Vec2 at;   // tap_at, drag's from: reference canvas units
    Engine::Vec2 to;   // drag
    int finger = -1;   // drag: the finger (0..9); -1: not given, the step waits for the lift
    Engine::Key key = Engine::Key::Unknown;
    double seconds = 0;                       // wait: game seconds; wait_for: its timeout; clock: seconds
    bool on = true;                           // autoplay
    std::optional<std::string> scene, panel;  // wait_for, expect
    std::optional<int> coins, hearts;         // expect
    std::vector<std::pair<std::string, std::variant<int, float, std::string>>> keys;  // expect
};

// Plays a script against the running game, in the window or headless, one frame at a time on game time
// (the frame loop's unscaled seconds: the virtual clock's fixed 1/60 s headless). Taps and keys go in
// through Engine::Input as a finger or a keyboard would, so a widget covered by another cannot be tapped.
// When the last step passes, or one fails, it asks the world to quit; Finish prints the result line:
//   {"result": "ok"|"failed", "step": index of the failed step from 0 or null, "reason": text or null,
//    "scene": the active scene, "panels": [open panel types, oldest first], "coins": N, "hearts": N}
class ScriptRunner : public Engine::FrameSystem {
public:
    static constexpr double kDefaultTimeout = 10;  // seconds of a wait_for without one
    static constexpr double kLongestWait = 3600;   // seconds; anything longer is a typo
    static constexpr double kLongestClock = 400 * 86400.0;  // seconds a clock step may move on

    // The steps of a script text; nullopt with `error` ("step 3: ...") when it is not a valid script.
    static std::optional<std::vector<ScriptStep>> Parse(const std::string& text, std::string& error);
    // The same from a file, which must exist and be at most 1 MiB.
    static std::optional<std::vector<ScriptStep>> Load(const std::string& path, std::string& error);

    // Adds itself to the world's systems until destroyed. It uses the world's Input, UiSystem, and for
    // screenshots its RenderPipeline and RenderDevice services.
    ScriptRunner(Engine::World& world, std::vector<ScriptStep> steps);
    ~ScriptRunner() override;

    void OnPostUpdate(Engine::World& world) override;  // runs the steps due this frame
    void OnEndFrame(Engine::World& world) override;    // writes a screenshot drawn this frame

    bool finished() const { return finished_; }
    bool ok() const { return finished_ && failedStep_ < 0; }
    int failedStep() const { return failedStep_; }
    const std::string& reason() const { return reason_; }

    // The result line (a run stopped before its end fails at the step it was on); 0 when ok, else 1.
    std::string ResultLine() const;
    int Finish();  // prints ResultLine on stdout

    // A visible UI object as `dump` writes it: its name, its path of names from its canvas, the type of the
    // innermost open panel it is on, its bounding box in canvas units, its text (its own, or a widget's
    // label) and, for widgets, whether a press would reach them now.
    struct Widget {
        std::string name, path, panel, kind, text;  // kind: Button, Toggle, Slider, Dropdown, InputField,
                                                    // ScrollRect, Text or Image
        Engine::Rect rect;
        bool widget = false, interactable = false;
    };
    static std::vector<Widget> Widgets(Engine::World& world);
    static std::string WidgetsJson(const std::vector<Widget>& widgets);

private:
    bool Run(const ScriptStep& step);  // true when the step is over (passed, or failed)
    bool Tap(const ScriptStep& step);
    bool TapAt(Engine::Vec2 pixels);
    bool PressKey(Engine::Key key);
    bool Expect(const ScriptStep& step);
    bool Drag(const ScriptStep& step);
    void StepDrags();  // moves every finger still dragging by this frame's share
    void Fail(std::string reason);
    std::string Describe() const;  // "scene X, panels [..]" for the messages

    Engine::World& world_;
    std::vector<ScriptStep> steps_;
    size_t current_ = 0;
    int phase_ = 0;           // frames into the current step
    double elapsed_ = 0;      // game seconds into the current step
    Engine::Vec2 tapPixels_;  // where the current tap went down
    struct Finger {
        int id = 0;
        Engine::Vec2 from, to;  // pixels
        double seconds = 0, elapsed = 0;
        bool arrived = false, lifted = false;
    };
    std::vector<Finger> drags_;  // fingers dragging, in the order they went down
    bool shooting_ = false;
    bool wasDrawing_ = false;
    bool finished_ = false;
    int failedStep_ = -1;
    std::string reason_;
};
