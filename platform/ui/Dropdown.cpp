/*
 * Keeps a chosen index within the options and shows them in a list built on demand. Show puts a
 * full-canvas blocker and then a scrolling list at the canvas root; a clicked item goes through
 * Select, which closes the list and sets the value. The list_ handle doubles as the open state,
 * and Hide takes down what Show put up, including its back handler.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs low <=
    // high. A value moved by this clamp does not reach onValueChanged.
    value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    RefreshCaption();
}

void Dropdown::SetValue(int index) {
    const int old = value_;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and value 2, SetValue(9) stays at 2 and notifies
    // nobody.
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = std::clamp(index, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    RefreshCaption();
}

void Dropdown::RefreshCaption() {
    if (Text* t = captionText.get()) t->SetText(options_.empty() ? std::string() : options_[value_]);
}

bool Dropdown::Select(int index) {
    if (!IsInteractable() || index < 0 || index >= static_cast<int>(options_.size())) return false;
    // Closed first, so onValueChanged listeners already find expanded() false.
    Hide();
    SetValue(index);
    return true;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (expanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (expanded() || !IsInteractable() || options_.empty()) return;
    Canvas* canvas = rectTransform().canvas();
    if (!canvas) return;
    RectTransform& root = canvas->rectTransform();
    const Rect own = rectTransform().canvasRect();
    const Vec2 canvasSize = canvas->size();
    constexpr float kPad = 12;
    // Three items of the default height need 3 * 110 + 24 = 354 units; six would need 684 and are
    // cut to 660, so they scroll.
    const float listHeight = std::min(maxListHeight, itemHeight * options_.size() + 2 * kPad);
    // Below the dropdown, or above it when the list would leave the canvas there and fits above.
    float top = own.y + own.h + listGap;
    if (top + listHeight > canvasSize.y && own.y - listGap - listHeight >= 0)
        top = own.y - listGap - listHeight;

    // Created before the list: as the earlier sibling it lies underneath and catches only the
    // presses that miss the list.
    RectTransform& blocker = UiFactory::CreateObject(world(), "DropdownBlocker", &root);
    blocker.StretchFill();
    blocker.gameObject().AddComponent<Image>().color = Color::Clear();
    Button& close = blocker.gameObject().AddComponent<Button>();
    close.pressedScale = 1;
    close.onClick.AddListener(*this, [this] { Hide(); });
    blocker_ = &blocker.gameObject();

    ScrollRect& scroll = UiFactory::CreateScrollRect(root, "DropdownList", true, listColor, cornerRadius);
    RectTransform& listRect = scroll.rectTransform();
    listRect.AnchorAt({0, 0}, {own.x, top}, {own.w, listHeight}, {0, 0});
    scroll.viewport->StretchFill({0, kPad, 0, kPad});
    list_ = &listRect.gameObject();

    RectTransform& content = *scroll.content;
    RectTransform* chosen = nullptr;
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        Button& item =
            UiFactory::CreateButton(content, "Item" + std::to_string(i), options_[i], {own.w, itemHeight},
                                    i == value_ ? selectedColor : Color::Clear(), 0);
        item.pressedScale = 1;
        if (Text* label = item.gameObject().GetComponentInChildren<Text>()) {
            label->fontSize = fontSize;
            label->face = face;
            label->color = textColor;
        }
        item.onClick.AddListener(*this, [this, i] { Select(i); });
        if (i == value_) chosen = &item.rectTransform();
    }
    // Stacking has to come before the scroll, which works from the chosen item's place in the
    // stack.
    UiFactory::StackVertically(content, 0, 0);
    if (chosen) scroll.ScrollIntoView(chosen->canvasRect());

    if (auto* ui = world().service<UiSystem>()) backId_ = ui->PushBack(*this, [this] { Hide(); });
}

void Dropdown::Hide() {
    if (GameObject* g = blocker_.get()) world().Destroy(*g);
    if (GameObject* g = list_.get()) world().Destroy(*g);
    blocker_.reset();
    list_.reset();
    if (backId_) {
        if (auto* ui = world().service<UiSystem>()) ui->PopBack(backId_);
        backId_ = 0;
    }
}

void Dropdown::OnEnable() {
    RefreshCaption();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs from the canvas root, not from this object, so it has to be taken down
    // explicitly.
    Hide();
}

}  // namespace Engine
