/*
 * Edits one line of UTF-8 text from the frame's typed characters and key events, and keeps a caret
 * behind it. Update builds an edited copy and hands it to SetText, which trims it to the limit,
 * refreshes the text and placeholder objects and then notifies listeners. Focus changes go through
 * the UiSystem when there is one; OnSelect and OnDeselect hold the state change itself. LateUpdate
 * places the caret after the text's laid-out lines.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInputHost.h"
#include "platform/ui/UiSystem.h"

namespace Engine {
namespace {

constexpr float kBlinkSeconds = 0.5f;  // caret on, then off, for this long each
constexpr float kCaretWidth = 4;       // canvas units

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so the top two bits tell them
// apart from lead bytes.
bool IsContinuation(unsigned char c) {
    return (c & 0xc0) == 0x80;
}

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += !IsContinuation(c);
    return n;
}

// Continuation bytes at the end go first, then their lead byte, so no half character is left
// behind. An empty string stays empty.
void PopCodePoint(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// Appends typed text, dropping control characters and stopping at the limit.
void AppendTyped(std::string& s, const std::string& typed, int limit) {
    size_t count = CodePoints(s);
    for (size_t i = 0; i < typed.size();) {
        const unsigned char lead = static_cast<unsigned char>(typed[i]);
        size_t n = 1;
        while (i + n < typed.size() && IsContinuation(static_cast<unsigned char>(typed[i + n]))) ++n;
        if (lead >= 0x20 && lead != 0x7f) {
            if (limit > 0 && count >= static_cast<size_t>(limit)) return;
            s.append(typed, i, n);
            ++count;
        }
        i += n;
    }
}

std::string Cut(std::string s, int limit) {
    if (limit <= 0) return s;
    std::string out;
    AppendTyped(out, s, limit);
    return out;
}

}  // namespace

void InputField::SetText(std::string text) {
    // Kept for a comparison after the cut, so text that the limit trims back to the old value
    // raises no event.
    const std::string old = text_;
    SetTextWithoutNotify(std::move(text));
    if (text_ != old) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Cut(std::move(text), characterLimit);
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (Text* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Focus() {
    if (focused_ || !IsInteractable()) return;
    if (auto* ui = world().service<UiSystem>())
        ui->SetFocus(this);
    else
        OnSelect();
}

void InputField::Unfocus() {
    if (!focused_) return;
    auto* ui = world().service<UiSystem>();
    if (ui && ui->focus() == this)
        ui->SetFocus(nullptr);
    else
        OnDeselect();
}

void InputField::OnSelect() {
    focused_ = true;
    blink_ = 0;
    if (auto* host = world().service<TextInputHost>()) host->StartTextInput();
}

void InputField::OnDeselect() {
    // Ends an edit once: a second call finds focused_ false and leaves, so onEndEdit does not fire
    // twice.
    if (!focused_) return;
    focused_ = false;
    if (auto* host = world().service<TextInputHost>()) host->StopTextInput();
    if (Graphic* c = caret.get()) c->SetEnabled(false);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    Focus();
}

void InputField::Update() {
    const Input* input = world().service<Input>();
    if (!focused_ || !input) return;
    std::string edited = text_;
    AppendTyped(edited, input->text(), characterLimit);
    bool submit = false;
    for (const KeyEvent& k : input->keyEvents()) {
        if (!k.down) continue;
        if (k.key == Key::Backspace) PopCodePoint(edited);  // repeats too, so a held key keeps erasing
        if (k.key == Key::Enter && !k.repeat) submit = true;
    }
    if (edited != text_) {
        blink_ = 0;
        SetText(std::move(edited));
    }
    // Comes after SetText, so onEndEdit gets the text with this frame's typing in it.
    if (submit) Unfocus();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Graphic* c = caret.get();
    Text* t = textComponent.get();
    if (!c) return;
    if (!focused_ || !t) {
        c->SetEnabled(false);
        return;
    }
    blink_ += Time::unscaledDeltaTime;
    // The period is 1 second: a blink_ of 1.3 leaves 0.3 and shows the caret, 1.7 leaves 0.7 and
    // hides it.
    c->SetEnabled(std::fmod(blink_, 2 * kBlinkSeconds) < kBlinkSeconds);
    // After the last line the text drew (its layout is a frame old while typing, which no one sees).
    const Rect area = t->rectTransform().rect();
    float x = area.x, y = area.y + (area.h - t->fontSize) * 0.5f, h = t->fontSize;
    if (!t->lines().empty() && !text_.empty()) {
        const Rect& last = t->lines().back().rect;
        x = last.x + last.w;
        y = last.y;
        h = last.h;
    } else if (t->alignment == Text::HAlign::Center) {
        x = area.x + area.w * 0.5f;
    } else if (t->alignment == Text::HAlign::Right) {
        x = area.x + area.w;
    }
    RectTransform& rt = c->rectTransform();
    // The caret is anchored to the text rect's top-left corner, while x and y count from the
    // text's pivot, so the corner is subtracted. The extra 2 units keep the caret off the last
    // glyph.
    rt.AnchorAt({0, 0}, {x - area.x + 2, y - area.y}, {kCaretWidth, h}, {0, 0});
}

void InputField::OnEnable() {
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

}  // namespace Engine
