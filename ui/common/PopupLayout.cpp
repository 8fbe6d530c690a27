/*
 * Builds the pieces that popups are assembled from. BuildPopupFrame makes a backdrop with the card
 * as its child, so switching the root off hides both. The frame comes back active: the caller puts
 * its panel component on the root, adds content to the card and then deactivates the root.
 * Positions are offsets from an anchor on the parent, with y growing downwards.
 */
#include "ui/common/PopupLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

using namespace Engine;

namespace Quavera::UI {

namespace {


const char* ButtonSprite(ButtonArt art) {
    switch (art) {
        case ButtonArt::Green:
            return "art/ui/button_green.svg";
        case ButtonArt::Pink:
            return "art/ui/button_pink.svg";
        case ButtonArt::Blue:
            return "art/ui/button_blue.svg";
    }
    // Reached only if art holds a value outside the enum; green is the fallback.
    return "art/ui/button_green.svg";
}

}  // namespace

PopupFrame BuildPopupFrame(RectTransform& canvasRoot, std::string name, Vec2 cardSize, std::string title) {
    PopupFrame frame;
    // The backdrop reaches past every screen shape (3:4 to 9:19.5) and catches taps meant for what is under.
    Image& backdrop = UiFactory::CreateImage(canvasRoot, std::move(name), Color::Hex(0x07031C, 0.72f));
    backdrop.rectTransform().StretchFill();
    frame.root = &backdrop.rectTransform();

    RectTransform& card = UiFactory::CreateObject(canvasRoot.world(), "objCard", frame.root);
    card.AnchorAt({0.5f, 0.5f}, {0, 0}, cardSize);
    Image& art = UiFactory::CreateImage(card, "imgCard", Color::White(), "art/ui/panel.svg");
    art.raycastTarget = true;
    frame.card = &card;

    Text& heading = UiFactory::CreateText(card, "txtTitle", std::move(title), 76, FontFace::Display,
                                          Color::Hex(0xFFF27A));
    // A width 200 less than the card's leaves 100 on each side, just what the close button takes
    // up on the right: its centre is 40 in and half its size is 60.
    heading.rectTransform().AnchorAt({0.5f, 0}, {0, 120}, {cardSize.x - 200, 130});
    heading.outlineWidth = 6;
    heading.outlineColor = kArtOutline;
    heading.shadow = true;
    heading.bestFit = true;
    heading.wrap = false;
    frame.title = &heading;
    return frame;
}

Button& BuildButton(RectTransform& parent, std::string name, std::string label, ButtonArt art, Vec2 anchor,
                    Vec2 position, Vec2 size) {
    Button& button =
        UiFactory::CreateButton(parent, std::move(name), std::move(label), size, Color::White(), 0);
    auto& image = *button.gameObject().GetComponent<Image>();
    image.sprite = ButtonSprite(art);
    button.rectTransform().AnchorAt(anchor, position, size, {0.5f, 0.5f});
    if (Text* text = ButtonLabel(button)) {
        // A button 170 high gets a font size of 71.4 and a bottom inset of 20.4.
        text->fontSize = size.y * 0.42f;
        text->outlineWidth = 5;
        text->outlineColor = kArtOutline;
        text->wrap = false;
        // The face of the art sits over its darker depth edge; centre the label on the face.
        text->rectTransform().StretchFill({24, 6, 24, size.y * 0.12f});
    }
    return button;
}

Button& BuildCloseButton(RectTransform& card, std::string name) {
    Button& button = UiFactory::CreateButton(card, std::move(name), "", {120, 120}, Color::White(), 0);
    button.gameObject().GetComponent<Image>()->sprite = "art/ui/button_close.svg";
    // The centre lies 40 in and 40 down from the corner, so the 120 wide button sticks out by 20
    // on both edges.
    button.rectTransform().AnchorAt({1, 0}, {-40, 40}, {120, 120}, {0.5f, 0.5f});
    return button;
}

// Finds the label by the child name "Text", so it returns nullptr once a caller has renamed that
// child.
Text* ButtonLabel(Button& button) {
    Transform* t = button.transform().Find("Text");
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
}

}  // namespace Quavera::UI
