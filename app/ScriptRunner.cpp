/*
 * Turns a JSON array of steps into pointer and key input, waits, checks and files, and plays them
 * against a running world. Load and Parse check the whole script first; the runner then joins the
 * world as a system, and OnPostUpdate hands the current step to Run until it answers true. phase_
 * counts the frames a step has used and elapsed_ its seconds, which is how a step keeps its place
 * across frames. Drags live apart in drags_, so a finger can go on moving under later steps. Fail
 * ends the run at the first failure, and ResultLine reports the outcome.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "app/RunClock.h"
#include "platform/engine/FileText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/JsonConvert.h"
#include "profile/VariableSystem.h"
#include "ui/common/PanelBase.h"

using namespace Engine;
using nlohmann::json;
using Quavera::UI::PanelBase;

namespace {

constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;  // a long script is a few KiB
// Four levels is what the deepest steps need: [{"expect": {"keys": {...}}}] and [{"drag": {"from":
// [x, y]}}] both reach it. A step with deeper nesting needs a higher limit here, or Parse refuses
// the script.
constexpr int kMaxScriptDepth = 4;                    // [{"wait_for": {...}}] nests three levels
constexpr size_t kMaxNameLength = 256;
// Pointer id of the taps. Drags take ids from 100 up, so a tap during a drag is a second finger
// and does not disturb it.
constexpr int kFinger = 0;
constexpr double kTimeEpsilon = 1e-6;  // sums of 1/60 s steps land a hair under whole seconds

// `out` is written before the range is checked, so its value counts only when the result is true.
// The finite test keeps NaN and infinity out of the sums that are later compared with elapsed_.
bool Seconds(const json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return std::isfinite(out) && out >= 0 && out <= ScriptRunner::kLongestWait;
}

// Refuses an empty text and anything over kMaxNameLength bytes. As in Seconds, `out` may already
// hold the refused value when this returns false.
bool Name(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return !out.empty() && out.size() <= kMaxNameLength;
}

// Reads expect's "keys": {"KEY": whole number | true | false | decimal number | text, ...}.
bool ReadKeys(const json& v, ScriptStep& step, std::string& error) {
    if (!v.is_object() || v.empty()) {
        error = "keys wants an object of stored keys and their values";
        return false;
    }
    // The JSON type picks the getter that Expect will use later: 3 is compared through GetInt, 3.0
    // through GetFloat and "3" through GetString. A script must therefore write a value in the
    // type the key is stored in.
    for (const auto& [key, value] : v.items()) {
        if (key.empty() || key.size() > kMaxNameLength) {
            error = "keys wants stored keys by name";
            return false;
        }
        if (value.is_boolean()) {
            // Stored as an int, so true passes only when GetInt reads exactly 1, and false only
            // when it reads 0.
            step.keys.emplace_back(key, value.get<bool>() ? 1 : 0);
        } else if (value.is_number_integer() && value.get<long long>() >= INT32_MIN &&
                   value.get<long long>() <= INT32_MAX) {
            step.keys.emplace_back(key, static_cast<int>(value.get<long long>()));
        } else if (value.is_number_float() && std::isfinite(value.get<double>())) {
            step.keys.emplace_back(key, static_cast<float>(value.get<double>()));
        } else if (value.is_string()) {
            step.keys.emplace_back(key, value.get<std::string>());
        } else {
            error = "keys: " + key + " wants a whole number, true, false, a decimal number or a text";
            return false;
        }
    }
    return true;
}

// Reads "scene" and "panel" (and, for expect, "coins", "hearts" and "keys"); anything else is an error.
bool ReadState(const json& v, ScriptStep& step, bool counts, std::string& error) {
    if (!v.is_object() || v.empty()) {
        error = counts ? "expect wants an object of scene, panel, coins, hearts, keys"
                       : "wait_for wants an object of scene, panel";
        return false;
    }
    for (const auto& [key, value] : v.items()) {
        std::string text;
        if (key == "scene" || key == "panel") {
            if (!Name(value, text)) {
                error = key + " wants a name";
                return false;
            }
            (key == "scene" ? step.scene : step.panel) = text;
        } else if (counts && (key == "coins" || key == "hearts")) {
            // The value is read as long long and compared with the 32-bit limits before the cast,
            // so 3000000000 is an error here rather than a wrapped negative count.
            if (!value.is_number_integer() || value.get<long long>() < INT32_MIN ||
                value.get<long long>() > INT32_MAX) {
                error = key + " wants a whole number";
                return false;
            }
            (key == "coins" ? step.coins : step.hearts) = static_cast<int>(value.get<long long>());
        } else if (counts && key == "keys") {
            // ReadKeys has already filled in `error`, so it is passed on untouched.
            if (!ReadKeys(value, step, error)) return false;
        } else {
            error = "unknown field '" + key + "'";
            return false;
        }
    }
    return true;
}

// Both coordinates must lie in 0 to 10000. A value of the wrong shape becomes -1, which keeps the
// reads of v[0] and v[1] from touching anything but a two-element array.
bool Point(const json& v, Vec2& out) {
    const bool shape = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
    const double x = shape ? v[0].get<double>() : -1, y = shape ? v[1].get<double>() : -1;
    if (!shape || !std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x > 10000 || y > 10000) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Reports only through `error`, which must be empty on entry: the loop stops at the first field
// that leaves a message in it. Without a "seconds" field the drag takes half a second.
void ReadDrag(const json& v, ScriptStep& step, std::string& error) {
    step.seconds = 0.5;
    if (!v.is_object()) {
        error = "drag wants {\"from\": [x, y], \"to\": [x, y], \"seconds\": S, \"finger\": N}";
        return;
    }
    for (const auto& [key, value] : v.items()) {
        if (key == "from" || key == "to") {
            if (!Point(value, key == "from" ? step.at : step.to)) error = "drag's " + key + " wants [x, y] in canvas units";
        } else if (key == "seconds") {
            // Seconds alone would allow up to kLongestWait; a drag is held to 60. A length of 0 is
            // accepted and makes StepDrags jump to the end in its first move.
            if (!Seconds(value, step.seconds) || step.seconds > 60) error = "drag's seconds want 0 to 60";
        } else if (key == "finger") {
            if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 9)
                error = "drag's finger wants 0 to 9";
            else
                step.finger = static_cast<int>(value.get<long long>());
        } else {
            error = "unknown field '" + key + "' of drag";
        }
        if (!error.empty()) return;
    }
    // Checked after the loop, since the fields may come in any order and a missing one leaves no
    // trace while looping.
    if (!v.contains("from") || !v.contains("to")) error = "drag wants both from and to";
}

// Reads one step in two passes: the first finds the single key that names the kind, the second
// reads that kind's value. The result is simply whether `error` stayed empty, so the caller must
// pass an empty string, as Parse does with a fresh `why` for each step.
bool ReadStep(const json& e, ScriptStep& step, std::string& error) {
    static const char* const kinds[] = {"tap",      "tap_at",     "key",  "wait",   "wait_for", "autoplay",
                                        "screenshot", "dump", "expect", "clock", "drag"};
    if (!e.is_object()) {
        error = "not an object";
        return false;
    }
    std::string kind;
    for (const auto& [key, value] : e.items()) {
        // Not a kind of its own, so it is passed over here. {"timeout": 5} alone then leaves
        // `kind` empty and is refused as having no step.
        if (key == "timeout") continue;
        if (std::find(std::begin(kinds), std::end(kinds), key) == std::end(kinds)) {
            error = "unknown step '" + key + "'";
            return false;
        }
        if (!kind.empty()) {
            error = "two steps in one object ('" + kind + "' and '" + key + "')";
            return false;
        }
        kind = key;
    }
    if (kind.empty()) {
        error = "no step: give one of tap, tap_at, key, wait, wait_for, autoplay, screenshot, dump, expect, clock, drag";
        return false;
    }
    // Refused rather than ignored, so a timeout put on a tap or a wait does not look as if it had
    // an effect.
    if (e.contains("timeout") && kind != "wait_for") {
        error = "timeout goes with wait_for";
        return false;
    }
    const json& v = e[kind];
    if (kind == "tap") {
        step.kind = ScriptStep::Kind::Tap;
        if (!Name(v, step.text)) error = "tap wants a widget name";
    } else if (kind == "tap_at") {
        step.kind = ScriptStep::Kind::TapAt;
        const bool shape = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
        const double x = shape ? v[0].get<double>() : -1, y = shape ? v[1].get<double>() : -1;
        if (!shape || !std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x > 10000 || y > 10000)
            error = "tap_at wants [x, y] in canvas units";
        // Runs for a refused value too, then holding the -1 fallbacks; the error set above keeps
        // such a step from being used.
        step.at = {static_cast<float>(x), static_cast<float>(y)};
    } else if (kind == "key") {
        step.kind = ScriptStep::Kind::Key;
        if (Name(v, step.text)) {
            step.key = KeyNamed(step.text);
        }
        if (step.key == Key::Unknown)
            error = "key wants a key's name (Escape, Space, Enter, Left, D, P, ...)";
    } else if (kind == "wait") {
        step.kind = ScriptStep::Kind::Wait;
        if (!Seconds(v, step.seconds)) error = "wait wants seconds from 0 to 3600";
    } else if (kind == "wait_for") {
        step.kind = ScriptStep::Kind::WaitFor;
        // The default goes in first and is replaced only when a timeout is given. ReadState runs
        // before the timeout is looked at, so a bad scene or panel is the error that gets
        // reported.
        step.seconds = ScriptRunner::kDefaultTimeout;
        if (ReadState(v, step, false, error) && e.contains("timeout") && !Seconds(e["timeout"], step.seconds))
            error = "timeout wants seconds from 0 to 3600";
    } else if (kind == "autoplay") {
        step.kind = ScriptStep::Kind::Autoplay;
        if (!v.is_boolean())
            error = "autoplay wants true or false";
        else
            step.on = v.get<bool>();
    } else if (kind == "drag") {
        step.kind = ScriptStep::Kind::Drag;
        ReadDrag(v, step, error);
    } else if (kind == "screenshot" || kind == "dump") {
        step.kind = kind == "dump" ? ScriptStep::Kind::Dump : ScriptStep::Kind::Screenshot;
        if (!Name(v, step.text)) error = kind + " wants a file name";
    } else if (kind == "clock") {
        step.kind = ScriptStep::Kind::Clock;
        // Anything that is not a number becomes -1 and falls to the same range check. The limit is
        // kLongestClock, far above a wait's, because moving the clock costs no running time.
        const double seconds = v.is_number() ? v.get<double>() : -1;
        if (!std::isfinite(seconds) || seconds < 0 || seconds > ScriptRunner::kLongestClock)
            error = "clock wants seconds from 0 to 34560000 (400 days)";
        step.seconds = seconds;
    } else {
        step.kind = ScriptStep::Kind::Expect;
        ReadState(v, step, true, error);
    }
    return error.empty();
}

// "PanelPause.btnContinue" -> {"PanelPause", "btnContinue"}; dots inside [...] belong to the row's name.
std::vector<std::string> SplitQualified(const std::string& name) {
    // Starts with one empty part, so the result is never empty and callers may use back().
    // "List.Row[a.b].btn" gives {"List", "Row[a.b]", "btn"}: the dot in the brackets is met at
    // depth 1 and kept. A closing bracket without an opening one does not take the depth below 0.
    std::vector<std::string> parts(1);
    int brackets = 0;
    for (char c : name) {
        if (c == '[') ++brackets;
        if (c == ']' && brackets > 0) --brackets;
        if (c == '.' && brackets == 0) {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
    }
    return parts;
}

// A panel that exists but is not showing counts as no panel, so it neither answers to a qualifier
// nor names the widgets under it.
const PanelBase* OpenPanelOn(const GameObject& g) {
    const PanelBase* panel = g.GetComponent<PanelBase>();
    return panel && panel->isShowing() ? panel : nullptr;
}

// An ancestor answers to a qualifier by its object's name or by the type of the open panel on it.
bool Answers(const GameObject& g, const std::string& qualifier) {
    if (g.name == qualifier) return true;
    const PanelBase* panel = OpenPanelOn(g);
    return panel && panel->panelName == qualifier;
}

// Matches the qualifiers from the innermost outwards while climbing the parents. For {"A", "B",
// "btn"} `wanted` starts at 1: some ancestor must answer to B, then a higher one to A. Ancestors
// that match neither are skipped, so a qualifier need not be the direct parent. One object uses up
// one qualifier at most. A plain name starts at -1 and passes at once.
bool Qualified(const GameObject& g, const std::vector<std::string>& parts) {
    long wanted = static_cast<long>(parts.size()) - 2;  // the last part is the widget's own name
    for (const GameObject* a = g.parentObject(); a && wanted >= 0; a = a->parentObject())
        if (Answers(*a, parts[static_cast<size_t>(wanted)])) --wanted;
    return wanted < 0;
}

// Joins the names from the root down, such as "Canvas/PanelPause/btnContinue". Names may repeat
// among siblings, so a path is for reading and does not identify an object.
std::string PathOf(const GameObject& g) {
    std::string path = g.name;
    for (const GameObject* a = g.parentObject(); a; a = a->parentObject()) path = a->name + "/" + path;
    return path;
}

// Nearest open panel, starting with the object itself, so a panel's own object reports that panel.
// If its panelName is empty the object's name stands in; an empty result means no open panel
// above.
std::string PanelOf(const GameObject& g) {
    for (const GameObject* a = &g; a; a = a->parentObject())
        if (const PanelBase* panel = OpenPanelOn(*a))
            return panel->panelName.empty() ? a->name : panel->panelName;
    return {};
}

// Shown: active, on an enabled canvas, under no group faded to nothing, with some area.
bool Shown(const GameObject& g) {
    if (!g.activeInHierarchy() || g.destroying()) return false;
    const GameObject* top = &g;
    // Climbs to the root, and every object on the way must have a RectTransform. One group at
    // alpha 0 anywhere above hides the object, whatever the alpha of groups nearer to it.
    for (const GameObject* a = &g; a; a = a->parentObject()) {
        const auto* rt = a->GetComponent<RectTransform>();
        if (!rt) return false;
        if (const CanvasGroup* group = rt->group(); group && group->alpha <= 0) return false;
        top = a;
    }
    // After the climb `top` is the root, so it is the root's canvas that has to be there and
    // enabled.
    const Canvas* canvas = top->GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    const Rect r = g.GetComponent<RectTransform>()->canvasRect();
    return r.w > 0 && r.h > 0;
}

// The order decides when an object carries several of these: a Button that also has a Graphic is a
// "Button". Interactive kinds therefore stay ahead of Text and Graphic. An empty result keeps the
// object out of the widget list.
std::string KindOf(const GameObject& g) {
    if (g.GetComponent<Button>()) return "Button";
    if (g.GetComponent<Toggle>()) return "Toggle";
    if (g.GetComponent<Slider>()) return "Slider";
    if (g.GetComponent<Dropdown>()) return "Dropdown";
    if (g.GetComponent<InputField>()) return "InputField";
    if (g.GetComponent<ScrollRect>()) return "ScrollRect";
    if (g.GetComponent<Text>()) return "Text";
    if (g.GetComponent<Graphic>()) return "Image";
    return {};
}

// Decides what a script may tap by name. Texts and images are listed by Widgets but are not
// widgets in this sense.
bool IsWidget(const GameObject& g) {
    return g.GetComponent<Selectable>() || g.GetComponent<ScrollRect>();
}

// When both components are present the Selectable decides. A ScrollRect by itself has no such
// state here and counts as interactable.
bool Interactable(const GameObject& g) {
    if (const Selectable* s = g.GetComponent<Selectable>()) return s->IsInteractable();
    return g.GetComponent<ScrollRect>() != nullptr;
}

// Collects both scenes, inactive and hidden objects included, because Tap wants to say why a match
// cannot be pressed rather than that it does not exist.
std::vector<GameObject*> AllObjects(World& world) {
    std::vector<GameObject*> all;
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (GameObject* g : scene->roots()) all.push_back(g);
    // The list doubles as the queue: children are appended while it is walked, which gives a
    // breadth-first order. The index and the size read anew on each turn are needed, as push_back
    // may move the storage and would invalidate an iterator.
    for (size_t i = 0; i < all.size(); ++i)
        for (Transform* t : all[i]->transform().children()) all.push_back(&t->gameObject());
    return all;
}

// An object counts as being under itself, and a null `g` gives false, which is how Tap treats a
// raycast that hit nothing.
bool Under(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->parentObject())
        if (g == ancestor) return true;
    return false;
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

// All steps are read before any is returned, so a mistake in the last one stops the script before
// it has touched the game. Steps are numbered from 0 in errors, the same numbering failedStep_ and
// ResultLine use. An empty array is valid and gives a run with nothing to do.
std::optional<std::vector<ScriptStep>> ScriptRunner::Parse(const std::string& text, std::string& error) {
    JsonConvert::Refusal refusal;
    const std::optional<json> parsed = JsonConvert::Parse(text, {kMaxScriptBytes, kMaxScriptDepth}, refusal);
    if (!parsed && refusal.fault == JsonConvert::Fault::TooDeep) {
        error = "nested deeper than a list of steps";
        return std::nullopt;
    }
    if (!parsed && refusal.fault == JsonConvert::Fault::TooLong) {
        error = "larger than 1 MiB";
        return std::nullopt;
    }
    // Reached for any other refusal as well as for valid JSON of another shape, such as a single
    // step without the surrounding brackets.
    if (!parsed || !parsed->is_array()) {
        error = "not a JSON array of steps";
        return std::nullopt;
    }
    const json& root = *parsed;
    std::vector<ScriptStep> steps;
    for (size_t i = 0; i < root.size(); ++i) {
        ScriptStep step;
        std::string why;
        if (!ReadStep(root[i], step, why)) {
            error = "step " + std::to_string(i) + ": " + why;
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::optional<std::vector<ScriptStep>> ScriptRunner::Load(const std::string& path, std::string& error) {
    const std::optional<std::string> text =
        FileText::ReadNamed(path, kMaxScriptBytes, "is larger than 1 MiB", error);
    if (!text) return std::nullopt;
    return Parse(*text, error);
}

// Registers itself with the world and unregisters in the destructor, so the world must outlive the
// runner.
ScriptRunner::ScriptRunner(World& world, std::vector<ScriptStep> steps)
    : world_(world), steps_(std::move(steps)) {
    world_.AddSystem(*this);
}

ScriptRunner::~ScriptRunner() {
    world_.RemoveSystem(*this);
}

// Runs steps until one needs another frame. Steps that finish at once share a frame: autoplay,
// expect and dump in a row all run in one. A tap starting in frame 10 presses then, lifts in 11,
// and in 12 reports that it is over, so the next step starts in 12 with the release already sent
// the frame before.
void ScriptRunner::OnPostUpdate(World&) {
    // Taken before StepDrags, which may remove the last finger. In the frame of the lift this is
    // still true and holds the end of the run back; a frame later both tests at the bottom agree.
    const bool dragging = !drags_.empty();
    StepDrags();
    while (!finished_ && current_ < steps_.size()) {
        // The frame a step starts in adds nothing, since its delta time passed before the step
        // began.
        if (phase_ > 0) elapsed_ += std::max(0.0f, Time::unscaledDeltaTime);
        if (!Run(steps_[current_])) {
            ++phase_;
            return;
        }
        // A step that fails also returns true from Run. Leaving before ++current_ keeps current_
        // on the failed step.
        if (finished_) return;
        ++current_;
        phase_ = 0;
        elapsed_ = 0;
    }
    // The last step is over; fingers still dragging lift first, and the frame after the lift reads it.
    if (!finished_ && !dragging && drags_.empty()) {
        finished_ = true;
        world_.Quit();
    }
}

// Second half of the screenshot step. Run switched drawing on and returned false, so current_
// still points at that step and its file name can be read here, after the frame.
void ScriptRunner::OnEndFrame(World&) {
    if (!shooting_) return;
    shooting_ = false;
    auto* pipeline = world_.service<RenderPipeline>();
    auto* device = world_.service<RenderDevice>();
    const std::string& file = steps_[current_].text;
    if (!pipeline || !device || !device->SavePng(file))
        Fail("cannot write the screenshot " + file);
    else
        Log::Info("script: wrote ", file, " at ", Time::unscaledTime, " s");
    // Puts back what Run found, also when the save failed, so a run that does not draw goes back
    // to not drawing.
    if (pipeline) pipeline->SetDrawing(wasDrawing_);
}

bool ScriptRunner::Run(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::Tap:
            return Tap(step);
        case Kind::TapAt: {
            const auto* device = world_.service<RenderDevice>();
            if (!device) {
                Fail("no screen to tap");
                return true;
            }
            // The smaller ratio is the scale at which the whole reference canvas fits the screen.
            // With ratios of 0.5 and 0.75, the point [200, 100] becomes pixel (100, 50).
            const float scale =
                std::min(device->width() / Canvas::kReference.x, device->height() / Canvas::kReference.y);
            return TapAt(step.at * scale);
        }
        case Kind::Key:
            return PressKey(step.key);
        case Kind::Wait:
            // At 60 frames a second a wait of 1 passes 60 frames after it began; without the
            // epsilon a sum just short of 1 would cost one more. A wait of 0 is over at once.
            return elapsed_ + kTimeEpsilon >= step.seconds;
        case Kind::WaitFor: {
            const auto panels = PanelBase::OpenPanels(world_);
            const bool scene = !step.scene || world_.activeScene().name() == *step.scene;
            const bool panel =
                !step.panel || std::any_of(panels.begin(), panels.end(),
                                           [&](const PanelBase* p) { return p->panelName == *step.panel; });
            // Tested before the timeout, so a state reached in the last allowed frame still
            // passes. With a timeout of 0 the state is looked at once, in the frame the step
            // starts. A field the script left out counts as met.
            if (scene && panel) return true;
            if (elapsed_ + kTimeEpsilon >= step.seconds) {
                std::ostringstream why;
                why << "timed out after " << step.seconds << " s waiting for";
                if (step.scene) why << " scene " << *step.scene;
                if (step.panel) why << " panel " << *step.panel;
                why << "; " << Describe();
                Fail(why.str());
                return true;
            }
            return false;
        }
        case Kind::Autoplay:
            VariableSystem::SetAutoPlay(step.on);
            return true;
        case Kind::Screenshot: {
            if (phase_ > 0) return true;  // written at the end of the frame it was asked in
            auto* pipeline = world_.service<RenderPipeline>();
            if (!pipeline) {
                Fail("no renderer for a screenshot");
                return true;
            }
            // Remembered for OnEndFrame to restore. Returning false keeps the step current until
            // the end of this frame, where the file is written.
            wasDrawing_ = pipeline->drawing();
            pipeline->SetDrawing(true);
            shooting_ = true;
            return false;
        }
        case Kind::Dump: {
            std::ofstream out(step.text);
            // A file that could not be opened leaves the stream in a failed state, so the single
            // test after the write reports that too.
            out << WidgetsJson(Widgets(world_)) << '\n';
            if (!out.good()) Fail("cannot write the dump " + step.text);
            return true;
        }
        case Kind::Expect:
            return Expect(step);
        case Kind::Clock:
            if (RunClock* clock = RunClock::installed())
                clock->MoveOn(step.seconds);
            else
                Fail("no run clock to move on");
            return true;
        case Kind::Drag:
            return Drag(step);
    }
    return true;
}

// Only starts the finger; StepDrags moves and lifts it in later frames. With a finger number the
// step is over at once, so two drags in a row with fingers 0 and 1 run together. With a negative
// `finger` it waits for its own drag.
bool ScriptRunner::Drag(const ScriptStep& step) {
    // A finger of its own per drag: 100 + N, clear of the taps' finger.
    const int id = 100 + std::max(step.finger, 0);
    const auto dragging = [this, id] {
        return std::any_of(drags_.begin(), drags_.end(), [id](const Finger& f) { return f.id == id; });
    };
    if (phase_ == 0) {
        const auto* device = world_.service<RenderDevice>();
        if (!device || !world_.service<Input>()) {
            Fail("no screen to drag on");
            return true;
        }
        // Two drags under one id would mix their moves, so a finger must have been lifted before
        // it is used again. A step with a negative `finger` shares id 100 with finger 0.
        if (dragging()) {
            Fail("finger " + std::to_string(step.finger) + " is still dragging");
            return true;
        }
        const float scale =
            std::min(device->width() / Canvas::kReference.x, device->height() / Canvas::kReference.y);
        drags_.push_back({id, step.at * scale, step.to * scale, step.seconds});
        world_.service<Input>()->PushPointer({id, TouchPhase::Began, step.at * scale, Time::unscaledTime});
        return step.finger >= 0;
    }
    // StepDrags runs ahead of the steps, so this turns true in the very frame that sends the lift.
    return !dragging();
}

// Called once a frame before the steps, so a drag added by a step gets its first move in the next
// frame. A drag of 0.5 s at 0.25 s a frame sends the press, a move to half way, a move to the end,
// and the lift one frame later.
void ScriptRunner::StepDrags() {
    auto* input = world_.service<Input>();
    if (!input) return;
    const double dt = std::max(0.0f, Time::unscaledDeltaTime);
    for (Finger& f : drags_) {
        if (f.arrived) {
            // A frame at `to`, then the lift, so the last move and the release are read apart.
            input->PushPointer({f.id, TouchPhase::Ended, f.to, Time::unscaledTime});
            f.lifted = true;
            continue;
        }
        f.elapsed += dt;
        // Capped at 1 so a long frame cannot carry the finger past `to`. Zero seconds counts as
        // arrived, which also avoids dividing by zero.
        const double share = f.seconds > 0 ? std::min(1.0, f.elapsed / f.seconds) : 1.0;
        input->PushPointer({f.id, TouchPhase::Moved, f.from + (f.to - f.from) * static_cast<float>(share),
                            Time::unscaledTime});
        f.arrived = share >= 1.0;
    }
    std::erase_if(drags_, [](const Finger& f) { return f.lifted; });
}

// Looks the widget up by name in its first frame only. It must be the one match that is active,
// shown and interactable, with nothing else on top of its centre; otherwise the step fails with a
// list that helps to correct the script.
bool ScriptRunner::Tap(const ScriptStep& step) {
    // The later frames reuse the stored point, so the release still goes out when the press has
    // moved, hidden or destroyed the widget.
    if (phase_ > 0) return TapAt(tapPixels_);
    const std::vector<std::string> parts = SplitQualified(step.text);
    std::vector<GameObject*> ready;
    std::vector<std::string> others;
    for (GameObject* g : AllObjects(world_)) {
        if (g->destroying() || g->name != parts.back() || !Qualified(*g, parts)) continue;
        const std::string place = PathOf(*g) + (PanelOf(*g).empty() ? "" : " [" + PanelOf(*g) + "]");
        // Tested from the broadest reason to the narrowest, and the first that applies is the one
        // reported. An inactive object would fail Shown too, and would then be called hidden.
        if (!IsWidget(*g))
            others.push_back(place + " (not a widget)");
        else if (!g->activeInHierarchy())
            others.push_back(place + " (inactive)");
        else if (!Shown(*g))
            others.push_back(place + " (hidden)");
        else if (!Interactable(*g))
            others.push_back(place + " (not interactable)");
        else
            ready.push_back(g);
    }
    // Several matches are an error rather than a pick of the first, since the order of objects
    // says nothing about which one was meant.
    if (ready.size() != 1) {
        std::vector<std::string> listed;
        for (GameObject* g : ready)
            listed.push_back(PathOf(*g) + (PanelOf(*g).empty() ? "" : " [" + PanelOf(*g) + "]"));
        if (ready.empty()) {
            listed = others;
            // With no object of that name at all, the interactable widgets on screen are listed
            // instead, which makes a misspelt name easy to spot.
            if (listed.empty())
                for (const Widget& w : Widgets(world_))
                    if (w.widget && w.interactable)
                        listed.push_back(w.name + (w.panel.empty() ? "" : " [" + w.panel + "]"));
            Fail("no active, visible, interactable widget named " + step.text +
                 (others.empty() ? "; widgets on screen: " : "; candidates: ") +
                 (listed.empty() ? "none" : Join(listed)));
        } else {
            Fail(std::to_string(ready.size()) + " widgets named " + step.text +
                 " (qualify by panel or row: Panel.name, Row[x].name): " + Join(listed));
        }
        return true;
    }
    GameObject& target = *ready.front();
    const RectTransform& rt = *target.GetComponent<RectTransform>();
    const Rect r = rt.canvasRect();
    const Canvas* canvas = rt.canvas();
    // The centre of the widget: a rect with x 100 and w 200 is pressed at x 200, converted from
    // canvas units to pixels.
    const Vec2 pixels = canvas->ToPixels({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    // A finger lands on whatever is on top there; say so rather than press something else.
    auto* ui = world_.service<UiSystem>();
    GameObject* hit = ui ? ui->Raycast(pixels) : nullptr;
    // A hit on a child, such as the label on a button, counts as the widget itself. With no
    // UiSystem, `hit` is null and the step fails here.
    if (!Under(hit, &target)) {
        Fail(step.text + " is covered at its centre by " +
             (hit ? PathOf(*hit) : std::string("nothing that takes presses")));
        return true;
    }
    tapPixels_ = pixels;
    return TapAt(pixels);
}

// Shared by Tap and tap_at, and called again in each frame of the step. phase_ tells the press,
// the release and the end apart.
bool ScriptRunner::TapAt(Vec2 pixels) {
    auto* input = world_.service<Input>();
    if (!input) {
        Fail("no input to tap with");
        return true;
    }
    // Down this frame, up the next, so the press and the release are read in frames of their own.
    if (phase_ == 0) {
        tapPixels_ = pixels;
        input->PushPointer({kFinger, TouchPhase::Began, pixels, Time::unscaledTime});
        return false;
    }
    if (phase_ == 1) {
        // Uses the stored point, not the argument, so press and release fall on the same pixel
        // even if tap_at works out another scale after the window changed size.
        input->PushPointer({kFinger, TouchPhase::Ended, tapPixels_, Time::unscaledTime});
        return false;
    }
    return true;
}

bool ScriptRunner::PressKey(Key key) {
    auto* input = world_.service<Input>();
    if (!input) {
        Fail("no input to press keys with");
        return true;
    }
    // phase_ 0 sends the key down and phase_ 1 sends it up. The third call ends the step, so the
    // next one starts a frame after the release.
    if (phase_ < 2) {
        input->PushKey({key, phase_ == 0, false, Time::unscaledTime});
        return false;
    }
    return true;
}

// Gathers every mismatch before failing, so one run shows all of them. It does not wait: a state
// that takes time to arrive needs a wait_for first.
bool ScriptRunner::Expect(const ScriptStep& step) {
    std::vector<std::string> wrong;
    const std::string scene = world_.activeScene().name();
    if (step.scene && scene != *step.scene) wrong.push_back("scene " + *step.scene + ", found " + scene);
    if (step.panel) {
        const auto panels = PanelBase::OpenPanels(world_);
        if (std::none_of(panels.begin(), panels.end(),
                         [&](const PanelBase* p) { return p->panelName == *step.panel; }))
            wrong.push_back("panel " + *step.panel + " open");
    }
    if (step.coins && VariableSystem::StoreCoin() != *step.coins)
        wrong.push_back("coins " + std::to_string(*step.coins) + ", found " +
                        std::to_string(VariableSystem::StoreCoin()));
    if (step.hearts && VariableSystem::StoreHeart() != *step.hearts)
        wrong.push_back("hearts " + std::to_string(*step.hearts) + ", found " +
                        std::to_string(VariableSystem::StoreHeart()));
    for (const auto& [key, value] : step.keys) {
        std::string found;
        bool same = false;
        // Each key is read with two different defaults. A missing key gives back the default, so
        // the answers differ and it is reported as "none"; a stored value gives the same answer
        // twice. This tells a stored 0 from no value at all.
        if (const int* i = std::get_if<int>(&value)) {
            const int a = CustomPlayerPrefs::GetInt(key, 0), b = CustomPlayerPrefs::GetInt(key, 1);
            same = a == b && a == *i;
            found = a == b ? std::to_string(a) : "none";
        } else if (const float* f = std::get_if<float>(&value)) {
            const float a = CustomPlayerPrefs::GetFloat(key, 0), b = CustomPlayerPrefs::GetFloat(key, 1);
            // The tolerance grows with the wanted value but not below 0.0001: for 0.5 it is
            // 0.0001, for 2000 it is 0.2.
            same = a == b && std::abs(a - *f) <= 1e-4f * std::max(1.0f, std::abs(*f));
            found = a == b ? std::to_string(a) : "none";
        } else {
            const std::string& text = std::get<std::string>(value);
            const std::string a = CustomPlayerPrefs::GetString(key, ""), b = CustomPlayerPrefs::GetString(key, "-");
            same = a == b && a == text;
            found = a == b ? "\"" + a + "\"" : "none";
        }
        if (!same) {
            const std::string want = std::holds_alternative<std::string>(value) ? "\"" + std::get<std::string>(value) + "\""
                                     : std::holds_alternative<int>(value)     ? std::to_string(std::get<int>(value))
                                                                              : std::to_string(std::get<float>(value));
            wrong.push_back("key " + key + " " + want + ", found " + found);
        }
    }
    if (!wrong.empty()) Fail("expected " + Join(wrong) + "; " + Describe());
    return true;
}

// Only the first failure is kept; later calls return at once. current_ must still be the failing
// step, which is why it is not advanced before this is called. Quit asks the world to end, and
// callers still return normally.
void ScriptRunner::Fail(std::string reason) {
    if (finished_) return;
    finished_ = true;
    failedStep_ = static_cast<int>(current_);
    reason_ = std::move(reason);
    Log::Warn("script step ", failedStep_, " failed: ", reason_);
    world_.Quit();
}

std::string ScriptRunner::Describe() const {
    std::vector<std::string> names;
    for (const PanelBase* p : PanelBase::OpenPanels(world_)) names.push_back(p->panelName);
    return "scene " + world_.activeScene().name() + ", panels [" + Join(names) + "]";
}

// One JSON object on one line, with its fields in the order they are set. Three outcomes: all
// steps over gives "ok" with null step and reason; a failure gives its step and reason; a run that
// ended from outside during step 3 gives "failed", step 3 and a fixed reason.
std::string ScriptRunner::ResultLine() const {
    const bool stopped = !finished_;
    const bool passed = finished_ && failedStep_ < 0;
    nlohmann::ordered_json line;
    line["result"] = passed ? "ok" : "failed";
    line["step"] = passed ? json(nullptr) : json(stopped ? static_cast<int>(current_) : failedStep_);
    line["reason"] = passed
                         ? json(nullptr)
                         : json(stopped ? std::string("the run ended before this step was over") : reason_);
    line["scene"] = world_.activeScene().name();
    json panels = json::array();
    for (const PanelBase* p : PanelBase::OpenPanels(world_)) panels.push_back(p->panelName);
    line["panels"] = panels;
    line["coins"] = VariableSystem::StoreCoin();
    line["hearts"] = VariableSystem::StoreHeart();
    // Only when the run's progress did not reach the disk: "in use" (another copy holds the profile) or
    // "not saved: <why>".
    const Engine::StoreHealth health = CustomPlayerPrefs::Store().Health();
    if (health.state == Engine::StoreHealth::State::InUse) line["profile"] = "in use";
    if (health.state == Engine::StoreHealth::State::NotSaving)
        line["profile"] = "not saved: " + health.reason;
    return line.dump();
}

int ScriptRunner::Finish() {
    // Flushed at once so that whoever reads the output has the line even if shutting down takes
    // long or goes wrong. The return value suits a process exit code: 0 for a pass, 1 otherwise.
    std::printf("%s\n", ResultLine().c_str());
    std::fflush(stdout);
    return ok() ? 0 : 1;
}

std::vector<ScriptRunner::Widget> ScriptRunner::Widgets(World& world) {
    std::vector<Canvas*> canvases;
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (GameObject* g : scene->roots())
            if (Canvas* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) canvases.push_back(c);
    // Lowest sortingOrder first, and the older canvas first among equals, so the list runs from
    // back to front across canvases as well.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->creationIndex() < b->creationIndex();
    });
    std::vector<Widget> out;
    for (Canvas* canvas : canvases) {
        // Depth first in sibling order: the order they are drawn in, the last on top.
        std::vector<GameObject*> stack{&canvas->gameObject()};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Children are pushed only after this test, so everything below an object that is not
            // shown is left out with it.
            if (!Shown(*g)) continue;
            const auto& children = g->transform().children();
            // Pushed in reverse because the stack gives back the last one first; the first sibling
            // is then visited first, with its whole subtree before the next sibling.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(&(*it)->gameObject());
            const std::string kind = KindOf(*g);
            // Objects without a kind, such as plain holders, are left out, but their children are
            // already on the stack and still get listed.
            if (kind.empty()) continue;
            Widget w;
            w.name = g->name;
            w.path = PathOf(*g);
            w.panel = PanelOf(*g);
            w.kind = kind;
            w.rect = g->GetComponent<RectTransform>()->canvasRect();
            w.widget = IsWidget(*g);
            w.interactable = w.widget && Interactable(*g);
            if (const Text* own = g->GetComponent<Text>()) w.text = own->text();
            if (w.widget && w.text.empty()) {
                // A widget's label: the first of its texts that says something (an icon's may be empty).
                std::vector<Text*> labels;
                g->GetComponentsInChildren(labels);
                for (const Text* label : labels)
                    if (!label->text().empty() && label->gameObject().activeInHierarchy()) {
                        w.text = label->text();
                        break;
                    }
            }
            out.push_back(std::move(w));
        }
    }
    return out;
}

std::string ScriptRunner::WidgetsJson(const std::vector<Widget>& widgets) {
    // Rounds to one decimal, 12.345 to 12.3. Done in double, because a float widened afterwards
    // would print a long tail of digits.
    auto round = [](float v) { return std::round(static_cast<double>(v) * 10) / 10; };
    std::string out = "[";
    for (size_t i = 0; i < widgets.size(); ++i) {
        const Widget& w = widgets[i];
        nlohmann::ordered_json e;
        e["name"] = w.name;
        e["path"] = w.path;
        e["panel"] = w.panel.empty() ? json(nullptr) : json(w.panel);
        e["kind"] = w.kind;
        e["rect"] = {round(w.rect.x), round(w.rect.y), round(w.rect.w), round(w.rect.h)};
        e["text"] = w.text;
        // Written for widgets only, so a reader must expect texts and images to have no such
        // field.
        if (w.widget) e["interactable"] = w.interactable;
        // Puts each widget on a line of its own, which keeps two dumps easy to compare. No widgets
        // at all gives "[]".
        out += (i ? ",\n " : "\n ") + e.dump();
    }
    return out + (widgets.empty() ? "]" : "\n]");
}
