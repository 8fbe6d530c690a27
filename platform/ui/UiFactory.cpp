/*
 * Builds widgets as small object trees. The root comes first, the parts follow as its children,
 * and in the interactive widgets the main component is added last, so its handles can point at
 * parts that already exist. CreateImage, CreatePanel and CreateText begin by stretching their
 * object over the parent; widgets that take a size then replace that with a fixed rect. Inner
 * sizes such as a knob or a label's font are derived from the height passed in. The stacking calls
 * work on children that already exist and run once per call, so they must be repeated after
 * children are added, hidden or resized.
 */
#include "platform/ui/UiFactory.h"

#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Engine {

namespace {

// StackVertically and StackHorizontally along the axis `along` picks; `length` is the rect's extent on it.
void Stack(RectTransform& content, float spacing, float padding, float Vec2::*along, float Rect::*length) {
    // With padding 20, spacing 10 and children of 100 and 50, the children land at 20 and 130 and
    // the content becomes 200 long. With no active child it is just twice the padding.
    float at = padding;
    bool first = true;
    for (RectTransform* child : content.uiChildren()) {
        // Hidden children take no room and no spacing, and keep whatever position they had.
        if (!child->gameObject().activeSelf()) continue;
        if (!first) at += spacing;
        first = false;
        // Measured before the anchors are collapsed below: a child stretched along this axis takes
        // its extent from them, and would lose it if it were read afterwards.
        const float size = child->rect().*length;
        child->anchorMin.*along = child->anchorMax.*along = 0;
        // With anchor and pivot both at the start edge, the anchored position is the distance from
        // the content's start to the child's.
        child->pivot.*along = 0;
        child->anchoredPosition.*along = at;
        child->sizeDelta.*along = size;
        at += size;
    }
    const RectTransform* parent = content.parentRect();
    const float stretched =
        (content.anchorMax.*along - content.anchorMin.*along) * (parent ? parent->rect().*length : 0);
    // sizeDelta is added to the span the anchors already cover, so that span is taken off first.
    // Content of 200 stretched across a parent of 300 gets -100; content pinned to one edge has no
    // span and gets the full 200.
    content.sizeDelta.*along = at + padding - stretched;
}

}  // namespace

// The other builders come through here, so what they return or parent to has its RectTransform
// from the start.
RectTransform& UiFactory::CreateObject(World& world, std::string name, RectTransform* parent) {
    GameObject& g = world.Create(std::move(name), parent ? &parent->transform() : nullptr);
    return g.AddComponent<RectTransform>();
}

