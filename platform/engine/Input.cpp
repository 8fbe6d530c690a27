/*
 * Collects input events between frames and, in BeginFrame, turns them into state that stays fixed
 * until the next call. The Push methods write to the pending fields alone; BeginFrame moves those
 * into the fields the getters read, then replays the events in order to update the touches and key
 * flags. Key names are looked up in both directions through one table indexed by the enum's value.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace Engine {

namespace {

// Entries follow the order of the Key enum, because both lookups treat the index as the key. A
// list that is too short still compiles and leaves the last names blank.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames{
    "",  "Left", "Right", "Up", "Down", "D", "F", "J", "K", "Space", "Enter", "Escape", "Backspace", "Delete",
    "Tab", "Home", "End", "P", "R", "M", "F1", "F2", "F12", "A", "B", "C", "E", "G", "H", "I", "L", "N", "O",
    "Q", "S", "T", "U", "V", "W", "X", "Y", "Z"};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const auto at = static_cast<size_t>(key);
    return at < kKeyNames.size() ? kKeyNames[at] : std::string_view();
}

Key KeyNamed(std::string_view name) {
    if (name.empty()) return Key::Unknown;
    // Starts at 1 to pass over Unknown's blank entry.
    for (size_t i = 1; i < kKeyNames.size(); ++i)
        if (SameLetters(kKeyNames[i], name)) return static_cast<Key>(i);
    return Key::Unknown;
}

void Input::PushPointer(const PointerEvent& e) { pending_.push_back(e); }
void Input::PushKey(const KeyEvent& e) { pendingKeys_.push_back(e); }
void Input::PushFocus(bool focused) { pendingFocus_ = focused ? 1 : -1; }

void Input::BeginFrame() {
    // Fingers that ended last frame are gone; the rest stand still unless an event moves them.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    pointerEvents_ = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is cleared before the next pushes.
    pending_.clear();
    for (const PointerEvent& e : pointerEvents_) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
        if (e.phase == TouchPhase::Began) {
            if (it == touches_.end()) touches_.push_back({e.fingerId, TouchPhase::Began, e.position, {}, e.stamp});
            else *it = {e.fingerId, TouchPhase::Began, e.position, {}, e.stamp};
            continue;
        }
        // Without an earlier Began there is no touch to update; the event still shows in
        // pointerEvents_.
        if (it == touches_.end()) continue;
        // Adds up over the frame: moves from x 10 to 14 to 19 give 4 + 5 = 9.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        it->stamp = e.stamp;
        // A finger that began this frame reports Began until the next frame, unless it already lifted.
        if (e.phase == TouchPhase::Moved && it->phase == TouchPhase::Began) continue;
        it->phase = e.phase;
    }

    downs_.fill(false);
    ups_.fill(false);
    keyEvents_ = std::move(pendingKeys_);
    pendingKeys_.clear();
    for (const KeyEvent& e : keyEvents_) {
        const auto i = static_cast<size_t>(e.key);
        // Uses held_ as it was before this event, so a tap within one frame sets both downs_ and
        // ups_ and leaves held_ false.
        if (e.down && !e.repeat && !held_[i]) downs_[i] = true;
        if (!e.down && held_[i]) ups_[i] = true;
        held_[i] = e.down;
    }

    text_ = std::move(pendingText_);
    pendingText_.clear();
    wheel_ = pendingWheel_;
    pendingWheel_ = {};
    mouse_ = pendingMouse_;
    // Both flags compare with the old focused_, so they must be set before it changes; a repeated
    // notice of the same state raises neither.
    focusLost_ = pendingFocus_ < 0 && focused_;
    focusGained_ = pendingFocus_ > 0 && !focused_;
    if (pendingFocus_ != 0) focused_ = pendingFocus_ > 0;
    pendingFocus_ = 0;
    if (focusLost_) held_.fill(false);  // keys released while away would otherwise stay held
}

}  // namespace Engine