// Has no parent argument: a canvas made here is placed at the scene's root.
Canvas& UiFactory::CreateCanvas(World& world, std::string name, int sortingOrder) {
    RectTransform& rt = CreateObject(world, std::move(name), nullptr);
    Canvas& canvas = rt.gameObject().AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

Image& UiFactory::CreateImage(RectTransform& parent, std::string name, Color color, std::string sprite) {
    RectTransform& rt = CreateObject(parent.world(), std::move(name), &parent);
    rt.StretchFill();
    Image& image = rt.gameObject().AddComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

Image& UiFactory::CreatePanel(RectTransform& parent, std::string name, Color color, float cornerRadius) {
    Image& image = CreateImage(parent, std::move(name), color);
    image.cornerRadius = cornerRadius;
    return image;
}

// The text gets its parent's full rect, so alignment and wrapping work against the parent's size
// until the caller changes the rect.
Text& UiFactory::CreateText(RectTransform& parent, std::string name, std::string text, float fontSize,
                            FontFace face, Color color) {
    RectTransform& rt = CreateObject(parent.world(), std::move(name), &parent);
    rt.StretchFill();
    Text& t = rt.gameObject().AddComponent<Text>();
    t.SetText(std::move(text));
    t.fontSize = fontSize;
    t.face = face;
    t.color = color;
    return t;
}

Button& UiFactory::CreateButton(RectTransform& parent, std::string name, std::string label, Vec2 size,
                                Color color, float cornerRadius) {
    Image& image = CreatePanel(parent, std::move(name), color, cornerRadius);
    RectTransform& rt = image.rectTransform();
    // Replaces the stretch that CreatePanel applied, which would ignore the requested size.
    rt.AnchorAt({0.5f, 0.5f}, {}, size);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    // The label takes 45% of the height but stops growing at 56: a button 100 high gets 45, one
    // 200 high gets 56 instead of 90. Best fit then shrinks labels that are too long for the inset
    // rect.
    Text& text = CreateText(rt, "Text", std::move(label), std::min(56.0f, size.y * 0.45f), FontFace::Display);
    text.bestFit = true;
    text.rectTransform().StretchFill({16, 4, 16, 4});
    return button;
}

Toggle& UiFactory::CreateToggle(RectTransform& parent, std::string name, std::string label, bool isOn,
                                Vec2 size) {
    // The whole row catches the press; only the box changes look.
    Image& row = CreateImage(parent, std::move(name), Color::Clear());
    RectTransform& rt = row.rectTransform();
    rt.AnchorAt({0.5f, 0.5f}, {}, size);
    // For a row 100 high the box is 80, the check mark is inset by 16 on each side to 48, and the
    // label starts at 104, which leaves a gap of 24 after the box.
    const float box = size.y * 0.8f;
    Image& background = CreatePanel(rt, "Background", kTrack, box * 0.2f);
    background.rectTransform().AnchorAt({0, 0.5f}, {0, 0}, {box, box}, {0, 0.5f});
    Image& check = CreatePanel(background.rectTransform(), "Checkmark", kFill, box * 0.12f);
    check.rectTransform().StretchFill({box * 0.2f, box * 0.2f, box * 0.2f, box * 0.2f});
    Text& text = CreateText(rt, "Label", std::move(label), size.y * 0.45f);
    text.alignment = Text::HAlign::Left;
    text.rectTransform().StretchFill({box + 24, 0, 0, 0});
    Toggle& toggle = rt.gameObject().AddComponent<Toggle>();
    // The tint goes to the box because the row's own image is fully transparent and would show no
    // change.
    toggle.targetGraphic = &background;
    toggle.graphic = &check;
    // Comes after the check mark is linked, and sets the starting state without raising
    // onValueChanged.
    toggle.SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider& UiFactory::CreateSlider(RectTransform& parent, std::string name, float minValue, float maxValue,
                                float value, Vec2 size) {
    Image& hit = CreateImage(parent, std::move(name), Color::Clear());
    RectTransform& rt = hit.rectTransform();
    rt.AnchorAt({0.5f, 0.5f}, {}, size);
    // At the default height of 80 the track is 24 thick, inset by 28 above and below, and the knob
    // is 80 wide.
    const float track = size.y * 0.3f, knob = size.y;
    Image& background = CreatePanel(rt, "Background", kTrack, track * 0.5f);
    background.rectTransform().StretchFill({0, (size.y - track) * 0.5f, 0, (size.y - track) * 0.5f});
    // The fill and the handle travel inside areas inset by half a knob, so the knob never leaves the track.
    RectTransform& fillArea = CreateObject(rt.world(), "Fill Area", &rt);
    fillArea.StretchFill({knob * 0.5f, (size.y - track) * 0.5f, knob * 0.5f, (size.y - track) * 0.5f});
    Image& fill = CreatePanel(fillArea, "Fill", kFill, track * 0.5f);
    // Pulls the fill's left edge back over the half-knob inset to the track's left end, while its
    // right edge stays at the value, under the knob's centre.
    fill.rectTransform().SetOffsets({-knob * 0.5f, 0}, {0, 0});
    fill.raycastTarget = false;
    RectTransform& handleArea = CreateObject(rt.world(), "Handle Slide Area", &rt);
    handleArea.StretchFill({knob * 0.5f, 0, knob * 0.5f, 0});
    Image& handle = CreatePanel(handleArea, "Handle", Color::White(), knob * 0.5f);
    RectTransform& hr = handle.rectTransform();
    // Zero anchor width and full anchor height make the handle exactly one knob wide and as tall
    // as its area. With a corner radius of half the knob it is drawn as a circle, and the centred
    // pivot puts its middle on the value.
    hr.anchorMin = {0, 0};
    hr.anchorMax = {0, 1};
    hr.pivot = {0.5f, 0.5f};
    hr.anchoredPosition = {};
    hr.sizeDelta = {knob, 0};
    Slider& slider = rt.gameObject().AddComponent<Slider>();
    slider.targetGraphic = &handle;
    slider.fillRect = &fill.rectTransform();
    slider.handleRect = &hr;
    // The range must be in place before the value, which is clamped to it: with the default 0 to 1
    // still set, a value of 5 meant for 0 to 10 would end up as 1.
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.SetValueWithoutNotify(value);
    return slider;
}

ScrollRect& UiFactory::CreateScrollRect(RectTransform& parent, std::string name, bool vertical, Color color,
                                        float cornerRadius) {
    Image& background = CreatePanel(parent, std::move(name), color, cornerRadius);
    RectTransform& rt = background.rectTransform();
    RectTransform& viewport = CreateObject(rt.world(), "Viewport", &rt);
    viewport.StretchFill();
    // The mask sits on the viewport and the content below it, so rows scrolled past the edge are
    // cut off while the background stays whole.
    viewport.gameObject().AddComponent<RectMask>();
    RectTransform& content = CreateObject(rt.world(), "Content", &viewport);
    if (vertical)
        content.StretchTop(0);
    else {
        // Full height, zero width, pivot on the left edge: when StackHorizontally sets the width,
        // the content grows to the right and its start stays put. The vertical case likewise
        // begins with no height.
        content.anchorMin = {0, 0};
        content.anchorMax = {0, 1};
        content.pivot = {0, 0.5f};
        content.anchoredPosition = {};
        content.sizeDelta = {0, 0};
    }
    ScrollRect& scroll = rt.gameObject().AddComponent<ScrollRect>();
    scroll.viewport = &viewport;
    scroll.content = &content;
    scroll.vertical = vertical;
    // Exactly one axis scrolls, matching the edge the content is pinned to.
    scroll.horizontal = !vertical;
    return scroll;
}

Dropdown& UiFactory::CreateDropdown(RectTransform& parent, std::string name, std::vector<std::string> options,
                                    Vec2 size) {
    Image& image = CreatePanel(parent, std::move(name), kTrack, 24);
    RectTransform& rt = image.rectTransform();
    rt.AnchorAt({0.5f, 0.5f}, {}, size);
    Text& label = CreateText(rt, "Label", "", size.y * 0.4f);
    label.alignment = Text::HAlign::Left;
    // The right inset equals the arrow's square box, so a long caption ends where the arrow
    // begins. At 600 by 110 the label is 458 wide and the arrow's centre lies 55 from the right
    // edge.
    label.rectTransform().StretchFill({32, 0, size.y, 0});
    Text& arrow = CreateText(rt, "Arrow", "\u25BC", size.y * 0.3f);
    arrow.rectTransform().AnchorAt({1, 0.5f}, {-size.y * 0.5f, 0}, {size.y, size.y}, {0.5f, 0.5f});
    Dropdown& dropdown = rt.gameObject().AddComponent<Dropdown>();
    dropdown.targetGraphic = &image;
    // Linked before SetOptions, so the caption exists by the time the options arrive.
    dropdown.captionText = &label;
    dropdown.SetOptions(std::move(options));
    return dropdown;
}

InputField& UiFactory::CreateInputField(RectTransform& parent, std::string name, std::string placeholder,
                                        Vec2 size) {
    Image& image = CreatePanel(parent, std::move(name), kTrack, 24);
    RectTransform& rt = image.rectTransform();
    rt.AnchorAt({0.5f, 0.5f}, {}, size);
    RectTransform& area = CreateObject(rt.world(), "Text Area", &rt);
    area.StretchFill({28, 8, 28, 8});
    // Text that does not wrap can run wider than the field; this clips it to the inset area.
    area.gameObject().AddComponent<RectMask>();
    const float fontSize = size.y * 0.4f;
    Text& hint = CreateText(area, "Placeholder", std::move(placeholder), fontSize, FontFace::Text,
                            kText.WithAlpha(0.45f));
    // Same font size, alignment and rect as the typed text, so the hint stands exactly where
    // typing will appear.
    hint.alignment = Text::HAlign::Left;
    hint.wrap = false;
    Text& text = CreateText(area, "Text", "", fontSize);
    text.alignment = Text::HAlign::Left;
    text.wrap = false;
    Image& caret = CreateImage(text.rectTransform(), "Caret", kText);
    caret.raycastTarget = false;
    // CreateImage stretched it over the whole text, so if it were shown as built it would cover
    // the text with a solid block.
    caret.SetEnabled(false);
    InputField& field = rt.gameObject().AddComponent<InputField>();
    field.targetGraphic = &image;
    field.textComponent = &text;
    field.placeholder = &hint;
    field.caret = &caret;
    // A starting limit; callers can change it on the returned field.
    field.characterLimit = 24;
    return field;
}

void UiFactory::StackVertically(RectTransform& content, float spacing, float padding) {
    // Both member pointers must name the same axis, or children would be measured one way and
    // placed the other.
    Stack(content, spacing, padding, &Vec2::y, &Rect::h);
}

void UiFactory::StackHorizontally(RectTransform& content, float spacing, float padding) {
    Stack(content, spacing, padding, &Vec2::x, &Rect::w);
}

}  // namespace Engine
